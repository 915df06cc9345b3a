#pragma once
// The game scene with its screens on an offscreen frame of the reference screen's size, stepped by hand,
// in a fresh player's data folder with the scripted game service, the player's data loaded; the runner
// only watches, as the window's does; the yes/no questions are recorded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "core/time/TimeManager.h"
#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "game/board/PlayBoard.h"
#include "game/cards/Card.h"
#include "game/defines/CommonUI.h"
#include "game/play/PlayManager.h"
#include "game/play/PlayManagerRunner.h"
#include "game/scene/GameScene.h"
#include "screens/game/scene/GameScreens.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/screens/game/scene/QuestionRecorder.h"
#include "tests/screens/game/scene/ScriptedAnswers.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace screens_testing {

using Zendra::EventEx::On;

inline engine::Entity* Named(engine::Entity* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Entity* child : root->children()) {
        if (child->name() == name) return child;
        if (engine::Entity* found = Named(child, name)) return found;
    }
    return nullptr;
}

class GameScreensTest : public ::testing::Test, public QuestionRecorder {
protected:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;

    GameScreensTest() {
        game_testing::StoredValues::Bind();
        services::ILeaderboards::SetDefaultInstance(leaderboards);
        game_testing::StoredValues::Reset();
        engine::Random::SetSeed(20261228);
        engine::Input::Reset();
        std::string error;
        renderer = engine::Renderer::CreateOffscreen(kWidth, kHeight, engine::RenderSettings{}, &error);
        EXPECT_TRUE(renderer) << error;
        Moonfield::GameScene::placeScreens = &Moonfield::GameScreens::Place;
        runner = std::make_unique<Moonfield::PlayManagerRunner>(false, false);
        for (int i = 0; i < 200 && !Moonfield::PlayManager::isDataLoaded; ++i) {
            game_testing::StoredValues::service()->DeliverAnswers();
            runner->Tick();
        }
        EXPECT_TRUE(Moonfield::PlayManager::isDataLoaded);
        Record(true);
    }
    ~GameScreensTest() override {
        Record(false);
        runner.reset();
        // No screen keeps the game clock paused once the scene is gone.
        EXPECT_FALSE(Zendra::TimeManager::isGamePaused());
        Moonfield::GameScene::placeScreens = nullptr;
        engine::Application::ClearQuitRequest();
        engine::Input::Reset();
        game_testing::StoredValues::Reset();
        services::ILeaderboards::SetDefaultInstance(nullptr);
    }

    engine::Engine& engine() { return runner->engine(); }
    engine::Entity* Find(const std::string& name) {
        for (engine::Entity* root : engine().rootEntities())
            if (root->name() == name)
                return root;
            else if (engine::Entity* found = Named(root, name))
                return found;
        return nullptr;
    }
    std::string TextOf(const std::string& entity) {
        engine::Entity* found = Find(entity);
        auto* label = found ? found->GetComponent<engine::Label>() : nullptr;
        return label ? label->text() : "<none: " + entity + ">";
    }
    bool Shown(const std::string& entity) {
        engine::Entity* found = Find(entity);
        return found && found->activeInHierarchy();
    }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) runner->Tick();
    }
    // Steps frames until `done` holds, the hand's questions answered by clicks as they come (see
    // ScriptedAnswer); false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (!AnswerOpenQuestion()) runner->Tick();
        }
        return done();
    }
    // Clicks the scripted answer of the open popup, if one waits.
    bool AnswerOpenQuestion() {
        for (engine::Entity* root : engine().rootEntities())
            if (engine::Entity* answer = ScriptedAnswer(root)) {
                Tap(answer);
                return true;
            }
        return false;
    }
    // A click at the centre of the named entity as drawn.
    void Tap(engine::Entity* target) {
        ASSERT_TRUE(target);
        renderer->Draw(engine());
        const engine::Rect rect = renderer->ScreenRect(*target);
        events.Tap({rect.center().x, static_cast<float>(kHeight) - rect.center().y});
        Frames(1);
    }
    void Tap(engine::Entity* root, const std::string& name) { Tap(Named(root, name)); }
    void BackKey() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frames(2);
    }

protected:
    testing_support::LogCapture log;
    testing_support::PlayerDataFolder playerData;
    std::shared_ptr<services::LocalLeaderboards> leaderboards =
        std::make_shared<services::LocalLeaderboards>();
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<Moonfield::PlayManagerRunner> runner;
    engine::EventSystem events;
};

}  // namespace screens_testing

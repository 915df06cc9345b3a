/*
 * Drives the game window offscreen and checks its two yes/no popups: the game's own, opened by the
 * back key, and the framework's, opened by the cloud flow. The fixture loads the player's data,
 * presses Play and waits for the first hand, so each test starts on a dealt board. Tests inject
 * keys or tap buttons, step frames, then read the popup's state, its drawn pixels and the window's
 * quit request. Input, the quit request and the stored values are shared between tests and are
 * reset by the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameWindow.h"
#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/math/Random.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"
#include "online/CloudManager.h"
#include "screens/framework/popups/UIPopupYesNo.h"
#include "screens/game/popups/UIPopupBase.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/EngineFixture.h"

using engine::Rect;
using game_testing::StoredValues;
using Zendra::UIPopupYesNo;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Searches depth first, testing a child before its descendants, and returns the first match or
// null. The root's own name is not tested.
engine::Entity* Named(engine::Entity* root, const std::string& name) {
    for (engine::Entity* child : root->children()) {
        if (child->name() == name) return child;
        if (engine::Entity* found = Named(child, name)) return found;
    }
    return nullptr;
}

// The window's board offscreen, with the first hand dealt by Play: the game's own question popup asks
// whether to quit, the framework's asks the cloud's questions.
class GameWindowQuestionTest : public ::testing::Test {
protected:
    GameWindowQuestionTest() {
        StoredValues::Bind();
        services::ILeaderboards::SetDefaultInstance(leaderboards);
        StoredValues::Reset();
        // A fixed seed makes the shuffle repeat from run to run.
        engine::Random::SetSeed(20261228);
        engine::Input::Reset();
        std::string error;
        renderer = engine::Renderer::CreateOffscreen(kWidth, kHeight, engine::RenderSettings{}, &error);
        EXPECT_TRUE(renderer) << error;
        // A failed EXPECT does not stop the constructor, so it leaves here with game still null;
        // the tests check for that first.
        if (!renderer) return;
        game = std::make_unique<GameWindow>(*renderer, false);
        // The data arrives through the scripted service, so answers are delivered before each
        // frame. The limit of 100 frames keeps a load that never finishes from hanging the test.
        for (int i = 0; i < 100 && !Moonfield::PlayManager::isDataLoaded; ++i) {
            StoredValues::service()->DeliverAnswers();
            game->Frame(1.0 / 60);
        }
        EXPECT_TRUE(game->PressPlay());
        for (int i = 0; i < 60 && game->handsDealt() == 0; ++i) game->Frame(1.0 / 60);
        EXPECT_EQ(game->handsDealt(), 1);
    }
    ~GameWindowQuestionTest() override {
        // The window goes first, while the input, the stored values and the leaderboards it runs
        // on are still in place.
        game.reset();
        // The test that answers yes leaves a quit request set, which the next window would
        // otherwise find.
        engine::Application::ClearQuitRequest();
        engine::Input::Reset();
        StoredValues::Reset();
        services::ILeaderboards::SetDefaultInstance(nullptr);
    }

    // The first question popup of type T in the scene (hidden popups are not found by type).
    template <class T>
    T* QuestionOf() {
        for (engine::Entity* root : game->engine().rootEntities())
            if (T* found = QuestionUnder<T>(root)) return found;
        return nullptr;
    }
    template <class T>
    static T* QuestionUnder(engine::Entity* entity) {
        // Both popups carry this entity name, so the component type tells the game's from the
        // framework's.
        if (entity->name() == "UIPopupYesNo")
            if (T* popup = entity->GetComponent<T>()) return popup;
        for (engine::Entity* child : entity->children())
            if (T* found = QuestionUnder<T>(child)) return found;
        return nullptr;
    }
    // The game's question (the quit question) and the framework's (the cloud's).
    Moonfield::UIPopupYesNo* Question() { return QuestionOf<Moonfield::UIPopupYesNo>(); }
    UIPopupYesNo* FrameworkQuestion() { return QuestionOf<UIPopupYesNo>(); }
    // Draws once after the last step, so that TitlePixels reads the state the frames ended in.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) game->Frame(1.0 / 60);
        game->Draw();
    }
    // Press and release are both injected before a frame runs, so the key is not left held for the
    // next call.
    void BackKey() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frames(2);
    }
    // Whether a question's title is drawn: dark text pixels inside its rectangle.
    int TitlePixels(engine::Label* title) {
        const Rect rect = renderer->ScreenRect(*title->entity());
        int lit = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                const engine::Color32 c = renderer->PixelAt(x, y);
                // Adds 1 for a dark pixel, since the condition converts to 0 or 1.
                lit += c.r < 120 && c.g < 120 && c.b < 120;
            }
        return lit;
    }
    // Draws first so that the rectangle matches the current layout. Screen rectangles count y from
    // the top and the pointer from the bottom, so a centre at y = 1000 is tapped at 1280 - 1000 =
    // 280. It looks under the game's question, not the framework's.
    void Tap(const std::string& button) {
        game->Draw();
        const Rect rect = renderer->ScreenRect(*Named(Question()->entity(), button));
        events.Tap({rect.center().x, kHeight - rect.center().y});
    }

    testing_support::LogCapture log;
    testing_support::PlayerDataFolder playerData;
    std::shared_ptr<services::LocalLeaderboards> leaderboards =
        std::make_shared<services::LocalLeaderboards>();
    std::unique_ptr<engine::Renderer> renderer;
    // Declared after the renderer it draws with, so it is also destroyed before it.
    std::unique_ptr<GameWindow> game;
    engine::EventSystem events;
};

TEST_F(GameWindowQuestionTest, TheBackKeyOnTheBoardAsksWhetherToQuitAndAClickOnYesQuits) {
    ASSERT_TRUE(game && Question());
    Frames(1);
    EXPECT_FALSE(Question()->isOpend());
    BackKey();
    ASSERT_TRUE(Question()->isOpend());
    EXPECT_EQ(Question()->m_txtTitle->text(), Moonfield::Defines::Text::APPLICATION_QUIT_TITLE);
    EXPECT_EQ(Question()->m_txtMessage->text(), Moonfield::Defines::Text::APPLICATION_QUIT_MESSAGE);
    // The text alone would match even if nothing were drawn; the dark pixels show that the title
    // is visible.
    EXPECT_GT(TitlePixels(Question()->m_txtTitle.get()), 40);
    Tap("ButtonYes");
    // No frame runs between the tap and this check: the click itself has to quit and close the
    // popup.
    EXPECT_TRUE(game->quitRequested());
    EXPECT_FALSE(Question()->isOpend());
}

TEST_F(GameWindowQuestionTest, TheBackKeyAgainAnswersNoAndTheBoardPlaysOn) {
    ASSERT_TRUE(game && Question());
    BackKey();
    ASSERT_TRUE(Question()->isOpend());
    // With the question open, the same key answers no instead of asking again.
    BackKey();
    EXPECT_FALSE(Question()->isOpend());
    EXPECT_FALSE(game->quitRequested());
    // A third press asks again; no by the mouse closes it the same way.
    BackKey();
    ASSERT_TRUE(Question()->isOpend());
    Tap("ButtonNo");
    EXPECT_FALSE(Question()->isOpend());
    EXPECT_FALSE(game->quitRequested());
}

TEST_F(GameWindowQuestionTest, TheCloudFlowsQuestionReachesThePopupOverTheBoard) {
    ASSERT_TRUE(game && FrameworkQuestion());
    using Zendra::CloudStore::CloudManager;
    CloudManager::AskSaveCloud();
    Frames(2);
    ASSERT_TRUE(FrameworkQuestion()->isOpend());
    // Shows that the cloud's question opened, not the quit question under the same entity name.
    EXPECT_NE(FrameworkQuestion()->m_txtTitle->text(), Moonfield::Defines::Text::APPLICATION_QUIT_TITLE);
    EXPECT_GT(TitlePixels(FrameworkQuestion()->m_txtTitle.get()), 40);
    BackKey();
    EXPECT_FALSE(FrameworkQuestion()->isOpend());
    // The back key was used up by the cloud's question and must not count as a wish to quit.
    EXPECT_FALSE(game->quitRequested());
}

}  // namespace

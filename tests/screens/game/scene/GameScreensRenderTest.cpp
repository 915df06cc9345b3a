#include <gtest/gtest.h>

#include <string>

#include "screens/game/options/UIOption.h"
#include "screens/game/record/UIRecord.h"
#include "tests/screens/game/scene/GameScreensFixture.h"

namespace {

using screens_testing::GameScreensTest;
using screens_testing::Named;

class GameScreensRenderTest : public GameScreensTest {
protected:
    // The colour drawn at the centre of `entity`, the picture kept beside the tests as `name`.png.
    engine::Color32 DrawnAt(engine::Entity* entity, const std::string& name) {
        renderer->Draw(engine());
        std::string error;
        EXPECT_TRUE(renderer->SavePng("screens_game_" + name + ".png", &error)) << error;
        const engine::Rect rect = renderer->ScreenRect(*entity);
        return renderer->PixelAt(static_cast<int>(rect.center().x), static_cast<int>(rect.center().y) - 2);
    }
    // The colour of a point inside `entity` left of its caption.
    engine::Color32 EdgeOf(engine::Entity* entity) {
        const engine::Rect rect = renderer->ScreenRect(*entity);
        return renderer->PixelAt(static_cast<int>(rect.x) + 4, static_cast<int>(rect.center().y));
    }
};

TEST_F(GameScreensRenderTest, TheMenuTheRecordAndTheOptionsAreDrawnOverTheBoard) {
    // The menu's Play button in its red.
    engine::Entity* play = Find("ButtonPlay");
    DrawnAt(play, "menu");
    const engine::Color32 button = EdgeOf(play);
    EXPECT_GT(button.r, 180);
    EXPECT_LT(button.g, 110);

    // The options over the board, then the record over the options: their panels' light face.
    Tap(play);
    Find("UIOption")->GetComponent<Moonfield::UIOption>()->Open();
    Frames(1);
    engine::Entity* close = Named(Find("UIOption"), "ButtonClose");
    DrawnAt(close, "options");
    EXPECT_GT(EdgeOf(close).r, 180);
    Moonfield::UIRecord::ShowRecord();
    engine::Entity* panel = Named(Find("UIRecord"), "Panel");
    DrawnAt(panel, "record");
    const engine::Color32 face = EdgeOf(panel);
    EXPECT_GT(face.r, 220);
    EXPECT_GT(face.g, 220);
    EXPECT_GT(face.b, 200);
}

}  // namespace

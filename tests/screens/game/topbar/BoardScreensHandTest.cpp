// The board's screens placed on the game's own scene: whole hands play to their end through the
// screen-effect queue, the seats follow the piles, and a reload of the scene leaves nothing behind.
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "game/defines/Defines.h"
#include "game/scene/GameScene.h"
#include "screens/game/effects/UIScreenEffect.h"
#include "screens/game/effects/UIScreenEffectManager.h"
#include "screens/game/topbar/BoardScreens.h"
#include "screens/game/topbar/UIUserDeck.h"
#include "tests/game/hand/HandFixture.h"

namespace game_testing {
namespace {

using Moonfield::PlayBoard;

class BoardScreensHandTest : public HandTest {
protected:
    BoardScreensHandTest() {
        // The screen-effect queue answers the board in place of the bot.
        PlayBoard::onPlayScreenEffects.DeleteAll();
        Moonfield::BoardScreens::Place(board->entity()->parent());
        Frames(1);
    }
    ~BoardScreensHandTest() override { Moonfield::UIScreenEffectManager::ClearEffectQueue(); }

    static engine::Entity* Find(engine::Entity* root, const std::string& name) {
        if (root->name() == name) return root;
        for (engine::Entity* child : root->children())
            if (engine::Entity* found = Find(child, name)) return found;
        return nullptr;
    }
    Moonfield::UIUserDeck* PlayerSeat() const {
        engine::Entity* seat = Find(board->entity()->parent(), "PlayerSeat");
        return seat ? seat->GetComponent<Moonfield::UIUserDeck>() : nullptr;
    }
};

TEST_F(BoardScreensHandTest, HandsPlayToTheirEndThroughTheAnnouncementsAndTheSeatFollowsThePile) {
    Moonfield::PlaySpeed speed;
    speed.cardMoveFastDuration = speed.cardMoveDuration = speed.cardMoveSlowDuration = 0.02f;
    Moonfield::PlaySpeedControl::setCurrentSpeed(speed);
    ASSERT_FALSE(PlayBoard::onPlayScreenEffects.isEmpty());
    int shown = 0;
    for (int seed = 1; seed <= 3; ++seed) {
        engine::Random::InitState(seed);
        board->StartPlay(false, 0);
        EXPECT_TRUE(RunUntil([&] {
            if (Moonfield::UIScreenEffectManager::isQueuePlaying()) ++shown;
            return HandOver();
        })) << "seed "
            << seed;
        Moonfield::UIUserDeck* seat = PlayerSeat();
        ASSERT_TRUE(seat);
        EXPECT_EQ(seat->m_txtScore->text(),
                  std::to_string(board->playerDeck()->totalScore()) + Moonfield::Defines::Text::SCORE);
    }
    EXPECT_GT(shown, 0);
}

TEST_F(BoardScreensHandTest, AReloadOfTheSceneLeavesNoAnnouncementOfTheOldOneQueued) {
    PlayBoard::onStop.Call();
    PlayBoard::onGo.Call(1);
    ASSERT_EQ(Moonfield::UIScreenEffectManager::queue().size(), 2u);
    engine.LoadScene(Moonfield::GameScene::NAME);
    Frames(2);
    EXPECT_TRUE(Moonfield::UIScreenEffectManager::queue().empty());
    // Nothing of the old scene answers the board's events.
    EXPECT_TRUE(PlayBoard::onPlayScreenEffects.isEmpty());
    PlayBoard::onStop.Call();
    EXPECT_TRUE(Moonfield::UIScreenEffectManager::queue().empty());
}

}  // namespace
}  // namespace game_testing

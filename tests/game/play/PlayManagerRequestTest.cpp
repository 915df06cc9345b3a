/*
 * Checks how the static throw and shake requests reach the play manager placed in the scene. A
 * recording subclass replaces the receive steps, so a card seen there has come through the whole
 * chain, and a plain manager shows what the real steps do without a board. In both tests the
 * manager is placed before the first request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Entity.h"
#include "game/cards/CardTemplate.h"
#include "game/play/PlayManager.h"
#include "tests/support/EngineFixture.h"

namespace Moonfield {
namespace {

// Records what reaches its receive steps.
class RecordingPlayManager : public PlayManager {
public:
    std::vector<ICard*> thrown;
    std::vector<ICard*> shaken;

protected:
    // The base step is left out, so the request ends here and needs no board.
    void RecvThrowCard(ICard* card) override { thrown.push_back(card); }
    void RecvShake(ICard* card) override { shaken.push_back(card); }
};

using PlayManagerRequestTest = testing_support::EngineTest;

TEST_F(PlayManagerRequestTest, RequestsPassThroughTheProcessStepToTheReceiveStepOfThePlacedManager) {
    auto* manager = engine::Entity::Create("PlayManager")->AddComponent<RecordingPlayManager>();
    CardTemplate card("card", 3, ICard::TYPE::DDEE, 0);
    PlayManager::ReqThrowCard(&card);
    PlayManager::ReqShake(&card);
    // A null card is passed on like any other, so a receive step has to cope with null itself.
    PlayManager::ReqThrowCard(nullptr);
    ASSERT_EQ(manager->thrown.size(), 2u);
    EXPECT_EQ(manager->thrown[0], &card);
    EXPECT_EQ(manager->thrown[1], nullptr);
    EXPECT_EQ(manager->shaken, std::vector<ICard*>{&card});
}

// The real receive steps run here, and they must return when there is no board to play on.
TEST_F(PlayManagerRequestTest, WithoutABoardTheRequestsDoNothing) {
    engine::Entity::Create("PlayManager")->AddComponent<PlayManager>();
    CardTemplate card("card", 9, ICard::TYPE::MUNG, 0);
    EXPECT_NO_FATAL_FAILURE(PlayManager::ReqThrowCard(&card));
    EXPECT_NO_FATAL_FAILURE(PlayManager::ReqShake(&card));
}

}  // namespace
}  // namespace Moonfield

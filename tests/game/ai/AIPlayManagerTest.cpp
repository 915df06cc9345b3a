// The computer's play manager on the game's scene: both seats on auto play, the questions answered by the
// computer's rules one frame later, seeded hands played to their end.
#include <set>

#include "engine/math/Random.h"
#include "game/ai/AIPlayManager.h"
#include "tests/game/hand/HandFixture.h"

namespace game_testing {
namespace {

using Moonfield::Card;
using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using Zendra::EventEx::On;

// Reaches the scene tests' reset of the board's events.
struct BoardEvents : HandTest {
    using HandTest::ResetBoardEvents;
};

class AIPlayManagerTest : public CardTest {
protected:
    AIPlayManagerTest() {
        BoardEvents::ResetBoardEvents();
        PlayBoard::onAlertShake.DeleteAll();
        PlayBoard::ClearPlayBoard();
        engine::Entity* host = engine::Entity::Create("Bot");
        answers = host->AddComponent<NextFrameAnswers>();
        engine.DontDestroyOnLoad(host);
        Moonfield::GameScene::Register(engine);
        engine.LoadScene(Moonfield::GameScene::NAME);
        Frames(1);
        board = PlayBoard::instance();
        Moonfield::PlaySpeedControl::setCurrentSpeed(Moonfield::PlaySpeed{});
        AnswerByTheComputersRules();
    }
    ~AIPlayManagerTest() override {
        BoardEvents::ResetBoardEvents();
        PlayBoard::onAlertShake.DeleteAll();
        PlayBoard::ClearPlayBoard();
    }

    void AnswerByTheComputersRules() {
        PlayBoard::onAlertShake.Add(On<Moonfield::UserHand*, Card*>([this](Moonfield::UserHand*, Card* card) {
            ++shakes;
            engine::Ref<Card> shaken(card);
            answers->Later([shaken] { PlayManager::ReqThrowCard(shaken.get()); });
        }));
        PlayBoard::onAskCardChoice.Add(On<std::vector<Card*>>([this](std::vector<Card*> two) {
            engine::Ref<Card> first(two.front());
            answers->Later([first] { PlayBoard::OnSelectCard(first.get()); });
        }));
        PlayBoard::onChoiceCardType.Add(On<Card*>([this](Card* card) {
            engine::Ref<Card> chosen(card);
            answers->Later([chosen] { PlayManager::ReqSelectCardType(chosen.get()); });
        }));
        PlayBoard::onFirstShit.Add(
            On<std::int64_t, On<>>([this](std::int64_t, On<> confirm) { answers->Later(confirm); }));
        PlayBoard::onThreeShit.Add(On<std::int64_t, On<>>([](std::int64_t, On<>) {}));
        PlayBoard::onChoiceGoStop.Add(On<Moonfield::UserDeck*, Moonfield::UserDeck*, On<>, On<>>(
            [this](Moonfield::UserDeck*, Moonfield::UserDeck* other, On<> go, On<> stop) {
                const bool bStop = other && other->totalScore() >= 4;
                answers->Later([go, stop, bStop] { bStop ? stop() : go(); });
            }));
        PlayBoard::onChongtong.Add(On<std::shared_ptr<const Moonfield::CombiInfo>, bool, On<bool>>(
            [this](std::shared_ptr<const Moonfield::CombiInfo>, bool, On<bool> confirm) {
                answers->Later([confirm] { confirm(true); });
            }));
    }

    NextFrameAnswers* answers = nullptr;
    PlayBoard* board = nullptr;
    int shakes = 0;
};

TEST_F(AIPlayManagerTest, TheSceneHoldsTheComputersManager) {
    EXPECT_NE(dynamic_cast<Moonfield::AIPlayManager*>(PlayManager::Instance()), nullptr);
}

TEST_F(AIPlayManagerTest, BothSeatsOnAutoPlayFinishSeededHandsWithMoneyConserved) {
    ASSERT_NE(board, nullptr);
    for (int level : {1, 20}) {
        PlayManager::userLevel().setValue(level);
        for (int seed = 1; seed <= 8; ++seed) {
            engine::Random::InitState(seed);
            PlayManager::playerMoney().setValue(1000000);
            PlayManager::enemyMoney().setValue(1000000);
            board->StartPlay(false, 0);
            PlayBoard::SetAutoPlay(true);
            int frames = 0;
            while (!PlayBoard::isFinishPlay() && frames < 20000) {
                Frames(1);
                ++frames;
            }
            EXPECT_TRUE(PlayBoard::isFinishPlay()) << "level " << level << " seed " << seed;
            EXPECT_EQ(PlayManager::playerMoney().Value() + PlayManager::enemyMoney().Value(), 2000000)
                << "level " << level << " seed " << seed;
            // By object: the double-use card taken as junk shares its id with the month's junk.
            std::set<Card*> seen;
            int cards = 0;
            auto count = [&](const std::vector<Card*>& some) {
                for (Card* card : some) {
                    if (card->number() == Moonfield::Defines::Card::Number::BOMB) continue;
                    seen.insert(card);
                    ++cards;
                }
            };
            count(board->cardDeck()->cards());
            for (Moonfield::CardOpenSpace* space : board->openSpaces()) count(space->cards());
            for (Moonfield::UserHand* hand : {board->playerHand(), board->enemyHand()}) count(hand->cards());
            for (Moonfield::UserDeck* deck : {board->playerDeck(), board->enemyDeck()})
                for (Moonfield::CardGroup* group : deck->groups()) count(group->cards());
            EXPECT_EQ(static_cast<int>(seen.size()), cards) << "a card twice, seed " << seed;
            EXPECT_EQ(cards, Moonfield::CardDeck::totalCardCount) << "seed " << seed;
        }
    }
}

}  // namespace
}  // namespace game_testing

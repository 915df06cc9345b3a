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
using STATUS = PlayBoard::STATUS;

// Reaches the scene tests' reset of the board's events.
struct BoardEvents : HandTest {
    using HandTest::ResetBoardEvents;
};

// Loads the real game scene and plays the part of the dialogs: when the board asks something, a
// listener replies through the helper component. The shake listener also records what it was told,
// for the tests to check.
class AIPlayManagerTest : public CardTest {
protected:
    AIPlayManagerTest() {
        // The board's events are static, so listeners left by an earlier test would answer along
        // with this fixture's. They are cleared before the scene loads and the new ones are added.
        BoardEvents::ResetBoardEvents();
        PlayBoard::onAlertShake.DeleteAll();
        PlayBoard::ClearPlayBoard();
        engine::Entity* host = engine::Entity::Create("Bot");
        answers = host->AddComponent<NextFrameAnswers>();
        // The answering component must outlive the scene change that follows; on an ordinary
        // entity it would go with the old scene and leave answers dangling.
        engine.DontDestroyOnLoad(host);
        Moonfield::GameScene::Register(engine);
        engine.LoadScene(Moonfield::GameScene::NAME);
        // The load needs a frame to take effect, so the board is fetched only afterwards.
        Frames(1);
        board = PlayBoard::instance();
        Moonfield::PlaySpeedControl::setCurrentSpeed(Moonfield::PlaySpeed{});
        AnswerByTheComputersRules();
    }
    // The listeners capture this fixture, while the events they hang on live longer. They must go
    // before the fixture does, or the next event would call into a destroyed object.
    ~AIPlayManagerTest() override {
        BoardEvents::ResetBoardEvents();
        PlayBoard::onAlertShake.DeleteAll();
        PlayBoard::ClearPlayBoard();
    }

    // Replies go through Later instead of being made inside the event, so the board finishes
    // raising its question before the answer changes its state.
    void AnswerByTheComputersRules() {
        PlayBoard::onAlertShake.Add(
            On<Moonfield::UserHand*, Card*>([this](Moonfield::UserHand* hand, Card* card) {
                ++shakes;
                alertedHand = hand;
                alertedMonth = card ? card->number() : 0;
                // A card can be destroyed between the question and the reply. The Ref then turns
                // false, where a raw pointer would dangle.
                engine::Ref<Card> shaken(card);
                answers->Later([shaken] { PlayManager::ReqThrowCard(shaken.get()); });
            }));
        // Either card would do to keep the hand going; taking the front one keeps seeded hands
        // repeatable. The list must not be empty.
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
                // The score that counts is the other seat's, with the same limit of four as
                // AIPlayManager::ChoiceStop: at 3 the seat goes on, at 4 it stops. With no other
                // deck it goes on.
                const bool bStop = other && other->totalScore() >= 4;
                answers->Later([go, stop, bStop] { bStop ? stop() : go(); });
            }));
        PlayBoard::onChongtong.Add(On<std::shared_ptr<const Moonfield::CombiInfo>, bool, On<bool>>(
            [this](std::shared_ptr<const Moonfield::CombiInfo>, bool, On<bool> confirm) {
                // Always confirmed, so a hand that raises this question cannot wait for a person.
                answers->Later([confirm] { confirm(true); });
            }));
    }

    NextFrameAnswers* answers = nullptr;
    PlayBoard* board = nullptr;
    // Written by the shake listener: how many notices came, and the hand and month of the latest.
    // A notice without a card leaves month 0.
    int shakes = 0;
    Moonfield::UserHand* alertedHand = nullptr;
    int alertedMonth = 0;
};

TEST_F(AIPlayManagerTest, TheSceneHoldsTheComputersManager) {
    EXPECT_NE(dynamic_cast<Moonfield::AIPlayManager*>(PlayManager::Instance()), nullptr);
}

// Sixteen hands in all, eight seeds at each of two levels. Each must end, keep the total money and
// account for every card.
TEST_F(AIPlayManagerTest, BothSeatsOnAutoPlayFinishSeededHandsWithMoneyConserved) {
    ASSERT_NE(board, nullptr);
    for (int level : {1, 20}) {
        PlayManager::userLevel().setValue(level);
        for (int seed = 1; seed <= 8; ++seed) {
            // Seeded before StartPlay, so the deal and the later random choices repeat and a
            // failing seed can be replayed.
            engine::Random::InitState(seed);
            // Both purses are refilled for each hand, so the sum to expect is 2000000 whatever the
            // last hand paid.
            PlayManager::playerMoney().setValue(1000000);
            PlayManager::enemyMoney().setValue(1000000);
            board->StartPlay(false, 0);
            PlayBoard::SetAutoPlay(true);
            int frames = 0;
            // The frame limit turns a hand that got stuck, say on an unanswered question, into a
            // failed check instead of an endless loop.
            while (!PlayBoard::isFinishPlay() && frames < 20000) {
                Frames(1);
                ++frames;
            }
            EXPECT_TRUE(PlayBoard::isFinishPlay()) << "level " << level << " seed " << seed;
            EXPECT_EQ(PlayManager::playerMoney().Value() + PlayManager::enemyMoney().Value(), 2000000)
                << "level " << level << " seed " << seed;
            // By object: the double-use card taken as junk shares its id with the month's junk.
            std::set<Card*> seen;
            // Counts every listing, while seen keeps each object once; the two differ as soon as a
            // card lies in two places.
            int cards = 0;
            auto count = [&](const std::vector<Card*>& some) {
                for (Card* card : some) {
                    // Bomb cards are left out because the deck's total, compared below, does not
                    // include them.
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
            // Both checks are needed. If one card were lost and another listed twice, the count
            // would still match the total, but seen would be one smaller.
            EXPECT_EQ(static_cast<int>(seen.size()), cards) << "a card twice, seed " << seed;
            EXPECT_EQ(cards, Moonfield::CardDeck::totalCardCount) << "seed " << seed;
        }
    }
}

// Three of a month in a hand and none on the floor: the seat shakes, once, doubling its multiplier, and the
// card is thrown after the notice. The player shakes by touching the card; the computer by its own choice
// (with nothing to capture, a shaking animal is the cheapest card to give away).
TEST_F(AIPlayManagerTest, ThreeOfAMonthInAHandShakeDoublesTheMultiplierAndThrows) {
    // The hundreds give the month. None of these is of month 4 or 10, the months to be shaken, so
    // neither can capture from the floor.
    const std::vector<int> floor = {103, 203, 300, 703, 800, 901, 1202, 1100};
    struct Case {
        bool computer;
        std::vector<int> hands;  // the first mover's five, the other's five, again
        int month;
    };
    // The player's ten cards include 1001, 1002 and 1003. The computer's hold three each of months
    // 4, 5 and 6 and a lone 1001, none matching the floor, so it could shake three months; the
    // first, month 4, is expected, and only that one is announced.
    const Case cases[] = {
        {false,
         {100, 102,  201,  202,  401,  403, 404, 503, 504, 603,
          402, 1001, 1002, 1003, 1200, 604, 701, 702, 803, 804},
         10},
        {true,
         {401, 402, 403, 501, 502,  100, 102, 201, 202, 404,
          503, 601, 602, 603, 1001, 504, 604, 701, 702, 1200},
         4},
    };
    ASSERT_NE(board, nullptr);
    PlayManager::userLevel().setValue(20);
    // This setting is shared beyond the fixture, so its value is kept here and put back after the
    // last case.
    const bool confirm = PlayManager::confirmShake.Value();
    PlayManager::confirmShake.setValue(false);
    for (const Case& c : cases) {
        std::vector<int> ids = c.hands;
        ids.insert(ids.end(), floor.begin(), floor.end());
        // The hands take twenty ids and the floor eight; 104 comes right behind them and is of
        // neither shaken month.
        ids.push_back(104);
        shakes = 0;
        alertedHand = nullptr;
        // The id list begins with the first mover's cards, so the seat that starts must be set to
        // match before the deal, or the three of a month would land in the wrong hand.
        board->SetPlayerFirst(!c.computer);
        board->SetNextDeal(DealOf(*templates, ids));
        board->StartPlay(false, 0);
        Moonfield::UserHand* hand = c.computer ? board->enemyHand() : board->playerHand();
        Moonfield::UserDeck* deck = c.computer ? board->enemyDeck() : board->playerDeck();
        const STATUS moves = c.computer ? STATUS::ENEMY_TURN : STATUS::PLAYER_TURN;
        // Dealing takes some frames. The wait is bounded, and the assertion after it reports a
        // turn that never came.
        for (int i = 0; i < 200 && PlayBoard::currentStatus.value() != moves; ++i) Frames(1);
        ASSERT_EQ(PlayBoard::currentStatus.value(), moves) << c.month;
        if (!c.computer) {
            // Gives the hand time to mark its cards; the touch only means a shake once the guide
            // state says SHAKE, which is asserted before the click.
            Frames(2);
            Card* touched = nullptr;
            for (Card* card : hand->cards())
                if (card->number() == c.month) touched = card;
            ASSERT_NE(touched, nullptr);
            ASSERT_EQ(touched->guideState(), Card::GUIDE_STATE::SHAKE);
            touched->OnClickCard();
        }
        // The turn's status changes only after the notice has been answered and the card thrown,
        // so the results are read after that.
        for (int i = 0; i < 200 && PlayBoard::currentStatus.value() == moves; ++i) Frames(1);
        EXPECT_EQ(shakes, 1) << c.month;
        EXPECT_EQ(alertedHand, hand) << c.month;
        EXPECT_EQ(alertedMonth, c.month);
        EXPECT_EQ(deck->shakeCount(), 1) << c.month;
        EXPECT_TRUE(deck->IsShakedNumber(c.month)) << c.month;
        EXPECT_EQ(deck->scoreMultiplierShake(), 2) << c.month;
        // Ten cards were dealt to the seat and one has left.
        EXPECT_EQ(hand->cardCount(), 9) << "the shaken card was thrown";
        PlayBoard::ClearPlayBoard();
    }
    PlayManager::confirmShake.setValue(confirm);
}

}  // namespace
}  // namespace game_testing

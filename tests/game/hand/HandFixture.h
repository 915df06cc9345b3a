#pragma once
// Whole hands on the game's own scene, headless, with a bot in place of the screens: it answers every
// question of the hand one frame after it was raised, as a popup would, and throws for both seats.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "core/time/TimeManager.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/math/Random.h"
#include "game/board/CardGroup.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/PlayBoard.h"
#include "game/board/PlaySpeedControl.h"
#include "game/board/UserHand.h"
#include "game/cards/Card.h"
#include "game/cards/CardDeck.h"
#include "game/play/PlayManager.h"
#include "game/scene/GameScene.h"
#include "game/scoring/UserDeck.h"
#include "tests/game/cards/CardFixture.h"

namespace game_testing {

// The shipped template of each id from the top of the pile down; 0 leaves that place to the shuffle.
inline Moonfield::CardTemplates::TemplateList DealOf(const Moonfield::CardTemplates& templates,
                                                     const std::vector<int>& ids) {
    Moonfield::CardTemplates::TemplateList list;
    for (int id : ids) {
        std::shared_ptr<const Moonfield::CardTemplate> found;
        for (const auto* all : {&templates.m_lstCardTemplates, &templates.m_lstBonusCardTemplates})
            for (const auto& t : *all)
                if (t && t->ID() == id) found = t;
        EXPECT_TRUE(id == 0 || found) << id;
        list.push_back(found);
    }
    return list;
}

// Runs queued answers in the frame after they were queued.
class NextFrameAnswers : public engine::Component {
public:
    void Later(std::function<void()> answer) { m_queued.push_back(std::move(answer)); }
    bool idle() const { return m_queued.empty(); }

protected:
    void Update() override {
        std::vector<std::function<void()>> due;
        due.swap(m_queued);
        for (auto& answer : due) answer();
    }

private:
    std::vector<std::function<void()>> m_queued;
};

// The play manager of the tests: the board's requests go straight to the board; each turn's card is
// thrown on the next frame by `choose` (default: the first card that captures, else the first card).
class BotPlayManager : public Moonfield::PlayManager {
public:
    NextFrameAnswers* answers = nullptr;
    std::function<Moonfield::Card*(Moonfield::UserHand*)> choose;
    int finished = 0;
    // Run when the hand asks to finish (the next game readied at once, as the settlement may).
    std::function<void()> onFinish;
    int processed = 0;

    static Moonfield::Card* FirstGettable(Moonfield::UserHand* hand) {
        if (!hand || hand->cardCount() == 0) return nullptr;
        for (Moonfield::Card* card : hand->cards())
            if (card->isCardGettable()) return card;
        return hand->cards().front();
    }

protected:
    void ProcProcessTurn() override {
        ++processed;
        Moonfield::PlayBoard* board = Moonfield::PlayBoard::instance();
        if (!board) return;
        board->ProcessTurn();
        const int handId = board->handId();
        answers->Later([this, handId] {
            Moonfield::PlayBoard* board = Moonfield::PlayBoard::instance();
            if (!board || board->handId() != handId) return;
            Moonfield::UserHand* hand = Moonfield::PlayBoard::currentPlayer().hand();
            Moonfield::Card* card = choose ? choose(hand) : FirstGettable(hand);
            board->ThrowCard(card);
        });
    }
    void ProcThrowCard(Moonfield::ICard* card) override {
        if (auto* board = Moonfield::PlayBoard::instance())
            board->ThrowCard(dynamic_cast<Moonfield::Card*>(card));
    }
    void ProcSelectCardType(Moonfield::ICard* card) override {
        auto* chosen = dynamic_cast<Moonfield::Card*>(card);
        if (chosen && chosen->isTypeSelecting()) chosen->SetType(chosen->type());
    }
    void ProcFirstShit() override {
        if (auto* board = Moonfield::PlayBoard::instance()) board->FirstShit(0);
    }
    void ProcThreeShit() override {
        if (auto* board = Moonfield::PlayBoard::instance()) board->ThreeShit(0);
    }
    void ProcFinishGame() override {
        ++finished;
        if (onFinish) onFinish();
    }
    void ProcStopPlay(bool bYell) override {
        ++stops;
        RecvStopPlay(bYell);
    }

public:
    int stops = 0;
};

class HandTest : public CardTest {
protected:
    HandTest() {
        ResetBoardEvents();
        Moonfield::PlayBoard::ClearPlayBoard();
        Moonfield::PlayBoard::shuffleLevels() = {};
        // The places a fixed deal leaves open are shuffled the same way every run.
        engine::Random::InitState(20261227);
        Moonfield::PlayManager::stealOnBonusPee.setValue(true);
        Moonfield::PlayManager::stealOnKiss.setValue(true);
        Moonfield::PlayManager::stealOnDouble.setValue(true);
        Moonfield::PlayManager::stealOnClean.setValue(true);
        engine::Entity* host = engine::Entity::Create("Bot");
        answers = host->AddComponent<NextFrameAnswers>();
        engine.DontDestroyOnLoad(host);
        manager = engine::Entity::Create("PlayManager")->AddComponent<BotPlayManager>();
        manager->answers = answers;
        engine.DontDestroyOnLoad(manager->entity());
        Moonfield::GameScene::Register(engine);
        engine.LoadScene(Moonfield::GameScene::NAME);
        Frames(1);
        board = Moonfield::PlayBoard::instance();
        // All-zero durations unless a test sets its own.
        Moonfield::PlaySpeedControl::setCurrentSpeed(Moonfield::PlaySpeed{});
        AnswerQuestions();
    }
    ~HandTest() override {
        if (!statusObserver.isEmpty()) Moonfield::PlayBoard::currentStatus.DelObserver(statusObserver);
        ResetBoardEvents();
        Moonfield::PlayBoard::ClearPlayBoard();
        engine::Time::setTimeScale(1.0f);
    }

    static void ResetBoardEvents() {
        using Moonfield::PlayBoard;
        PlayBoard::onStartPlay.DeleteAll();
        PlayBoard::onChongtong.DeleteAll();
        PlayBoard::onChoiceGoStop.DeleteAll();
        PlayBoard::onGo.DeleteAll();
        PlayBoard::onStop.DeleteAll();
        PlayBoard::onPlayerWin.DeleteAll();
        PlayBoard::onPlayerLose.DeleteAll();
        PlayBoard::onDraw.DeleteAll();
        PlayBoard::onPlayScreenEffects.DeleteAll();
        PlayBoard::onAskCardChoice.DeleteAll();
        PlayBoard::onChoiceCardType.DeleteAll();
        PlayBoard::onFirstShit.DeleteAll();
        PlayBoard::onThreeShit.DeleteAll();
        PlayBoard::onCleanBoard.DeleteAll();
    }

    // Follows the status while the test runs.
    void ObserveStatus(std::function<void(Moonfield::PlayBoard::STATUS)> observer) {
        statusObserver = Zendra::EventEx::On<Moonfield::PlayBoard::STATUS>(std::move(observer));
        Moonfield::PlayBoard::currentStatus.AddObserver(statusObserver, false);
    }

    // The screens' answers, each one frame after its question.
    void AnswerQuestions() {
        using Moonfield::PlayBoard;
        using Zendra::EventEx::On;
        PlayBoard::onAskCardChoice.Add(
            On<std::vector<Moonfield::Card*>>([this](std::vector<Moonfield::Card*> two) {
                ++asked;
                engine::Ref<Moonfield::Card> first(two.front());
                answers->Later([first] { PlayBoard::OnSelectCard(first.get()); });
            }));
        PlayBoard::onChoiceCardType.Add(On<Moonfield::Card*>([this](Moonfield::Card* card) {
            ++typeAsked;
            engine::Ref<Moonfield::Card> chosen(card);
            answers->Later([chosen, type = doubleUseType] {
                if (!chosen) return;
                chosen->SetType(type);
                Moonfield::PlayManager::ReqSelectCardType(chosen.get());
            });
        }));
        PlayBoard::onDraw.Add(On<On<>>([this](On<> confirm) {
            ++draws;
            (void)confirm;
        }));
        PlayBoard::onPlayScreenEffects.Add(On<On<>>([this](On<> finished) { answers->Later(finished); }));
        PlayBoard::onFirstShit.Add(On<std::int64_t, On<>>([this](std::int64_t, On<> confirm) {
            ++firstShits;
            answers->Later(confirm);
        }));
        PlayBoard::onThreeShit.Add(On<std::int64_t, On<>>([this](std::int64_t, On<> confirm) {
            ++threeShits;
            answers->Later(confirm);
        }));
        PlayBoard::onCleanBoard.Add(On<>([this] { ++cleanBoards; }));
        // Go while the hand may go on, stop with `stopAt` points or more.
        PlayBoard::onChoiceGoStop.Add(On<Moonfield::UserDeck*, Moonfield::UserDeck*, On<>, On<>>(
            [this](Moonfield::UserDeck* mine, Moonfield::UserDeck*, On<> go, On<> stop) {
                ++goStops;
                const bool bStop = !mine || mine->totalScore() >= stopAt;
                answers->Later([go, stop, bStop] { bStop ? stop() : go(); });
            }));
        PlayBoard::onChongtong.Add(On<std::shared_ptr<const Moonfield::CombiInfo>, bool, On<bool>>(
            [this](std::shared_ptr<const Moonfield::CombiInfo>, bool, On<bool> confirm) {
                ++chongtongs;
                answers->Later([this, confirm] { confirm(stopChongtong); });
            }));
    }

    Moonfield::CardTemplates::TemplateList Deal(const std::vector<int>& ids) const {
        return DealOf(*templates, ids);
    }

    // Runs frames until `done` or `bound` frames have passed; true when done.
    bool RunUntil(const std::function<bool()>& done, int bound = 20000) {
        for (int i = 0; i < bound; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static bool HandOver() { return Moonfield::PlayBoard::isFinishPlay(); }

    // Every card of the hand: pile, floor, both hands and both captured piles.
    std::vector<Moonfield::Card*> AllCards() const {
        std::vector<Moonfield::Card*> all;
        auto add = [&](const std::vector<Moonfield::Card*>& some) {
            all.insert(all.end(), some.begin(), some.end());
        };
        add(board->cardDeck()->cards());
        for (Moonfield::CardOpenSpace* space : board->openSpaces()) add(space->cards());
        add(board->playerHand()->cards());
        add(board->enemyHand()->cards());
        for (Moonfield::UserDeck* deck : {board->playerDeck(), board->enemyDeck()})
            for (Moonfield::CardGroup* group : deck->groups()) add(group->cards());
        return all;
    }
    // No card of the hand twice, and with `bLanded` every card somewhere. Counted by card object, not by
    // ID: the double-use card taken as junk reads the ID of its month's junk card. Bomb placeholders are
    // no cards.
    ::testing::AssertionResult EachCardOnce(bool bLanded) const {
        std::set<int> seen;
        for (Moonfield::Card* card : AllCards()) {
            if (card->number() == Moonfield::Defines::Card::Number::BOMB) continue;
            if (!seen.insert(card->instanceId()).second)
                return ::testing::AssertionFailure() << "card " << card->ID() << " twice";
        }
        if (bLanded && static_cast<int>(seen.size()) != Moonfield::CardDeck::totalCardCount)
            return ::testing::AssertionFailure()
                   << seen.size() << " cards of " << Moonfield::CardDeck::totalCardCount;
        return ::testing::AssertionSuccess();
    }
    int FloorCount() const {
        int n = 0;
        for (Moonfield::CardOpenSpace* space : board->openSpaces())
            n += static_cast<int>(space->cards().size());
        return n;
    }

    Zendra::EventEx::On<Moonfield::PlayBoard::STATUS> statusObserver;
    NextFrameAnswers* answers = nullptr;
    BotPlayManager* manager = nullptr;
    Moonfield::PlayBoard* board = nullptr;
    int stopAt = 7;
    bool stopChongtong = true;
    // The kind the bot gives the double-use card when asked.
    Moonfield::Card::TYPE doubleUseType = Moonfield::Card::TYPE::PEE_DOUBLE;
    int goStops = 0, chongtongs = 0;
    int asked = 0, typeAsked = 0, draws = 0, firstShits = 0, threeShits = 0, cleanBoards = 0;
};

}  // namespace game_testing

// A damaged floor layout: the scene builds no board, and a board whose floor cannot take the mover's cards
// ends its hand rather than passing turns back and forth inside one call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "game/board/FloorLayout.h"
#include "game/scene/GameScene.h"
#include "game/scoring/CombiInfo.h"
#include "tests/game/cards/CardFixture.h"
#include "tests/game/cards/DataFolderCopy.h"

namespace game_testing {
namespace {

using Moonfield::FloorLayout;
using Moonfield::PlayBoard;
using STATUS = PlayBoard::STATUS;

class FloorLayoutTest : public CardTest {
protected:
    FloorLayoutTest() {
        PlayBoard::ClearPlayBoard();
        Moonfield::GameScene::Register(engine);
    }
    ~FloorLayoutTest() override { PlayBoard::ClearPlayBoard(); }

    DataFolderCopy data;
};

TEST_F(FloorLayoutTest, ADamagedLayoutBuildsNoBoardAndNamesItsFile) {
    const std::string shipped = data.Shipped(FloorLayout::FLOOR_TABLE);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = shipped;
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"truncated", shipped.substr(0, shipped.size() / 2)},
        {"empty", ""},
        {"garbage", "\x01\xff{]not json"},
        {"text for numbers", replaced("\"x\": -270", "\"x\": \"-270\"")},
        {"1e308", replaced("\"y\": 140", "\"y\": 1e308")},
        {"a position far off", replaced("\"y\": 140", "\"y\": 3e38")},
        {"no regular space", replaced("\"m_bTemporarySpace\": false", "\"m_bTemporarySpace\": true")},
        {"no spaces", R"({"m_lstSpaces": []})"},
        {"a folder", {}},
    };
    for (const Case& c : cases) {
        if (c.text.empty() && std::string(c.name) == "a folder")
            data.MakeFolder(FloorLayout::FLOOR_TABLE);
        else
            data.Write(FloorLayout::FLOOR_TABLE, c.text);
        log.Clear();
        engine.LoadScene(Moonfield::GameScene::NAME);
        Frames(1);
        EXPECT_EQ(PlayBoard::instance(), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(std::string("'") + FloorLayout::FLOOR_TABLE + "'", engine::LogLevel::Error))
            << c.name;
        EXPECT_FALSE(FloorLayout::Load()) << c.name;
    }
    data.MakeFolder(FloorLayout::FLOOR_TABLE);
    std::filesystem::remove_all(data / FloorLayout::FLOOR_TABLE);
    data.Write(FloorLayout::FLOOR_TABLE, shipped);
    engine.LoadScene(Moonfield::GameScene::NAME);
    Frames(1);
    EXPECT_NE(PlayBoard::instance(), nullptr);
}

// The computer's manager of the scene on both seats, every duration zero: throws and flips take no frame.
class AutoTurnTest : public FloorLayoutTest {
protected:
    AutoTurnTest() {
        engine.LoadScene(Moonfield::GameScene::NAME);
        Frames(1);
        board = PlayBoard::instance();
        Moonfield::PlaySpeedControl::setCurrentSpeed(Moonfield::PlaySpeed{});
        turnFrames = Zendra::EventEx::On<STATUS>([this](STATUS status) {
            if (status == STATUS::PLAYER_TURN || status == STATUS::ENEMY_TURN) {
                frames.push_back(engine::Time::frameCount());
                stackDepths.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
            }
        });
        PlayBoard::currentStatus.AddObserver(turnFrames, false);
        // The human's questions answered at once, as the computer would.
        using Zendra::EventEx::On;
        PlayBoard::onAskCardChoice.Add(On<std::vector<Moonfield::Card*>>(
            [](std::vector<Moonfield::Card*> two) { PlayBoard::OnSelectCard(two.front()); }));
        PlayBoard::onChoiceCardType.Add(On<Moonfield::Card*>([](Moonfield::Card* card) {
            card->SetType(card->type());
            Moonfield::PlayManager::ReqSelectCardType(card);
        }));
        PlayBoard::onChoiceGoStop.Add(On<Moonfield::UserDeck*, Moonfield::UserDeck*, On<>, On<>>(
            [](Moonfield::UserDeck*, Moonfield::UserDeck*, On<>, On<> stop) { stop(); }));
        PlayBoard::onChongtong.Add(On<std::shared_ptr<const Moonfield::CombiInfo>, bool, On<bool>>(
            [](std::shared_ptr<const Moonfield::CombiInfo>, bool, On<bool> confirm) { confirm(true); }));
    }
    ~AutoTurnTest() override {
        PlayBoard::currentStatus.DelObserver(turnFrames);
        PlayBoard::onAskCardChoice.DeleteAll();
        PlayBoard::onChoiceCardType.DeleteAll();
        PlayBoard::onChoiceGoStop.DeleteAll();
        PlayBoard::onChongtong.DeleteAll();
    }

    bool RunUntilOver(int bound) {
        for (int i = 0; i < bound && !PlayBoard::isFinishPlay(); ++i) Frames(1);
        return PlayBoard::isFinishPlay();
    }

    PlayBoard* board = nullptr;
    Zendra::EventEx::On<STATUS> turnFrames;
    std::vector<int> frames;
    std::vector<std::uintptr_t> stackDepths;  // where the call stack stood as each turn began
};

// Turns that take no time follow one another without waiting frames, but never one inside the call of
// the one before: the call stack stands as deep at every turn's beginning, however many turns a hand has.
TEST_F(AutoTurnTest, TurnsOfNoTimeFollowOneAnotherWithoutNesting) {
    ASSERT_NE(board, nullptr);
    Moonfield::PlayManager::playerMoney().setValue(1000000);
    Moonfield::PlayManager::enemyMoney().setValue(1000000);
    engine::Random::InitState(7);
    board->StartPlay(false, 0);
    PlayBoard::SetAutoPlay(true);
    ASSERT_TRUE(RunUntilOver(5000)) << static_cast<int>(PlayBoard::currentStatus.value());
    ASSERT_GE(frames.size(), 6u);
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_LE(frames[i - 1], frames[i]) << i;
    // The first turn begins inside the hand's start; every later one from the frame's own loop.
    const auto [shallowest, deepest] = std::minmax_element(stackDepths.begin() + 1, stackDepths.end());
    EXPECT_LT(*deepest - *shallowest, 8u * 1024) << "turns nested in one another's calls";
}

TEST_F(AutoTurnTest, AFloorWithNoSpaceForTheMoversCardsEndsTheHand) {
    ASSERT_NE(board, nullptr);
    board->StartPlay(false, 0);
    PlayBoard::SetAutoPlay(true);
    for (int i = 0; i < 2000 && PlayBoard::currentStatus.value() != STATUS::PLAYER_TURN; ++i) Frames(1);
    ASSERT_EQ(PlayBoard::currentStatus.value(), STATUS::PLAYER_TURN);
    // The floor goes away mid-hand: no card can land any more.
    board->SetOpenSpaces({});
    EXPECT_TRUE(RunUntilOver(2000));
    EXPECT_EQ(PlayBoard::currentStatus.value(), STATUS::DRAW);
    EXPECT_FALSE(board->isReady());
    // The drawn hand's replay does not start on that floor.
    log.Clear();
    board->StartPlay(true, 0);
    EXPECT_EQ(PlayBoard::currentStatus.value(), STATUS::DRAW);
    EXPECT_TRUE(log.Contains("no hand starts", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game_testing

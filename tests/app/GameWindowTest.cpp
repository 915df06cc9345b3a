#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/GameWindow.h"
#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioOutput.h"
#include "engine/math/Random.h"
#include "engine/render/CardFacePainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/CardGroup.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/PlayBoard.h"
#include "game/board/UserHand.h"
#include "game/cards/Card.h"
#include "game/play/PlayManager.h"
#include "game/scoring/UserDeck.h"
#include "game/sound/SoundManager.h"
#include "tests/app/ChildProcess.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/screens/game/scene/QuestionRecorder.h"
#include "tests/screens/game/scene/ScriptedAnswers.h"
#include "tests/support/EngineFixture.h"

using engine::Color32;
using engine::Rect;
using engine::Vector2;
using game_testing::StoredValues;
using Moonfield::Card;
using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using Moonfield::UserHand;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

engine::Entity* Named(engine::Entity* root, const std::string& name) {
    for (engine::Entity* child : root->children()) {
        if (child->name() == name) return child;
        if (engine::Entity* found = Named(child, name)) return found;
    }
    return nullptr;
}

// The board of the window on an offscreen frame of the reference screen's size, stepped by hand, in a
// fresh player's data folder with the scripted game service; Play was pressed and the first hand dealt.
// The yes/no questions are recorded.
class GameWindowTest : public ::testing::Test, public screens_testing::QuestionRecorder {
protected:
    GameWindowTest() {
        StoredValues::Bind();
        services::ILeaderboards::SetDefaultInstance(leaderboards);
        StoredValues::Reset();
        engine::Random::SetSeed(20261228);
        std::string error;
        renderer = engine::Renderer::CreateOffscreen(kWidth, kHeight, engine::RenderSettings{}, &error);
        EXPECT_TRUE(renderer) << error;
        if (renderer) OpenWindow();
    }
    ~GameWindowTest() override {
        Record(false);
        game.reset();
        engine::Application::ClearQuitRequest();
        StoredValues::Reset();
        services::ILeaderboards::SetDefaultInstance(nullptr);
    }

    // A window whose frames deliver the game service's answers until the player's data is loaded; then
    // Play deals the first hand.
    void OpenWindow(bool bSound = false) {
        Record(false);
        game = std::make_unique<GameWindow>(*renderer, bSound);
        Record(true);
        for (int i = 0; i < 100 && !PlayManager::isDataLoaded; ++i) {
            StoredValues::service()->DeliverAnswers();
            game->Frame(1.0 / 60);
        }
        EXPECT_EQ(game->handsDealt(), 0);
        Tap("ButtonPlay");
        EXPECT_TRUE(RunUntil([this] { return game->handsDealt() == 1; }, 60));
    }
    engine::Entity* Find(const std::string& name) {
        for (engine::Entity* root : game->engine().rootEntities())
            if (engine::Entity* found = root->name() == name ? root : Named(root, name)) return found;
        return nullptr;
    }
    // A click at the centre of the named entity as drawn.
    void Tap(const std::string& name) {
        engine::Entity* target = Find(name);
        ASSERT_TRUE(target) << name;
        game->Draw();
        const Rect rect = renderer->ScreenRect(*target);
        events.Tap({rect.center().x, static_cast<float>(kHeight) - rect.center().y});
        game->Frame(1.0 / 60);
    }
    // The player's seat plays itself until the hand ends (the board switches it off then).
    void AutoPlay() {
        game->Draw();
        const Rect rect = renderer->ScreenRect(*Named(Find("ButtonAuto"), "Button"));
        events.Tap({rect.center().x, static_cast<float>(kHeight) - rect.center().y});
    }
    // The open result's OK.
    void ConfirmResult() {
        for (const char* name : {"UIResultWin", "UIResultLose"})
            if (engine::Entity* popup = Find(name); popup && Named(popup, "Root")->activeSelf()) {
                game->Draw();
                const Rect rect = renderer->ScreenRect(*Named(popup, "ButtonOk"));
                events.Tap({rect.center().x, static_cast<float>(kHeight) - rect.center().y});
                game->Frame(1.0 / 60);
                return;
            }
        ADD_FAILURE() << "no result is open";
    }
    bool ResultOpen() {
        for (const char* name : {"UIResultWin", "UIResultLose"})
            if (engine::Entity* popup = Find(name); popup && Named(popup, "Root")->activeSelf()) return true;
        return false;
    }

    // Steps frames of 1/60 s until `done` holds, the hand's questions answered by clicks as they come
    // (see ScriptedAnswer); false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (!AnswerOpenQuestion()) game->Frame(1.0 / 60);
        }
        return done();
    }
    // Clicks the scripted answer of the open popup, if one waits.
    bool AnswerOpenQuestion() {
        for (engine::Entity* root : game->engine().rootEntities())
            if (engine::Entity* answer = screens_testing::ScriptedAnswer(root)) {
                game->Draw();
                const Rect rect = renderer->ScreenRect(*answer);
                events.Tap({rect.center().x, static_cast<float>(kHeight) - rect.center().y});
                game->Frame(1.0 / 60);
                return true;
            }
        return false;
    }
    static PlayBoard& board() { return *PlayBoard::instance(); }
    // Where an entity's graphic comes in the frame's drawing, bottom first; -1 when it is not drawn.
    static int DrawIndex(const engine::Entity* entity) {
        const std::vector<engine::DrawItem> items = engine::DrawOrder::Collect();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].entity == entity) return static_cast<int>(i);
        return -1;
    }
    // The player's turn waits for its throw by touch.
    static bool PlayerWaits() {
        return PlayBoard::instance() && PlayBoard::instance()->isWaitingForThrow() &&
               PlayBoard::currentStatus.value() == PlayBoard::STATUS::PLAYER_TURN;
    }
    std::vector<Card*> PlayerCards() { return board().playerHand()->cards(); }
    // A card's centre as the input counts the screen: pixels from the lower left, y up.
    Vector2 PointerAt(const Card* card) {
        const Rect rect = renderer->ScreenRect(*card->entity());
        return {rect.center().x, static_cast<float>(kHeight) - rect.center().y};
    }
    // Settles the hand's layout (the grid resizes in its flight) and draws.
    void SettleAndDraw() {
        for (int i = 0; i < 30; ++i) game->Frame(1.0 / 60);
        game->Draw();
    }

    testing_support::LogCapture log;
    testing_support::PlayerDataFolder playerData;
    std::shared_ptr<services::LocalLeaderboards> leaderboards =
        std::make_shared<services::LocalLeaderboards>();
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<GameWindow> game;
    engine::EventSystem events;
};

TEST_F(GameWindowTest, DealtBoardShowsTheCardsOnScreenWithTheirFacesAndBacks) {
    ASSERT_TRUE(game);
    ASSERT_TRUE(RunUntil(PlayerWaits));
    SettleAndDraw();
    const Rect screen{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    std::vector<Rect> drawn;
    int faces = 0;
    for (Card* card : PlayerCards()) {
        const Rect rect = renderer->ScreenRect(*card->entity());
        EXPECT_TRUE(rect.xMin() >= 0 && rect.yMin() >= 0 && rect.xMax() <= kWidth && rect.yMax() <= kHeight)
            << card->entity()->name() << " lies off the screen";
        for (const Rect& other : drawn) EXPECT_FALSE(rect.Overlaps(other)) << card->entity()->name();
        drawn.push_back(rect);
        // The face's edge is its month's colour where no hint frame covers it.
        if (card->guideState() != Card::GUIDE_STATE::NONE || card->isBonusPee()) continue;
        ++faces;
        EXPECT_EQ(renderer->PixelAt(static_cast<int>(rect.x) + 2, static_cast<int>(rect.center().y)),
                  Color32(engine::CardFacePainter::MonthColor(card->number())))
            << card->entity()->name();
    }
    EXPECT_EQ(drawn.size(), 10u);
    // The computer's cards show their backs, whose middle is the back's disc.
    for (Card* card : board().enemyHand()->cards()) {
        const Rect rect = renderer->ScreenRect(*card->entity());
        EXPECT_TRUE(screen.Contains(rect.center()));
        EXPECT_GT(renderer->PixelAt(static_cast<int>(rect.x) + 2, static_cast<int>(rect.center().y)).r, 150)
            << card->entity()->name();
    }
    if (faces == 0) GTEST_SKIP() << "every hand card had a hint frame";
}

// The window's frames last what the machine gives them: hands dealt and played on uneven frames show the
// cards that lie in a hand at one size, a card drawn into the hand while the hand resizes too.
TEST_F(GameWindowTest, OnUnevenFramesEachHandShowsItsCardsAtOneSize) {
    ASSERT_TRUE(game);
    const double steps[] = {1.0 / 60, 1.0 / 23, 1.0 / 144, 1.0 / 37, 1.0 / 90, 0.05};
    int mismatches = 0;
    for (int frame = 0; frame < 60 * 200 && mismatches < 3; ++frame) {
        game->Frame(steps[frame % std::size(steps)]);
        if (frame % 7 != 0 || !PlayBoard::instance()) continue;
        for (UserHand* hand : {board().playerHand(), board().enemyHand()}) {
            const std::vector<Card*> cards = hand->cards();
            if (cards.size() < 2) continue;
            // Those lying in the hand's grid: a card on its way in or out is another size by right.
            const engine::Transform* grid = cards.front()->transform()->parent();
            const float width = renderer->ScreenRect(*cards.front()->entity()).width;
            for (Card* card : cards) {
                if (card->transform()->parent() != grid) continue;
                // A card turning over is narrower by right.
                if (card->animator() && card->animator()->isPlaying()) continue;
                const float other = renderer->ScreenRect(*card->entity()).width;
                if (std::abs(other - width) <= 0.5f) continue;
                ++mismatches;
                ADD_FAILURE() << card->entity()->name() << " is " << other << " wide in "
                              << hand->entity()->name() << " beside cards of " << width << " at frame "
                              << frame;
            }
        }
    }
}

// As the hands empty, the player's rows keep clear of the screen's edges and the computer's closed row
// stays in the middle.
TEST_F(GameWindowTest, TheHandsKeepTheirMarginsAndTheClosedRowStaysCentred) {
    ASSERT_TRUE(game);
    constexpr float kMargin = 8;
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_TRUE(RunUntil(PlayerWaits));
        SettleAndDraw();
        for (Card* card : PlayerCards()) {
            const Rect rect = renderer->ScreenRect(*card->entity());
            EXPECT_GE(rect.xMin(), kMargin) << card->entity()->name() << " in turn " << turn;
            EXPECT_LE(rect.xMax(), kWidth - kMargin) << card->entity()->name() << " in turn " << turn;
            EXPECT_LE(rect.yMax(), kHeight - kMargin) << card->entity()->name() << " in turn " << turn;
        }
        std::vector<float> lefts;
        float right = 0;
        for (Card* card : board().enemyHand()->cards()) {
            const Rect rect = renderer->ScreenRect(*card->entity());
            lefts.push_back(rect.xMin());
            right = std::max(right, rect.xMax());
        }
        ASSERT_GE(lefts.size(), 2u);
        std::sort(lefts.begin(), lefts.end());
        const float step = lefts[1] - lefts[0];
        EXPECT_LE(std::abs(lefts.front() - (kWidth - right)), 3)
            << "in turn " << turn << ", a step of " << step;
        events.Tap(PointerAt(PlayerCards().front()));
    }
}

TEST_F(GameWindowTest, ClickOnAHandCardThrowsIt) {
    ASSERT_TRUE(game);
    ASSERT_TRUE(RunUntil(PlayerWaits));
    SettleAndDraw();
    Card* card = PlayerCards().back();
    events.Tap(PointerAt(card));
    EXPECT_FALSE(board().playerHand()->IsInHand(card));
    EXPECT_FALSE(board().isWaitingForThrow());
}

TEST_F(GameWindowTest, PopupBlockerOverTheBoardStopsTheClick) {
    ASSERT_TRUE(game);
    ASSERT_TRUE(RunUntil(PlayerWaits));
    SettleAndDraw();
    engine::Entity* popup = engine::RectTransform::CreateEntity("Popup");
    auto* canvas = popup->AddComponent<engine::Canvas>();
    canvas->setSortingOrder(100);
    engine::Entity* blocker = engine::RectTransform::CreateEntity("Blocker", popup);
    auto* rect = static_cast<engine::RectTransform*>(blocker->transform());
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    blocker->AddComponent<engine::Image>()->setColor({0, 0, 0, 0.5f});
    game->Frame(1.0 / 60);
    Card* card = PlayerCards().back();
    events.Tap(PointerAt(card));
    EXPECT_TRUE(board().playerHand()->IsInHand(card));
    EXPECT_TRUE(board().isWaitingForThrow());
    // Once the popup closes the same click reaches the card.
    popup->SetActive(false);
    events.Tap(PointerAt(card));
    EXPECT_FALSE(board().playerHand()->IsInHand(card));
}

TEST_F(GameWindowTest, NobodyClicksAndThePlayerWaitsUntilTheAutoButtonThrowsForHim) {
    ASSERT_TRUE(game);
    ASSERT_TRUE(RunUntil(PlayerWaits));
    const int before = board().playerHand()->cardCount();
    for (int i = 0; i < 60 * 10; ++i) game->Frame(1.0 / 60);
    EXPECT_TRUE(PlayerWaits());
    EXPECT_EQ(board().playerHand()->cardCount(), before);
    AutoPlay();
    EXPECT_TRUE(PlayBoard::isAutoPlay());
    for (int i = 0; i < 10; ++i) game->Frame(1.0 / 60);
    EXPECT_LT(board().playerHand()->cardCount(), before);
    // Pressed again, the seat goes back to the touch.
    AutoPlay();
    EXPECT_FALSE(PlayBoard::isAutoPlay());
}

TEST_F(GameWindowTest, CapturedCardsLieSmallInTheirGroupsTrayUnderItsCount) {
    ASSERT_TRUE(game);
    AutoPlay();
    ASSERT_TRUE(RunUntil([] { return PlayBoard::isFinishPlay(); }, 60 * 60 * 10));
    game->Draw();
    int captured = 0;
    for (Moonfield::UserDeck* deck : {board().playerDeck(), board().enemyDeck()}) {
        for (Moonfield::CardGroup* group : deck->groups()) {
            const Rect tray = renderer->ScreenRect(*group->entity());
            int count = 0, junk = 0;
            for (Card* card : group->cards()) {
                const Rect rect = renderer->ScreenRect(*card->entity());
                EXPECT_NEAR(rect.width, 60, 1) << card->entity()->name();
                EXPECT_TRUE(rect.xMin() >= tray.xMin() - 1 && rect.xMax() <= tray.xMax() + 1 &&
                            rect.yMin() >= tray.yMin() - 1 && rect.yMax() <= tray.yMax() + 1)
                    << card->entity()->name() << " lies outside its tray " << group->entity()->name();
                ++count;
                junk += card->peeScore();
            }
            captured += count;
            const auto* counter = group->entity()->GetComponentInChildren<engine::Label>();
            ASSERT_NE(counter, nullptr);
            // Over its own cards, under the cards drawn later (the hands', those in flight).
            const int counterAt = DrawIndex(counter->entity());
            for (Card* card : group->cards()) EXPECT_LT(DrawIndex(card->entity()), counterAt);
            for (Card* card : board().enemyHand()->cards())
                EXPECT_GT(DrawIndex(card->entity()), counterAt) << group->entity()->name();
            const bool isJunk = group->IsGroupType(Card::TYPE::PEE_A);
            EXPECT_EQ(counter->text().substr(counter->text().rfind(' ') + 1),
                      std::to_string(isJunk ? junk : count))
                << group->entity()->name();
        }
    }
    EXPECT_GT(captured, 0);
}

// An output that only notes the clips it was asked to sound.
class RecordingOutput : public engine::AudioOutput {
public:
    std::set<std::string> started;
    int Start(const std::shared_ptr<const engine::AudioClip>& clip, float, bool) override {
        started.insert(clip->name());
        return static_cast<int>(started.size());
    }
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetVolume(int, float) override {}
};

TEST_F(GameWindowTest, WithSoundTheHandIsHeardThroughTheRegisteredClips) {
    ASSERT_TRUE(renderer);
    game.reset();
    const char* names[] = {
        Moonfield::SoundManager::CLIP_THROW_FROM_HAND, Moonfield::SoundManager::CLIP_HIT_ON_GROUND,
        Moonfield::SoundManager::CLIP_HIT_ON_CARD, Moonfield::SoundManager::CLIP_TAKE_CARD};
    for (const char* name : names)
        engine::AudioClips::Register(name, engine::AudioClip::Create(name, 100, 1, 1000));
    RecordingOutput output;
    engine::AudioOutput::Install(&output);
    OpenWindow(true);
    // The deal, the player's turn thrown by auto play, and its card landing.
    RunUntil(PlayerWaits);
    AutoPlay();
    for (int i = 0; i < 120; ++i) game->Frame(1.0 / 60);
    game.reset();
    engine::AudioOutput::Install(nullptr);
    for (const char* name : names) engine::AudioClips::Unregister(name);
    EXPECT_TRUE(output.started.count(Moonfield::SoundManager::CLIP_TAKE_CARD));
    EXPECT_TRUE(output.started.count(Moonfield::SoundManager::CLIP_THROW_FROM_HAND));
    EXPECT_TRUE(output.started.count(Moonfield::SoundManager::CLIP_HIT_ON_GROUND) ||
                output.started.count(Moonfield::SoundManager::CLIP_HIT_ON_CARD));
}

TEST_F(GameWindowTest, WhileTheGameServiceHasNotAnsweredTheBoardIsDrawnAndNothingIsDealt) {
    ASSERT_TRUE(renderer);
    game.reset();
    StoredValues::Reset();
    game = std::make_unique<GameWindow>(*renderer, false);
    for (int i = 0; i < 120; ++i) game->Frame(1.0 / 60);
    game->Draw();
    EXPECT_TRUE(game->ready());
    EXPECT_FALSE(PlayManager::isDataLoaded);
    EXPECT_EQ(game->handsDealt(), 0);
    EXPECT_FALSE(PlayBoard::isPlaying());
    // Play is refused while the data loads, with a notice; the menu stays.
    Tap("ButtonPlay");
    EXPECT_EQ(game->handsDealt(), 0);
    EXPECT_TRUE(Find("PlayMenu")->activeInHierarchy());
    engine::Entity* notice = Find("UIPopupOk");
    ASSERT_TRUE(notice && Named(notice, "Root")->activeSelf());
    EXPECT_TRUE(AnswerOpenQuestion());
    EXPECT_FALSE(Named(notice, "Root")->activeSelf());
    StoredValues::service()->DeliverAnswers();
    game->Frame(1.0 / 60);
    Tap("ButtonPlay");
    EXPECT_TRUE(RunUntil([this] { return game->handsDealt() == 1; }, 60));
    EXPECT_FALSE(Find("PlayMenu")->activeInHierarchy());
}

// What the screenshot mode does: the game service answers on its own thread while the window waits, and
// the frames counted from the data show a dealt hand.
TEST_F(GameWindowTest, FramesCountedFromThePlayersDataShowBothHandsAndTheFloor) {
    ASSERT_TRUE(renderer);
    game.reset();
    StoredValues::Reset();
    game = std::make_unique<GameWindow>(*renderer, false);
    EXPECT_FALSE(game->WaitForData(0.2)) << "no answer within the limit";
    std::thread service([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        StoredValues::service()->DeliverAnswers();
    });
    const bool loaded = game->WaitForData(10);
    service.join();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(game->PressPlay());
    for (int i = 0; i < 900; ++i) game->Frame(1.0 / 60);
    game->Draw();
    // A face's edge is its month's colour (or a hint frame's); a back's edge is red.
    auto faceAt = [this](Card* card) {
        const Rect rect = renderer->ScreenRect(*card->entity());
        const Color32 edge =
            renderer->PixelAt(static_cast<int>(rect.x) + 2, static_cast<int>(rect.center().y));
        return card->guideState() != Card::GUIDE_STATE::NONE ||
               edge == Color32(engine::CardFacePainter::MonthColor(card->isBonusPee() ? 0 : card->number()));
    };
    const std::vector<Card*> player = PlayerCards();
    EXPECT_GE(player.size(), 5u);
    for (Card* card : player) EXPECT_TRUE(faceAt(card)) << card->entity()->name();
    const std::vector<Card*> computer = board().enemyHand()->cards();
    EXPECT_GE(computer.size(), 5u);
    for (Card* card : computer) {
        const Rect rect = renderer->ScreenRect(*card->entity());
        EXPECT_GT(renderer->PixelAt(static_cast<int>(rect.x) + 2, static_cast<int>(rect.center().y)).r, 150)
            << card->entity()->name();
    }
    // On the floor a stacked card covers the right of the one under it and the left of the next space's
    // top card: the top card of each space shows its right edge.
    int floor = 0;
    for (Moonfield::CardOpenSpace* space : board().openSpaces()) {
        const std::vector<Card*> cards = space->cards();
        if (cards.empty() || !cards.back()->isOpened() || cards.back()->isBonusPee()) continue;
        Card* top = cards.back();
        ++floor;
        const Rect rect = renderer->ScreenRect(*top->entity());
        EXPECT_TRUE(top->guideState() != Card::GUIDE_STATE::NONE ||
                    renderer->PixelAt(static_cast<int>(rect.xMax()) - 3, static_cast<int>(rect.center().y)) ==
                        Color32(engine::CardFacePainter::MonthColor(top->number())))
            << top->entity()->name();
    }
    EXPECT_GE(floor, 2);
}

TEST_F(GameWindowTest, ASettledHandMovesItsMoneyBetweenTheSeatsThroughThePlayManager) {
    ASSERT_TRUE(game);
    AutoPlay();
    ASSERT_TRUE(RunUntil([this] { return game->hand().finished; }, 60 * 60 * 20));
    const Moonfield::PlayManagerRunner::Hand hand = game->hand();
    const Moonfield::ResultInfo& result = hand.result;
    ASSERT_EQ(hand.firstShits, 0) << "a first-round payment moved money during the hand; pick another seed";
    EXPECT_GT(result.earnMoeny(), 0);
    EXPECT_EQ(result.betMoney(), hand.bet);
    const std::int64_t toPlayer = result.isPlayerWin() ? result.earnMoeny() : -result.earnMoeny();
    EXPECT_EQ(hand.playerAfter, PlayManager::AddMoney(hand.playerBefore, toPlayer));
    EXPECT_EQ(hand.enemyAfter, PlayManager::AddMoney(hand.enemyBefore, -toPlayer));
    EXPECT_EQ(PlayManager::playerMoney().Value(), hand.playerAfter);
    EXPECT_EQ(PlayManager::playRecord().totalPlayCount(), 1);
}

// Hands the stored record counts, as a headless run that plays none prints it.
int StoredHands(const std::vector<std::string>& environment) {
    testing_support::ChildProcess run(GOSTOP_PROGRAM, {"--headless", "--hands", "0"}, environment);
    static const std::regex recordLine(R"(^record: (\d+) wins, (\d+) losses.*$)");
    int hands = -1;
    while (auto line = run.ReadLine()) {
        std::smatch m;
        if (std::regex_match(*line, m, recordLine)) hands = std::stoi(m[1]) + std::stoi(m[2]);
    }
    EXPECT_EQ(run.Wait(), 0);
    return hands;
}

TEST(GameWindowRestartTest, TheWindowKeepsTheStoredProgressTheGamesGoOnFrom) {
    testing_support::TempFolder folder;
    const std::vector<std::string> environment = {"GOSTOP_PERSISTENT_DIR=" + (folder / "data").string(),
                                                  "GOSTOP_CLOUD_DIR=" + (folder / "cloud").string()};
    // A headless hand stores the progress; the window, where nobody presses Play, keeps it, and the
    // next headless hand goes on from it.
    const auto headless = [&] {
        testing_support::ChildProcess run(GOSTOP_PROGRAM, {"--headless", "--hands", "1"}, environment);
        while (run.ReadLine()) {
        }
        EXPECT_EQ(run.Wait(), 0);
    };
    const auto window = [&] {
        testing_support::ChildProcess run(
            GOSTOP_PROGRAM, {"--frames", "600", "--screenshot", (folder / "board.png").string()},
            environment);
        while (run.ReadLine()) {
        }
        EXPECT_EQ(run.Wait(), 0);
    };
    headless();
    window();
    const int first = StoredHands(environment);
    EXPECT_GE(first, 1);
    headless();
    EXPECT_GT(StoredHands(environment), first);
}

TEST_F(GameWindowTest, TheResultsOkDealsTheNextHand) {
    ASSERT_TRUE(game);
    AutoPlay();
    ASSERT_TRUE(RunUntil([this] { return ResultOpen(); }, 60 * 60 * 10));
    // The result waits for the player.
    for (int i = 0; i < 60 * 10; ++i) game->Frame(1.0 / 60);
    EXPECT_EQ(game->handsDealt(), 1);
    ConfirmResult();
    ASSERT_TRUE(RunUntil([this] { return game->handsDealt() == 2; }, 60 * 5));
    EXPECT_TRUE(PlayBoard::isPlaying());
}

}  // namespace

namespace {

TEST_F(GameWindowTest, AHandWhoseProgressCouldNotBeStoredShowsANoticeOnTheBoardUntilALaterOneIs) {
    ASSERT_TRUE(game);
    EXPECT_EQ(game->storeFailedNotice(), nullptr);
    // The store's file cannot be replaced while its temporary name is taken by a folder.
    std::filesystem::create_directories(playerData / "prefs.dat.tmp");
    AutoPlay();
    ASSERT_TRUE(RunUntil([this] { return game->hand().finished && ResultOpen(); }, 60 * 60 * 20));
    EXPECT_FALSE(game->hand().stored);
    engine::Entity* notice = game->storeFailedNotice();
    ASSERT_NE(notice, nullptr);
    game->Draw();
    // A band across the top of the board, over the cards, with the notice's text.
    const Rect band = renderer->ScreenRect(*notice);
    EXPECT_NEAR(band.width, kWidth, 1);
    EXPECT_LE(band.y, 1);
    EXPECT_GT(band.height, 20);
    const Color32 back = renderer->PixelAt(4, static_cast<int>(band.center().y));
    EXPECT_GT(back.r, 100);
    EXPECT_LT(back.g, 60);
    const engine::Label* label = notice->GetComponentInChildren<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), GameWindow::STORE_FAILED_TEXT);
    EXPECT_TRUE(log.Contains("SaveLocal() - failed!", engine::LogLevel::Error));

    // The next hand's save goes through, with what the failed one kept in memory.
    std::filesystem::remove_all(playerData / "prefs.dat.tmp");
    const int record = PlayManager::playRecord().totalPlayCount();
    ConfirmResult();
    ASSERT_TRUE(RunUntil([this] { return game->handsDealt() == 2; }, 60 * 5));
    AutoPlay();
    ASSERT_TRUE(RunUntil([this] { return game->hand().finished; }, 60 * 60 * 20));
    EXPECT_TRUE(game->hand().stored);
    EXPECT_EQ(game->storeFailedNotice(), nullptr);
    EXPECT_GT(PlayManager::playRecord().totalPlayCount(), record);
    EXPECT_TRUE(std::filesystem::exists(playerData / "prefs.dat"));
}

}  // namespace

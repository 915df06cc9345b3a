/*
 * Pins the constants, card sizes and texts of Defines to literal expectations, so that a changed
 * value or a broken join fails by name. Card sizes are checked through three functions that agree
 * on one width per kind: the width itself, the scale towards it and a whole size brought to it.
 * Texts are checked as joined strings, as plain literals and as formatter results, the last two
 * from tables walked in a loop. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/text/Format.h"
#include "engine/ui/Animator.h"
#include "game/defines/Defines.h"

namespace Moonfield {
namespace {

using Size = Defines::Card::Size;
using TYPE = Defines::Card::Size::TYPE;

// Casting 0 to 6 ties the widths to the order of the enum: a kind inserted in the middle shifts
// the ones after it and fails here.
TEST(DefinesCardSizeTest, WidthsFollowTheKindOrderAndOutsideKindsAreOne) {
    // The fourth width is a seventh of 720, about 102.857, and has no exact float value;
    // Size::large is therefore compared with a tolerance.
    const float expected[] = {72.0f, 80.0f, 90.0f, 720.0f / 7.0f, 144.0f, 60.0f, 240.0f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(Size::GetWidth(static_cast<TYPE>(i)), expected[i]) << i;
    EXPECT_NEAR(Size::large, 102.85714f, 1e-4f);
    // -1 and 7 lie just outside both ends of the range. They give 1 instead of reading past the
    // known widths.
    EXPECT_FLOAT_EQ(Size::GetWidth(static_cast<TYPE>(-1)), 1.0f);
    EXPECT_FLOAT_EQ(Size::GetWidth(static_cast<TYPE>(7)), 1.0f);
}

TEST(DefinesCardSizeTest, ScaleIsTheKindWidthOverTheGivenWidthAndOneForNoWidth) {
    // MEDIUM is 90 wide, so 90 / 45 = 2.
    EXPECT_FLOAT_EQ(Size::GetScale(TYPE::MEDIUM, 45.0f), 2.0f);
    EXPECT_FLOAT_EQ(Size::GetScale(TYPE::XX_LARGE, 120.0f), 2.0f);
    // A zero width cannot be divided by; a scale of 1 leaves the card as it is.
    EXPECT_FLOAT_EQ(Size::GetScale(TYPE::MEDIUM, 0.0f), 1.0f);
    // Kind 9 is out of range and gets width 1, which is then divided as usual: 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(Size::GetScale(static_cast<TYPE>(9), 2.0f), 0.5f);
}

TEST(DefinesCardSizeTest, SizeKeepsTheAspectAndLeavesAWidthlessSizeAlone) {
    // The width goes from 60 to 90, a factor of 1.5, and the height follows: 96 * 1.5 = 144.
    const engine::Vector2 medium = Size::GetSize(TYPE::MEDIUM, {60.0f, 96.0f});
    EXPECT_FLOAT_EQ(medium.x, 90.0f);
    EXPECT_FLOAT_EQ(medium.y, 144.0f);
    // No width means no aspect: the size comes back as it was, finite.
    const engine::Vector2 flat = Size::GetSize(TYPE::MEDIUM, {0.0f, 96.0f});
    EXPECT_EQ(flat, engine::Vector2(0.0f, 96.0f));
    // With both parts zero a plain height-to-width ratio would be NaN, which compares unequal to
    // everything.
    EXPECT_EQ(Size::GetSize(TYPE::SMALL, {0.0f, 0.0f}), engine::Vector2(0.0f, 0.0f));
}

TEST(DefinesTest, ConstantsAsTheGameUsesThem) {
    EXPECT_EQ(Defines::Score::STOPPABLE, 7);
    EXPECT_EQ(Defines::Score::TAKE_SHIT, 1);
    // Card IDs in the hand tests put the number before the last two digits, so the bonus cards
    // 1503 and 1504 are of this number.
    EXPECT_EQ(Defines::Card::Number::JOKER, 15);
    // No month either: it marks the placeholders that a bomb leaves in the hand.
    EXPECT_EQ(Defines::Card::Number::BOMB, 20);
    // The product is pinned and not its factors: 48 cards, the ordinary hwatu deck without bonus
    // cards.
    EXPECT_EQ(Defines::Card::Count::MAX_CARD_NUMBER * Defines::Card::Count::MAX_CARD_IN_NUMBER, 48);
    // The deal orders of the hand tests rest on this and the next value: ten cards to each hand
    // and eight on the floor, 28 before the first flip.
    EXPECT_EQ(Defines::Card::Count::OPEN_CARD, 8);
    EXPECT_EQ(Defines::Card::Count::MAX_CARD_IN_HAND, 10);
    EXPECT_EQ(Defines::SuperBet::MAX_GAUGE, 5);
    EXPECT_EQ(Defines::SuperBet::MULTIPLIER, 10);
    EXPECT_FLOAT_EQ(Defines::Time::LAST_CARD_SLOW_RATIO, 0.2f);
    EXPECT_FLOAT_EQ(Defines::Time::CARD_OPEN_CHECKING, 0.15f);
    EXPECT_EQ(Defines::Time::SECONDS_PER_DAY, 86400);
    EXPECT_EQ(Defines::Time::MINUTES_PER_HOUR, 60);
    // Seven cards of the large kind, 720 / 7 each, span this width.
    EXPECT_FLOAT_EQ(Defines::Board::Size::width, 720.0f);
}

// Each stored hash is compared with one computed from the name, because a wrong hash still
// compiles and would address another parameter or state.
TEST(DefinesTest, AnimationHashesAreTheAnimatorsOwn) {
    EXPECT_EQ(Defines::Animation::Hash::isOpen, engine::Animator::StringToHash("isOpen"));
    EXPECT_EQ(Defines::Animation::Hash::Show, engine::Animator::StringToHash("Show"));
    EXPECT_EQ(Defines::Animation::Hash::CardOpen, engine::Animator::StringToHash("CardOpen"));
    EXPECT_EQ(Defines::Animation::Hash::CardHide, engine::Animator::StringToHash("CardHide"));
    EXPECT_NE(Defines::Animation::Hash::CardOpen, Defines::Animation::Hash::CardHide);
}

TEST(DefinesTextTest, JoinedTextsAreBuiltFromTheirParts) {
    using T = Defines::Text;
    // The strings in this test contain others that are constants of their own, such as SCORE in
    // this one and CLOUD_NAME in the sign-in texts. A part that was still empty at the moment of
    // joining would show as a gap.
    EXPECT_EQ(T::SCORE_TO_STRING, "0점");
    // The total comes first, then the base score and the multiplier: base 10 with multiplier 4
    // reads 40점(10점X4배).
    EXPECT_EQ(T::SCORE_MULTI_FORMAT, "{0}점({1}점X{2}배)");
    EXPECT_EQ(T::NEED_MONEY_FORMAT, "[{0}냥]이 필요합니다.");
    EXPECT_EQ(T::RV_LOADING_MESSAGE, "광고가 아직 로딩되지 않았습니다.\n잠시 후에 다시 시도해 주세요.");
    EXPECT_EQ(T::BANKRUPTCY_MESSAGE_FORMAT,
              "광고를 시청하고 전액 복구 하시겠습니까?\n전액 복구 : <color=#ff0000>{0}</color>\n"
              "아니오 : <color=#ff0000>{1}</color>");
    EXPECT_EQ(T::CLOUD_SIGNED_IN_RESULT_TITLE, "구글 플레이 서비스 로그인");
    EXPECT_EQ(T::CLOUD_NOT_SIGNED_IN_TITLE, "구글 플레이 서비스에 로그인 해야 합니다");
    EXPECT_EQ(T::CLOUD_NOT_SIGNED_IN_MESSAGE, "구글 플레이 서비스에 로그인 하시겠습니까?");
    EXPECT_EQ(T::CLOUD_SUCCESS_SIGNED_IN_MESSAGE, "구글 플레이 서비스 로그인에 성공 했습니다.");
    EXPECT_EQ(T::CLOUD_FAILED_SIGNED_IN_MESSAGE, "구글 플레이 서비스 로그인에 실패 했습니다.");
    // The address is taken from its constant, so it can change without touching this case.
    EXPECT_EQ(
        T::SHARE_WIN_RESULT_MESSAGE_FORMAT,
        "대박 승리! 방금 고스톱으로 {0}점 나서, {1}냥 벌었음! 꿀잼 같이해요~\n" + Defines::Store::MARKET_URL);
    // The comparison above would pass with an empty address on both sides, so the address needs a
    // check of its own.
    EXPECT_FALSE(Defines::Store::MARKET_URL.empty());
}

TEST(DefinesTextTest, LiteralTextsAsWritten) {
    using T = Defines::Text;
    // The table holds references to the constants, not copies.
    const std::pair<const std::string&, const char*> cases[] = {
        {T::CURRENCY, "냥"},
        {T::SCORE, "점"},
        {T::GO, "고"},
        {T::STOP, "스톱"},
        {T::MULTIPLIER, "배"},
        {T::DELIMETER_COMMA, ", "},
        {T::LEVEL_TO_STRING, "LEVEL 0"},
        {T::GO_BAK_DESCRIPTION, "고박(2배)"},
        {T::DRAW_POPUP_TITLE, "나가리 입니다!"},
        {T::DRAW_POPUP_MESSAGE_FORMAT, "다음 판에 점수가 {0}배로 적용됩니다."},
        {T::FIRST_SHIT_POPUP_TITLE, "첫뻑입니다!"},
        {T::FIRST_SHIT_POPUP_MESSAGE, "획득금액"},
        {T::THREE_SHIT_POPUP_TITLE, "쓰리뻑입니다!"},
        {T::THREE_SHIT_POPUP_MESSAGE, "게임끝! 획득금액"},
        {T::PLAYER_DECK_DETAIL_TITLE, "내가 획득한 패"},
        {T::ENEMY_DECK_DETAIL_TITLE, "상대가 획득한 패"},
        {T::SHARE_WIN_RESULT_TITLE, "승리 소식 전하기"},
        {T::SHARE_WIN_RESULT_SUBJECT, "#Starlode"},
        {T::SHARE_GAME_TITLE, "공유하기"},
        {T::SHARE_GAME_SUBJECT, "#Starlode"},
        {T::SHARE_GAME_MESSAGE, "편하고 가볍게 무료 고스톱 같이해요~"},
        {T::NOT_ENOUGH_USER_LEVEL, "레벨이 부족합니다."},
        {T::NEED_LEVEL_FORMAT, "[LEVEL {0}]이 되어야 합니다."},
        {T::NOT_ENOUGH_USER_MONEY, "현금이 부족합니다."},
        {T::RV_UNAVAILABLE_TITLE, "광고를 시청할 수 없습니다."},
        {T::CHECK_NETWORK_CONNECTION_MESSAGE, "인터넷 연결을 확인해 주세요."},
        {T::RV_DOUBLE_WIN_PRIZE_TITLE, "획득 금액 뻥튀기!"},
        {T::RV_DOUBLE_WIN_PRIZE_MESSAGE, "추가로 현금을 획득하였습니다."},
        {T::RV_RESTORE_LOSS_TITLE, "개평 받기!"},
        {T::RV_RESTORE_LOSS_MESSAGE, "잃은 금액의 절반을 개평으로 되돌려 받았습니다."},
        {T::RV_RESTORE_BANKRUPTCY_TITLE, "전액 복구"},
        {T::RV_RESTORE_BANKRUPTCY_MESSAGE, "잃은 금액 만큼 게임 머니가 지급되었습니다."},
        {T::PLAYER_MONEY_RESTORE_TITLE, "현금 복구"},
        {T::PLAYER_MONEY_RESTORE_MESSAGE, "최소 현금으로 복구 되었습니다."},
        {T::CLOUD_NAME, "구글 플레이 서비스"},
        {T::CLOUD_BACKUP_TITLE, "백업"},
        {T::CLOUD_BACKUP_MESSAGE, "데이터를 클라우드에 백업 하시겠습니까?"},
        {T::CLOUD_LOAD_TITLE, "복구"},
        {T::CLOUD_LOAD_MESSAGE, "클라우드의 데이터로 복구 하시겠습니까?"},
        {T::CLOUD_BACKUP_FAILED_TITLE, "클라우드 백업 실패"},
        {T::CLOUD_LOAD_FAILED_TITLE, "데이터 복구 실패"},
        {T::CLOUD_BACKUP_SUCCESS_TITLE, "클라우드 백업 성공"},
        {T::CLOUD_BACKUP_SUCCESS_MESSAGE, "데이터를 클라우드로 백업 하였습니다."},
        {T::CLOUD_LOAD_SUCCESS_TITLE, "데이터 복구 성공"},
        {T::CLOUD_LOAD_SUCCESS_MESSAGE, "클라우드의 데이터로 복구 되었습니다."},
        {T::RESTART_SCENE_TITLE, "게임 재시작"},
        {T::RESTART_SCENE_MESSAGE, "게임을 재시작 합니다. 잠시만 기다려 주세요."},
        {T::REQUEST_REVIEW_TITLE, "게임이 마음에 드시나요?"},
        {T::REQUEST_REVIEW_MESSAGE, "게임을 평가해 주세요"},
        {T::APPLICATION_QUIT_TITLE, "게임 종료"},
        {T::APPLICATION_QUIT_MESSAGE, "게임을 종료할까요?"},
        {T::DATA_NOT_LOADED_TITLE, "데이터 로딩중입니다."},
        {T::DATA_NOT_LOADED_MESSAGE, "잠시 후에 다시 시도해 주세요."},
    };
    // EXPECT goes on after a mismatch, so one run reports all the texts that differ.
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

// One formatter call with its expected text. The call is kept as a function so that it runs inside
// the checking loop, where a failure can be labelled with the name.
struct FormatCase {
    const char* name;
    std::function<std::string()> make;
    const char* expected;
};

// Money is split into groups of four digits and a zero group is left out: 120000000 gives 1억2000만
// with nothing after it. Earned money puts the sign in front, and 0 has none. A score multiplier
// of 0 or 1 counts as no multiplier, so 7 stays 7점, while 2 gives 14 with the base in brackets.
TEST(DefinesTextTest, Formatters) {
    using T = Defines::Text;
    // The lowest 64-bit amount has no positive counterpart, so a formatter that simply negated a
    // loss would overflow on it.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // Goes add their own number in points and double from the third on: 3 goes give 2배, 5 give 8배,
    // which is 2 to the power of goes minus 2. Shakes, bombs and draws double each time, so two of
    // them give 4배, while a ppeok adds no multiplier. Parts with a zero count are left out
    // together with their comma, and a super bet of 0 or 1 is left out too.
    const FormatCase cases[] = {
        {"score alone", [] { return T::GetScore(7, 1); }, "7점"},
        {"score with multiplier 0", [] { return T::GetScore(7, 0); }, "7점"},
        {"negative score", [] { return T::GetScore(-3, 1); }, "-3점"},
        {"score times multiplier", [] { return T::GetScore(10, 4); }, "40점(10점X4배)"},
        {"score times 2", [] { return T::GetScore(7, 2); }, "14점(7점X2배)"},
        {"money", [] { return T::GetMoneyText(123456789); }, "1억2345만6789냥"},
        {"round money", [] { return T::GetMoneyText(120000000); }, "1억2000만냥"},
        {"money below a unit", [] { return T::GetMoneyText(9999); }, "9999냥"},
        {"earned", [] { return T::GetEarnMoney(10000); }, "+1만냥"},
        {"lost", [] { return T::GetEarnMoney(-15000); }, "-1만5000냥"},
        {"even", [] { return T::GetEarnMoney(0); }, "0냥"},
        {"lost the most", [kMin] { return T::GetEarnMoney(kMin); }, "-9223372036854775808냥"},
        {"bet", [] { return T::GetBetMoney(100); }, "점 100냥"},
        {"bet in units", [] { return T::GetBetMoney(25000); }, "점 2만5000냥"},
        {"no extras", [] { return T::GetExtraCombiDescription(0, 0, 0, 0); }, ""},
        {"three goes, a shake, two ppeoks", [] { return T::GetExtraCombiDescription(3, 1, 0, 2); },
         "3고(3점, 2배), 1흔듬(2배), 2뻑"},
        {"one go", [] { return T::GetExtraCombiDescription(1, 0, 0, 0); }, "1고(1점)"},
        {"two goes", [] { return T::GetExtraCombiDescription(2, 0, 0, 0); }, "2고(2점)"},
        {"five goes", [] { return T::GetExtraCombiDescription(5, 0, 0, 0); }, "5고(5점, 8배)"},
        {"bombs before shakes", [] { return T::GetExtraCombiDescription(0, 2, 1, 0); },
         "1폭탄(2배), 2흔듬(4배)"},
        {"ppeok alone", [] { return T::GetExtraCombiDescription(0, 0, 0, 1); }, "1뻑"},
        {"draw and super bet", [] { return T::GetBetMultiDescription(1, 3); },
         "나가리 1번(2배), 대박판(3배)"},
        {"neither", [] { return T::GetBetMultiDescription(0, 1); }, ""},
        {"two draws", [] { return T::GetBetMultiDescription(2, 0); }, "나가리 2번(4배)"},
        {"super bet alone", [] { return T::GetBetMultiDescription(0, 10); }, "대박판(10배)"},
        {"record", [] { return T::GetRecordText(3, 2); }, "3승 2패"},
        {"two of three", [] { return T::GetWinRate(2, 1); }, "66.67%"},
        {"half", [] { return T::GetWinRate(1, 1); }, "50%"},
        {"no hands", [] { return T::GetWinRate(0, 0); }, "0%"},
        {"all won", [] { return T::GetWinRate(4, 0); }, "100%"},
        {"one in eight", [] { return T::GetWinRate(1, 7); }, "12.5%"},
        {"level in the top bar", [] { return engine::FormatArg(12).ToString(T::LEVEL_TO_STRING); },
         "LEVEL 12"},
        {"no streak", [] { return T::GetWinStreakText(1); }, "연승 없음"},
        {"streak of 2", [] { return T::GetWinStreakText(2); }, "2연승"},
        {"streak of 3", [] { return T::GetWinStreakText(3); }, "3연승"},
    };
    // The win rate is wins over all hands, so 2 and 1 give 2 / 3 = 66.67%. It keeps at most two
    // decimals, drops trailing zeros, and gives 0% for no hands instead of dividing by zero. A
    // streak is named from 2 up; 1 still reads as none.
    for (const auto& c : cases) EXPECT_EQ(c.make(), c.expected) << c.name;
}

}  // namespace
}  // namespace Moonfield

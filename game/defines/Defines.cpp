/*
 * Builds the game's fixed texts once at program start and turns numbers into display text and card
 * kinds into sizes. The text functions hold no state: each picks a wording from its arguments,
 * then passes numbers through Fill for texts with several placeholders or FormatNumber for a
 * single number. Both helpers catch format errors, so a bad format string gives a plainer text
 * instead of an exception. Money goes through GetMoneyText or the Korean number helper, and go,
 * bomb and shake factors come from UserDeck, so the descriptions use its rules rather than a copy
 * of them.
 */
#include "game/defines/Defines.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "core/numbers/LongExtensions.h"
#include "core/text/StringExtensions.h"
#include "engine/text/Format.h"
#include "engine/ui/Animator.h"
#include "game/scoring/UserDeck.h"

#ifndef GOSTOP_MARKET_URL
// Used when the build defines no link, so that MARKET_URL below still compiles.
#define GOSTOP_MARKET_URL ""
#endif

namespace Moonfield {

namespace {

// The platform's line break, which joins the parts of the multi-line texts.
const std::string kNewLine = "\n";

// The bet multiplier of a hand after draws in a row; the board's own rule, which the board passes the
// count of.
int CalcNagariMultiplier(int iNagariCount) {
    // Grows by two for each draw, not by doubling: 1 draw gives 2, 2 give 4, 3 give 6. The lower
    // bound keeps a count of 0 at the neutral factor 1.
    return std::max(1, 2 * iNagariCount);
}

// The number written through a custom numeric format ("0점", "0.##%"), as the platform's ToString does.
std::string FormatNumber(const engine::FormatArg& value, std::string_view format) {
    try {
        return value.ToString(format);
    } catch (const engine::FormatError&) {
        // A rejected format still shows the number, but without its unit or percent sign.
        return value.ToString();
    }
}

std::string Fill(std::string_view format, std::initializer_list<engine::FormatArg> args) {
    try {
        return engine::Format(format, args);
    } catch (const engine::FormatError&) {
        // On failure the caller gets the raw format, with its {0} marks still visible.
        return std::string(format);
    }
}

}  // namespace

const int Defines::Animation::Hash::Show = engine::Animator::StringToHash("Show");
const int Defines::Animation::Hash::isOpen = engine::Animator::StringToHash("isOpen");
const int Defines::Animation::Hash::CardOpen = engine::Animator::StringToHash("CardOpen");
const int Defines::Animation::Hash::CardHide = engine::Animator::StringToHash("CardHide");

// Must stay above the share text that joins it. Initialization order holds only within one source
// file, so a static object elsewhere must not read these strings while it is being built.
const std::string Defines::Store::MARKET_URL = GOSTOP_MARKET_URL;

// Defined in this order so that the joined texts find their parts built.
const std::string Defines::Text::CURRENCY = "냥";
const std::string Defines::Text::SCORE = "점";
const std::string Defines::Text::GO = "고";
const std::string Defines::Text::STOP = "스톱";
const std::string Defines::Text::MULTIPLIER = "배";
const std::string Defines::Text::DELIMETER_COMMA = ", ";
const std::string Defines::Text::LEVEL_TO_STRING = "LEVEL 0";
// A numeric format, not a finished text: the 0 stands for the digits, so 7 becomes "7점" in
// GetScore.
const std::string Defines::Text::SCORE_TO_STRING = "0" + SCORE;
const std::string Defines::Text::GO_BAK_DESCRIPTION = "고박(2배)";
// Placeholders are the multiplied score, the base score and the multiplier; GetScore passes its
// arguments in this order.
const std::string Defines::Text::SCORE_MULTI_FORMAT =
    "{0}" + SCORE + "({1}" + SCORE + "X{2}" + MULTIPLIER + ")";

const std::string Defines::Text::DRAW_POPUP_TITLE = "나가리 입니다!";
const std::string Defines::Text::DRAW_POPUP_MESSAGE_FORMAT = "다음 판에 점수가 {0}배로 적용됩니다.";
const std::string Defines::Text::FIRST_SHIT_POPUP_TITLE = "첫뻑입니다!";
const std::string Defines::Text::FIRST_SHIT_POPUP_MESSAGE = "획득금액";
const std::string Defines::Text::THREE_SHIT_POPUP_TITLE = "쓰리뻑입니다!";
const std::string Defines::Text::THREE_SHIT_POPUP_MESSAGE = "게임끝! 획득금액";
const std::string Defines::Text::PLAYER_DECK_DETAIL_TITLE = "내가 획득한 패";
const std::string Defines::Text::ENEMY_DECK_DETAIL_TITLE = "상대가 획득한 패";

const std::string Defines::Text::SHARE_WIN_RESULT_TITLE = "승리 소식 전하기";
const std::string Defines::Text::SHARE_WIN_RESULT_SUBJECT = "#Starlode";
// {0} is the score and {1} the money won. The text already holds the unit 냥, so {1} takes an
// amount without one.
const std::string Defines::Text::SHARE_WIN_RESULT_MESSAGE_FORMAT =
    "대박 승리! 방금 고스톱으로 {0}점 나서, {1}냥 벌었음! 꿀잼 같이해요~" + kNewLine +
    Defines::Store::MARKET_URL;
const std::string Defines::Text::SHARE_GAME_TITLE = "공유하기";
const std::string Defines::Text::SHARE_GAME_SUBJECT = "#Starlode";
const std::string Defines::Text::SHARE_GAME_MESSAGE = "편하고 가볍게 무료 고스톱 같이해요~";

const std::string Defines::Text::NOT_ENOUGH_USER_LEVEL = "레벨이 부족합니다.";
const std::string Defines::Text::NEED_LEVEL_FORMAT = "[LEVEL {0}]이 되어야 합니다.";
const std::string Defines::Text::NOT_ENOUGH_USER_MONEY = "현금이 부족합니다.";
// The unit is part of the format, so {0} takes the bare amount.
const std::string Defines::Text::NEED_MONEY_FORMAT = "[{0}" + CURRENCY + "]이 필요합니다.";
const std::string Defines::Text::RV_UNAVAILABLE_TITLE = "광고를 시청할 수 없습니다.";
const std::string Defines::Text::CHECK_NETWORK_CONNECTION_MESSAGE = "인터넷 연결을 확인해 주세요.";
const std::string Defines::Text::RV_LOADING_MESSAGE =
    "광고가 아직 로딩되지 않았습니다." + kNewLine + "잠시 후에 다시 시도해 주세요.";
const std::string Defines::Text::RV_DOUBLE_WIN_PRIZE_TITLE = "획득 금액 뻥튀기!";
const std::string Defines::Text::RV_DOUBLE_WIN_PRIZE_MESSAGE = "추가로 현금을 획득하였습니다.";
const std::string Defines::Text::RV_RESTORE_LOSS_TITLE = "개평 받기!";
const std::string Defines::Text::RV_RESTORE_LOSS_MESSAGE = "잃은 금액의 절반을 개평으로 되돌려 받았습니다.";
// {0} belongs to the full-restore line and {1} to the "no" line. No currency unit is written here,
// so one has to come with the arguments if it is to show.
const std::string Defines::Text::BANKRUPTCY_MESSAGE_FORMAT =
    "광고를 시청하고 전액 복구 하시겠습니까?" + kNewLine + "전액 복구 : <color=#ff0000>{0}</color>" +
    kNewLine + "아니오 : <color=#ff0000>{1}</color>";
const std::string Defines::Text::RV_RESTORE_BANKRUPTCY_TITLE = "전액 복구";
const std::string Defines::Text::RV_RESTORE_BANKRUPTCY_MESSAGE = "잃은 금액 만큼 게임 머니가 지급되었습니다.";
const std::string Defines::Text::PLAYER_MONEY_RESTORE_TITLE = "현금 복구";
const std::string Defines::Text::PLAYER_MONEY_RESTORE_MESSAGE = "최소 현금으로 복구 되었습니다.";

const std::string Defines::Text::CLOUD_NAME = "구글 플레이 서비스";
const std::string Defines::Text::CLOUD_BACKUP_TITLE = "백업";
const std::string Defines::Text::CLOUD_BACKUP_MESSAGE = "데이터를 클라우드에 백업 하시겠습니까?";
const std::string Defines::Text::CLOUD_LOAD_TITLE = "복구";
const std::string Defines::Text::CLOUD_LOAD_MESSAGE = "클라우드의 데이터로 복구 하시겠습니까?";
const std::string Defines::Text::CLOUD_BACKUP_FAILED_TITLE = "클라우드 백업 실패";
const std::string Defines::Text::CLOUD_LOAD_FAILED_TITLE = "데이터 복구 실패";
const std::string Defines::Text::CLOUD_SIGNED_IN_RESULT_TITLE = CLOUD_NAME + " 로그인";
const std::string Defines::Text::CLOUD_NOT_SIGNED_IN_TITLE = CLOUD_NAME + "에 로그인 해야 합니다";
const std::string Defines::Text::CLOUD_NOT_SIGNED_IN_MESSAGE = CLOUD_NAME + "에 로그인 하시겠습니까?";
const std::string Defines::Text::CLOUD_SUCCESS_SIGNED_IN_MESSAGE = CLOUD_NAME + " 로그인에 성공 했습니다.";
const std::string Defines::Text::CLOUD_FAILED_SIGNED_IN_MESSAGE = CLOUD_NAME + " 로그인에 실패 했습니다.";
const std::string Defines::Text::CLOUD_BACKUP_SUCCESS_TITLE = "클라우드 백업 성공";
const std::string Defines::Text::CLOUD_BACKUP_SUCCESS_MESSAGE = "데이터를 클라우드로 백업 하였습니다.";
const std::string Defines::Text::CLOUD_LOAD_SUCCESS_TITLE = "데이터 복구 성공";
const std::string Defines::Text::CLOUD_LOAD_SUCCESS_MESSAGE = "클라우드의 데이터로 복구 되었습니다.";
const std::string Defines::Text::RESTART_SCENE_TITLE = "게임 재시작";
const std::string Defines::Text::RESTART_SCENE_MESSAGE = "게임을 재시작 합니다. 잠시만 기다려 주세요.";

const std::string Defines::Text::REQUEST_REVIEW_TITLE = "게임이 마음에 드시나요?";
const std::string Defines::Text::REQUEST_REVIEW_MESSAGE = "게임을 평가해 주세요";
const std::string Defines::Text::APPLICATION_QUIT_TITLE = "게임 종료";
const std::string Defines::Text::APPLICATION_QUIT_MESSAGE = "게임을 종료할까요?";
const std::string Defines::Text::DATA_NOT_LOADED_TITLE = "데이터 로딩중입니다.";
const std::string Defines::Text::DATA_NOT_LOADED_MESSAGE = "잠시 후에 다시 시도해 주세요.";

// The enum value is the table index, and the table follows enum order rather than width: XX_SMALL
// is 5 and reads 60, after X_LARGE at 4 with 144. Both bounds are checked because a cast integer
// can lie outside the enum.
float Defines::Card::Size::GetWidth(TYPE eType) {
    const int index = static_cast<int>(eType);
    if (index < 0 || index >= static_cast<int>(arrayWidth.size())) return 1.0f;
    return arrayWidth[static_cast<std::size_t>(index)];
}

// For example, MEDIUM is 90 wide, so a rectangle 60 wide gets 90 / 60 = 1.5.
float Defines::Card::Size::GetScale(TYPE eType, float fWidth) {
    if (fWidth == 0.0f) return 1.0f;
    return GetWidth(eType) / fWidth;
}

// A size of 60 by 90 shown as SMALL becomes 80 wide and 90 * 80 / 60 = 120 high.
engine::Vector2 Defines::Card::Size::GetSize(TYPE eType, engine::Vector2 size) {
    if (size.x == 0.0f) return size;
    const float w = GetWidth(eType);
    return {w, size.y * w / size.x};
}

std::string Defines::Text::GetScore(int iScore, int iMultiplier) {
    // Multipliers of 1, 0 or below all show the plain score, without the breakdown.
    if (iMultiplier < 2) return FormatNumber(iScore, SCORE_TO_STRING);
    // Widened before multiplying, since the product of two ints can exceed the int range.
    const std::int64_t total = static_cast<std::int64_t>(iScore) * iMultiplier;
    return Fill(SCORE_MULTI_FORMAT, {total, iScore, iMultiplier});
}

std::string Defines::Text::GetMoneyText(std::int64_t newMoney) {
    return Zendra::LongExtensions::ToStringKorean(newMoney) + CURRENCY;
}

// The sign is written here and the digits come from GetMoneyText, which therefore receives a
// positive amount in both signed branches.
std::string Defines::Text::GetEarnMoney(std::int64_t iMoney) {
    if (iMoney > 0) return "+" + GetMoneyText(iMoney);
    // The most negative amount has no positive twin; its digits are written as they are.
    if (iMoney == INT64_MIN) return GetMoneyText(iMoney);
    // The negation cannot overflow because the minimum value has already returned above; keep that
    // check first.
    if (iMoney < 0) return "-" + GetMoneyText(-iMoney);
    return "0" + CURRENCY;
}

std::string Defines::Text::GetBetMoney(std::int64_t iBetMoney) {
    return Fill("{0} {1}{2}", {SCORE, Zendra::LongExtensions::ToStringKorean(iBetMoney), CURRENCY});
}

// The text lists bombs before shakes, while the parameters take shakes first; all four are ints,
// so swapped arguments still compile. Parts with a count of 0 or less are left out: 2 goes and 1
// ppeok give "2고(2점), 1뻑".
std::string Defines::Text::GetExtraCombiDescription(int iGoCount, int iShakeCount, int iBombCount,
                                                    int iShitCount) {
    std::string text;
    // From the third go a multiplier is shown as well. One or two goes show points only, and in
    // both wordings the points equal the go count, which is why {0} appears twice.
    if (iGoCount > 2)
        text = Zendra::StringExtensions::Attach(
            text, Fill("{0}고({0}점, {1}배)", {iGoCount, UserDeck::CalcGoMultiplier(iGoCount)}),
            DELIMETER_COMMA);
    else if (iGoCount > 0)
        text = Zendra::StringExtensions::Attach(text, Fill("{0}고({0}점)", {iGoCount}), DELIMETER_COMMA);
    // Bombs and shakes use the same UserDeck multiplier function, each with its own count, so the
    // two factors are shown separately and not combined.
    if (iBombCount > 0)
        text = Zendra::StringExtensions::Attach(
            text, Fill("{0}폭탄({1}배)", {iBombCount, UserDeck::CalcShakeMultiplier(iBombCount)}),
            DELIMETER_COMMA);
    if (iShakeCount > 0)
        text = Zendra::StringExtensions::Attach(
            text, Fill("{0}흔듬({1}배)", {iShakeCount, UserDeck::CalcShakeMultiplier(iShakeCount)}),
            DELIMETER_COMMA);
    if (iShitCount > 0)
        text = Zendra::StringExtensions::Attach(text, Fill("{0}뻑", {iShitCount}), DELIMETER_COMMA);
    return text;
}

// The draw part comes first and the two factors stay separate: 2 draws with a super bet of 3 give
// "나가리 2번(4배), 대박판(3배)".
std::string Defines::Text::GetBetMultiDescription(int iNagariCount, int iSuperBet) {
    std::string text;
    if (iNagariCount > 0)
        text = Fill("나가리 {0}번({1}배)", {iNagariCount, CalcNagariMultiplier(iNagariCount)});
    // A factor below 2 would not raise the bet, so it is not mentioned.
    if (iSuperBet >= 2)
        text = Zendra::StringExtensions::Attach(text, Fill("대박판({0}배)", {iSuperBet}), DELIMETER_COMMA);
    return text;
}

std::string Defines::Text::GetRecordText(int iWin, int iLose) {
    return Fill("{0}승 {1}패", {iWin, iLose});
}

std::string Defines::Text::GetWinRate(int iWin, int iLose) {
    // Summed in 64 bits, because two large int counts could overflow an int.
    const std::int64_t total = static_cast<std::int64_t>(iWin) + iLose;
    // Stays a fraction, since the percent format multiplies by 100: 2 wins and 1 loss give 0.6667,
    // shown as "66.67%". The zero check avoids dividing by zero before the first hand.
    const float rate = total == 0 ? 0.0f : static_cast<float>(iWin) / static_cast<float>(total);
    return FormatNumber(rate, "0.##%");
}

std::string Defines::Text::GetWinStreakText(int iWinStreak) {
    // A single win does not count as a streak.
    if (iWinStreak < 2) return "연승 없음";
    return FormatNumber(iWinStreak, "0연승");
}

}  // namespace Moonfield

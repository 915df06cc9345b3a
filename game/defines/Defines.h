#pragma once
// The game's fixed numbers and every player-facing text of the card game, grouped by topic, with the
// operations that turn card kinds into sizes and money, scores, records and multipliers into text.
#include <array>
#include <cstdint>
#include <string>

#include "core/time/Constants.h"
#include "engine/math/Vector2.h"

namespace Moonfield {

class Defines {
public:
    struct Score {
        // Least score with which a seat may call go or stop.
        static constexpr int STOPPABLE = 7;
        // Junk taken from the opponent for taking a ppeok.
        static constexpr int TAKE_SHIT = 1;
    };

    // Seconds. The play-speed presets carry their own durations; these are the code's defaults.
    struct Time {
        static constexpr float CARD_MOVE_FAST_DURATION = 0.03f;
        static constexpr float CARD_MOVE_DURATION = 0.05f;
        static constexpr float CARD_MOVE_SLOW_DURATION = 0.1f;
        static constexpr float CARD_OPEN_CHECKING = 0.15f;
        static constexpr float CARD_LAND_CHECKING = 0.1f;
        static constexpr float CARD_EFFECT_CHECKING = 1.0f;
        static constexpr float TURN_END_DELAY = 0.3f;
        // Time scale while the player's last hand card and the flip after it are shown.
        static constexpr float LAST_CARD_SLOW_RATIO = 0.2f;
        // The framework's time units.
        static constexpr int SECONDS_PER_MINUTE = Zendra::Constants::Time::SECONDS_PER_MINUTE;
        static constexpr int MINUTES_PER_HOUR = Zendra::Constants::Time::MINUTES_PER_HOUR;
        static constexpr int HOURS_PER_DAY = Zendra::Constants::Time::HOURS_PER_DAY;
        static constexpr int SECONDS_PER_HOUR = Zendra::Constants::Time::SECONDS_PER_HOUR;
        static constexpr int SECONDS_PER_DAY = Zendra::Constants::Time::SECONDS_PER_DAY;
    };

    struct Board {
        struct Size {
            // Design width of the board.
            static constexpr float width = 720.0f;
        };
    };

    struct Card {
        struct Number {
            // Month number of the bonus junk card.
            static constexpr int JOKER = 15;
            // Month number of the placeholder a bomb leaves in a hand.
            static constexpr int BOMB = 20;
        };

        struct Count {
            static constexpr int MAX_CARD_NUMBER = 12;
            static constexpr int MAX_CARD_IN_NUMBER = 4;
            static constexpr int OPEN_CARD = 8;
            static constexpr int MAX_CARD_IN_HAND = 10;
        };

        // Card widths in design units by size kind.
        struct Size {
            enum class TYPE : int {
                XSMALL = 0,
                SMALL = 1,
                MEDIUM = 2,
                LARGE = 3,
                X_LARGE = 4,
                XX_SMALL = 5,
                XX_LARGE = 6,
            };

            static constexpr float xxsmall = 60.0f;
            static constexpr float xsmall = 72.0f;
            static constexpr float small = 80.0f;
            static constexpr float medium = 90.0f;
            static constexpr float large = Board::Size::width / 7.0f;
            static constexpr float xlarge = 144.0f;
            static constexpr float xxlarge = 240.0f;
            // In TYPE order.
            static constexpr std::array<float, 7> arrayWidth = {xsmall, small,   medium, large,
                                                                xlarge, xxsmall, xxlarge};

            // The table entry; 1 for a kind outside the table.
            static float GetWidth(TYPE eType);
            // The factor that shows a rectangle of width fWidth at the kind's width; 1 when fWidth is 0.
            static float GetScale(TYPE eType, float fWidth);
            // The kind's width and the height that keeps the aspect of `size`. A size without width has
            // no aspect to keep: it comes back unchanged, as GetScale leaves such a card unscaled.
            static engine::Vector2 GetSize(TYPE eType, engine::Vector2 size);
        };
    };

    struct SuperBet {
        // Length of the super-bet history.
        static constexpr int MAX_GAUGE = 5;
        // Factor of the advert super bet.
        static constexpr int MULTIPLIER = 10;
    };

    struct Animation {
        // Animator parameter identifiers, hashed once from their names.
        struct Hash {
            static const int Show;
            static const int isOpen;
            static const int CardOpen;
            static const int CardHide;
        };
    };

    struct Store {
        // The store page link that the share texts carry; a setting of the build.
        static const std::string MARKET_URL;
    };

    struct Text {
        // Units and formats.
        static const std::string CURRENCY;
        static const std::string SCORE;
        static const std::string GO;
        static const std::string STOP;
        static const std::string MULTIPLIER;
        static const std::string DELIMETER_COMMA;
        static const std::string LEVEL_TO_STRING;
        static const std::string SCORE_TO_STRING;
        static const std::string GO_BAK_DESCRIPTION;
        static const std::string SCORE_MULTI_FORMAT;

        // Notices of a hand.
        static const std::string DRAW_POPUP_TITLE;
        static const std::string DRAW_POPUP_MESSAGE_FORMAT;
        static const std::string FIRST_SHIT_POPUP_TITLE;
        static const std::string FIRST_SHIT_POPUP_MESSAGE;
        static const std::string THREE_SHIT_POPUP_TITLE;
        static const std::string THREE_SHIT_POPUP_MESSAGE;
        static const std::string PLAYER_DECK_DETAIL_TITLE;
        static const std::string ENEMY_DECK_DETAIL_TITLE;

        // Sharing.
        static const std::string SHARE_WIN_RESULT_TITLE;
        static const std::string SHARE_WIN_RESULT_SUBJECT;
        static const std::string SHARE_WIN_RESULT_MESSAGE_FORMAT;
        static const std::string SHARE_GAME_TITLE;
        static const std::string SHARE_GAME_SUBJECT;
        static const std::string SHARE_GAME_MESSAGE;

        // Checks and adverts.
        static const std::string NOT_ENOUGH_USER_LEVEL;
        static const std::string NEED_LEVEL_FORMAT;
        static const std::string NOT_ENOUGH_USER_MONEY;
        static const std::string NEED_MONEY_FORMAT;
        static const std::string RV_UNAVAILABLE_TITLE;
        static const std::string CHECK_NETWORK_CONNECTION_MESSAGE;
        static const std::string RV_LOADING_MESSAGE;
        static const std::string RV_DOUBLE_WIN_PRIZE_TITLE;
        static const std::string RV_DOUBLE_WIN_PRIZE_MESSAGE;
        static const std::string RV_RESTORE_LOSS_TITLE;
        static const std::string RV_RESTORE_LOSS_MESSAGE;
        static const std::string BANKRUPTCY_MESSAGE_FORMAT;
        static const std::string RV_RESTORE_BANKRUPTCY_TITLE;
        static const std::string RV_RESTORE_BANKRUPTCY_MESSAGE;
        static const std::string PLAYER_MONEY_RESTORE_TITLE;
        static const std::string PLAYER_MONEY_RESTORE_MESSAGE;

        // Cloud backup and restore.
        static const std::string CLOUD_NAME;
        static const std::string CLOUD_BACKUP_TITLE;
        static const std::string CLOUD_BACKUP_MESSAGE;
        static const std::string CLOUD_LOAD_TITLE;
        static const std::string CLOUD_LOAD_MESSAGE;
        static const std::string CLOUD_BACKUP_FAILED_TITLE;
        static const std::string CLOUD_LOAD_FAILED_TITLE;
        static const std::string CLOUD_SIGNED_IN_RESULT_TITLE;
        static const std::string CLOUD_NOT_SIGNED_IN_TITLE;
        static const std::string CLOUD_NOT_SIGNED_IN_MESSAGE;
        static const std::string CLOUD_SUCCESS_SIGNED_IN_MESSAGE;
        static const std::string CLOUD_FAILED_SIGNED_IN_MESSAGE;
        static const std::string CLOUD_BACKUP_SUCCESS_TITLE;
        static const std::string CLOUD_BACKUP_SUCCESS_MESSAGE;
        static const std::string CLOUD_LOAD_SUCCESS_TITLE;
        static const std::string CLOUD_LOAD_SUCCESS_MESSAGE;
        static const std::string RESTART_SCENE_TITLE;
        static const std::string RESTART_SCENE_MESSAGE;

        // Application.
        static const std::string REQUEST_REVIEW_TITLE;
        static const std::string REQUEST_REVIEW_MESSAGE;
        static const std::string APPLICATION_QUIT_TITLE;
        static const std::string APPLICATION_QUIT_MESSAGE;
        static const std::string DATA_NOT_LOADED_TITLE;
        static const std::string DATA_NOT_LOADED_MESSAGE;

        // "7점"; with a multiplier of 2 or more "40점(10점X4배)" (score x multiplier, score, multiplier).
        static std::string GetScore(int iScore, int iMultiplier);
        // "1억2345만냥".
        static std::string GetMoneyText(std::int64_t newMoney);
        // Signed: "+1만냥", "-1만5000냥", "0냥".
        static std::string GetEarnMoney(std::int64_t iMoney);
        // The money per point: "점 100냥".
        static std::string GetBetMoney(std::int64_t iBetMoney);
        // Goes, bombs, shakes and ppeoks of a pile joined by ", "; empty when there is none.
        static std::string GetExtraCombiDescription(int iGoCount, int iShakeCount, int iBombCount,
                                                    int iShitCount);
        // Draws and the super bet: "나가리 1번(2배), 대박판(3배)"; empty when neither applies.
        static std::string GetBetMultiDescription(int iNagariCount, int iSuperBet);
        // "3승 2패".
        static std::string GetRecordText(int iWin, int iLose);
        // The win share as a percentage with at most two decimals: "66.67%"; "0%" without hands.
        static std::string GetWinRate(int iWin, int iLose);
        // "연승 없음" below 2, else "3연승".
        static std::string GetWinStreakText(int iWinStreak);
    };
};

}  // namespace Moonfield

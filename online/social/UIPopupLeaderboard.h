#pragma once
// The local boards in a framework popup, as the game service's overlay would show them: for each of the
// game's five leaderboards its best score and its last entries, newest first; the board asked for is
// drawn in bold. The boards are read from the local leaderboards when it opens (another service shows
// no entries). It hides itself when it starts; its close button and the back key close it.
#include <array>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "screens/framework/popups/UIPopupGlobal.h"

namespace engine {
class Entity;
}

namespace Zendra {

struct UIPopupLeaderboardInfo {
    // The platform id of the board asked for; "" for every board.
    std::string platformId;
};

class UIPopupLeaderboard : public UIPopupGlobal<UIPopupLeaderboard, UIPopupLeaderboardInfo> {
public:
    static constexpr std::size_t BOARD_COUNT = 5;
    // Entries shown per board.
    static constexpr std::size_t LAST_ENTRIES = 5;
    static constexpr const char* TITLE_TEXT = "순위표";
    static constexpr const char* NO_RECORD_TEXT = "기록 없음";

    // The game's boards in the order shown, with their shown names.
    struct Board {
        const char* name;
        const char* title;
    };
    static const std::array<Board, BOARD_COUNT>& Boards();

    // Scene data; each may be absent.
    engine::Ref<engine::Label> m_txtTitle;
    std::array<engine::Ref<engine::Label>, BOARD_COUNT> m_txtBoards;

    // The popup placed active under a full-screen `parent`, over the board.
    static UIPopupLeaderboard* Place(engine::Entity* parent);

    // One board's line: "<title>  최고 <best>  최근 <newest>, ..." or "<title>  기록 없음".
    static std::string BoardText(const Board& board);

    using UIPopupGlobal::Open;
    UIPopupLeaderboard* Open(const Info& argInfo, const EventEx::On<>& onClose) override;

protected:
    void Start() override;
};

}  // namespace Zendra

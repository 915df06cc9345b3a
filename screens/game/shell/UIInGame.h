#pragma once
// The frame of the game screen: the play menu while no hand is played (Play readies a game), the player's
// level and money, the canvas matched to the screen's shape, the phone kept awake, and the back key that
// no popup took: back to the board from the second view, else the question whether to quit.
#include <cstdint>
#include <vector>

#include "core/events/EventEx.h"
#include "core/events/EventExValue.h"
#include "core/events/ObservableValues.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "game/board/PlayBoard.h"

namespace Moonfield {

// The shell's widgets; each may be missing but the title animator.
struct UIHndInGame {
    engine::Ref<engine::Entity> m_objPlayMenu;
    engine::Ref<engine::CanvasScaler> m_canvasScaler;
    engine::Ref<engine::Label> m_txtLevel;
    engine::Ref<engine::Label> m_txtMoney;
    std::vector<engine::Ref<engine::Entity>> m_objServices;
    engine::Ref<engine::Animator> m_aniTitle;
    engine::Ref<engine::Animator> m_aniGRAC;
    std::vector<engine::Ref<engine::Entity>> m_objShowOnStart;

    void ShowPlayMenu(bool bShow);
    void HideGrac();
    void SetLevel(int iLevel);
    void SetMoney(std::int64_t iMoney);
    void ShowServices(bool bShow);
    void MatchCanvasScaler(engine::Vector2 newResolution);
    void Start();
};

class UIInGame : public engine::Component {
public:
    enum class MODE : int { BOARD = 0, LAND = 1 };
    static inline Zendra::EventEx::Value<MODE> currentMode{MODE::BOARD};

    UIHndInGame m_uiHandle;

    // Scene bindings.
    void OnClickPlay();
    void OnEscape();

    void OnPlayBoardStatus(PlayBoard::STATUS newStatus);
    void OnScreenResolution(engine::Vector2 newResolution);
    void OnInitializedServices(bool bSuccess);
    void OnLoadComplete();
    void OnConfigLoaded() {}
    void HideGrac() { m_uiHandle.HideGrac(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevel(Zendra::ObEncInt& level);
    void OnMoney(Zendra::ObEncLong& money);

    bool m_bObservingPlayer = false;
};

}  // namespace Moonfield

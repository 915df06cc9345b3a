#pragma once
// The panel that shows one seat's captured pile in detail: each group's cards and points, the pile's
// combinations and counts, the opponent's penalties against it with the bet multipliers, and its score.
// The game clock is paused while it is shown.
#include "core/time/TimeManager.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "game/scoring/CalculatorText.h"

namespace Moonfield {

class UserDeck;

class UIDeckDetail : public engine::Component {
public:
    engine::Ref<engine::Entity> m_objRoot;
    engine::Ref<engine::Label> m_txtTitle;
    CalculatorText m_calcTextGwang;
    CalculatorText m_calcTextMung;
    CalculatorText m_calcTextDdee;
    CalculatorText m_calcTextPee;
    engine::Ref<engine::Label> m_txtExtraCombi;
    engine::Ref<engine::Label> m_txtEnemyBak;
    engine::Ref<engine::Label> m_txtScore;

    void Open(UserDeck* newDeck);
    void Initialize(UserDeck* newDeck);
    void Show(bool bShow);
    void OnClickClose() { Show(false); }
    bool isShown() const { return m_bShow; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bShow = false;
    bool m_bSubscribed = false;
    Zendra::TimeManager::PauseHandler m_pauseHandler;
};

}  // namespace Moonfield

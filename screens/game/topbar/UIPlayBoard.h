#pragma once
// The top bar over the board: the player's level, the bet per point, the super-bet multiplier with the
// gauges of the last hands, and the win/loss record. It only observes the play manager and the board.
#include <memory>
#include <vector>

#include "core/events/EventEx.h"
#include "core/events/ObservableValues.h"
#include "core/time/TimeManager.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"

namespace Moonfield {

class Level;
class RecordSave;

class UIPlayBoard : public engine::Component {
public:
    engine::Ref<engine::Label> m_txtLevel;
    engine::Ref<engine::Label> m_txtBetMoney;
    engine::Ref<engine::Label> m_txtSuperBetMulti;
    engine::Ref<engine::Label> m_txtPlayRecord;
    std::vector<engine::Ref<engine::Entity>> m_arrSuperBetGauges;
    std::vector<engine::Ref<engine::Entity>> m_arrSuperBetFails;
    engine::Ref<engine::Animator> m_animator;

    void SetLevel(int iLevel);
    void SetBetMoney(std::int64_t iBetMoney);
    void Show(bool bShow);
    void TimeScale(float fScale);
    void OnLoadComplete();
    void OnPlayRecord(RecordSave* record);
    void OnSuperBetStatus(const std::vector<bool>* list);
    void OnChangedLevel(std::shared_ptr<const Level> preLevel, std::shared_ptr<const Level> newLevel,
                        Zendra::EventEx::On<> onConfirm);
    // The in-game shell's mode: shown on the board only.
    void OnInGameMode(bool bBoard) { Show(bBoard); }
    void OnSuperBetMultiplier(Zendra::ObInt& value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Zendra::TimeManager::PauseHandler m_pauseHandler;
    bool m_bSubscribed = false;
};

}  // namespace Moonfield

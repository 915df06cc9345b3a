#pragma once
// The record screen: the player's level and lifetime record, following every change of either; while it
// shows it holds one pause of the game clock. Opened by a request anyone may raise.
#include "core/events/EventEx.h"
#include "core/events/ObservableValues.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

namespace Moonfield {

class RecordSave;

class UIRecord : public engine::Component {
public:
    static inline Zendra::EventEx::Type<> onShowRecord;
    static void ShowRecord() { onShowRecord.Call(); }

    engine::Ref<engine::Entity> m_objRoot;
    engine::Ref<engine::Label> m_txtLevel;
    engine::Ref<engine::Label> m_txtTotalWinLose;
    engine::Ref<engine::Label> m_txtTotalWinRate;
    engine::Ref<engine::Label> m_txtTotalEarns;
    engine::Ref<engine::Label> m_txtTotalLoss;
    engine::Ref<engine::Label> m_txtTopEarn;
    engine::Ref<engine::Label> m_txtTopScore;
    engine::Ref<engine::Label> m_txtTopGo;
    engine::Ref<engine::Label> m_txtTopWinStreak;
    engine::Ref<engine::Label> m_txtCurWinStreak;
    engine::Ref<engine::Label> m_txtTotalGoCount;
    engine::Ref<engine::Label> m_txtTotalStopCount;

    void Open() { Show(true); }
    // Scene bindings.
    void Show(bool bShow);
    void OnClickClose() { Show(false); }

    void OnChangedLevel(Zendra::ObEncInt& level);
    void OnChangedRecord(RecordSave* record);
    void OnLoadCompleted();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bObservingLevel = false;
    // The pause taken while shown.
    bool m_bPaused = false;
};

}  // namespace Moonfield

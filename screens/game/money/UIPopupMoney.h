#pragma once
// The popups between hands: the bankruptcy offer (restore after an advert, or the minimum money), the
// super-bet offer and its tenfold announcement, the level up, and the notice of money that does not
// suffice. Each answers a play manager or hub event and hands the answer back to the play manager.
#include <memory>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "core/events/ObservableValues.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "screens/game/popups/UIPopupBase.h"

namespace Moonfield {

class Level;

class UIPopupBankruptcy : public UIPopupBase {
public:
    engine::Ref<engine::Label> m_txtMessage;
    engine::Ref<engine::Entity> m_objLottoButton;

    // The offer, or the minimum money at once when a restore would give no more than it.
    void Open() override;
    void OnClickNo();
    void OnWatchAdRestore();
    void OnAdUnavailable();
    // Closes once the money is above 0 while shown (either answer brings that about).
    void OnPlayerMoney(Zendra::ObEncLong& newMoney);
    void OnLottoRemainCount(int iRemainCount);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bStarted = false;
};

class UIPopupSuperBet : public UIPopupBase {
public:
    std::vector<engine::Ref<engine::Label>> m_txtSuperBet;
    engine::Ref<engine::Label> SuperBetNumberText;
    std::vector<engine::Ref<engine::Label>> m_txtSuperBetMulti;

    void OnSuperBet(int iSuperBet, int iSuperBetMulti);
    void OnClickPass();
    void OnWatchAd(bool bRewarded);
    void OnAdUnavailable();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bStarted = false;
};

// The timed announcement of a tenfold super bet; it always lasts its duration of game time.
class UIPopupMultiSuperBet : public engine::Component {
public:
    static inline Zendra::EventEx::Type<Zendra::EventEx::On<>> onMultiSuperBet;

    engine::Ref<engine::Entity> m_objRoot;
    float m_fDuration = 3.0f;

    // Raised to the placed announcement, or the callback at once without one.
    static void ShowMultiSuperBet(const Zendra::EventEx::On<>& onFinished);
    void OnMultiSuperBet(Zendra::EventEx::On<> onFinished);
    void StopEffect();
    bool isRunning() const { return m_fEndTime >= 0; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float m_fEndTime = -1;
    Zendra::EventEx::Type<> m_onFinished;
    bool m_bStarted = false;
};

class UIPopupLevelUp : public UIPopupOk {
public:
    engine::Ref<engine::Label> m_txtLevel;
    engine::Ref<engine::Label> m_txtMessage2;

    void OnChangedLevel(std::shared_ptr<const Level> preLevel, std::shared_ptr<const Level> newLevel,
                        Zendra::EventEx::On<> onClickOk);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bStarted = false;
};

class UIPopupNotEnoughMoney : public UIPopupBase {
public:
    engine::Ref<engine::Label> m_txtTitle;

    void Initialize(std::string newTitle);
    void OnWatchAd(bool bRewarded);
    void OnAdUnavailable();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bStarted = false;
};

}  // namespace Moonfield

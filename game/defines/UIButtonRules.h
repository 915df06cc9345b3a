#pragma once
// The option buttons of the six on/off house rules, each bound to its stored rule of the play manager.
#include "game/defines/UIButtonBoolRule.h"
#include "game/play/PlayManager.h"

namespace Moonfield {

// The computer shows the cards it shakes with.
class UIButtonShakeRule : public UIButtonBoolRule {
public:
    void OnOpenShakeCard(bool bOn) { SetMark(bOn); }

protected:
    Zendra::PrefsBool& rule() const override { return PlayManager::isOpenShakeCard; }
};

// A bonus card takes junk from the opponent.
class UIButtonJokerRule : public UIButtonBoolRule {
public:
    void OnStealOnBonusPee(bool bOn) { SetMark(bOn); }

protected:
    Zendra::PrefsBool& rule() const override { return PlayManager::stealOnBonusPee; }
};

// A kiss takes junk from the opponent.
class UIButtonKissRule : public UIButtonBoolRule {
public:
    void OnStealOnKiss(bool bOn) { SetMark(bOn); }

protected:
    Zendra::PrefsBool& rule() const override { return PlayManager::stealOnKiss; }
};

// A double takes junk from the opponent.
class UIButtonDoubleRule : public UIButtonBoolRule {
public:
    void OnStealOnDouble(bool bOn) { SetMark(bOn); }

protected:
    Zendra::PrefsBool& rule() const override { return PlayManager::stealOnDouble; }
};

// Clearing the floor takes junk from the opponent.
class UIButtonCleanRule : public UIButtonBoolRule {
public:
    void OnStealOnClean(bool bOn) { SetMark(bOn); }

protected:
    Zendra::PrefsBool& rule() const override { return PlayManager::stealOnClean; }
};

// A shake is asked before it is made.
class UIButtonShakeConfirm : public UIButtonBoolRule {
public:
    void OnConfirmShake(bool bOn) { SetMark(bOn); }

protected:
    Zendra::PrefsBool& rule() const override { return PlayManager::confirmShake; }
};

}  // namespace Moonfield

#pragma once
// A sound channel: a scene component that follows the stored on/off setting of its sound type. The
// settings of the types live in the plain preference store under the type's name (an int, on when above
// 0, on when unset); this class keeps one toggle event per type, and the channels listen to it.
#include <array>
#include <string>
#include <utility>

#include "core/behaviours/RegisteredBehaviour.h"
#include "core/events/EventEx.h"

namespace Zendra {

class SoundObjectBase : public RegisteredBehaviour {
public:
    enum class TYPE : int { NONE = 0, MUSIC = 1, SOUNDS = 2 };

    // The setting of one sound type.
    class Setting {
    public:
        explicit Setting(std::string typeName) : m_typeName(std::move(typeName)) {}
        // The type's member name, which is also its preference key.
        const std::string& typeName() const { return m_typeName; }
        bool isOn() const;
        // Raised with the new flag.
        EventEx::Type<bool> onToggle;

    private:
        std::string m_typeName;
    };

    // Null for a type outside the enumeration.
    static Setting* Get(TYPE eType);
    // False for a type without setting.
    static bool IsOn(TYPE eType);
    // Only when the flag changes: stores 1 or 0 under the type's key (without saving the store), then
    // raises the type's toggle.
    static void SetOn(TYPE eType, bool bOn);
    static void AddObserver(TYPE eType, const EventEx::On<bool>& onToggleSound);
    static void DelObserver(TYPE eType, const EventEx::On<bool>& onToggleSound);
    // Raises every type's toggle with `argIsOn`, storing nothing: a temporary override of every channel.
    static void ManualSetting(bool argIsOn);
    // Raises every type's toggle with its stored flag.
    static void RestoreSetting();

    // Scene data.
    void setName(std::string szName) { m_szName = std::move(szName); }
    void setType(TYPE eType) { m_eType = eType; }
    const std::string& soundName() const { return m_szName; }
    TYPE type() const { return m_eType; }

    std::string BehaviourKey() const override { return m_szName; }
    virtual void OnToggleSound(bool bOn) = 0;

protected:
    // Registers, then applies the type's stored flag and follows its changes.
    void Awake() override;
    void OnDestroy() override;

    std::string m_szName;
    TYPE m_eType = TYPE::SOUNDS;
    Setting* m_setting = nullptr;

private:
    static inline std::array<Setting, 3> s_settings{Setting("NONE"), Setting("MUSIC"), Setting("SOUNDS")};
};

}  // namespace Zendra

#pragma once
// A scene component that, when `isRegistered`, enters one static registry under its key; the first
// component keeps a key.
#include <string>
#include <unordered_map>

#include "core/behaviours/CachedBehaviour.h"

namespace Zendra {

class RegisteredBehaviour : public CachedBehaviour {
public:
    bool isRegistered() const { return m_isRegistered; }
    void setRegistered(bool registered) { m_isRegistered = registered; }
    virtual std::string BehaviourKey() const = 0;

    template <class T>
    static T* GetCachedBehaviour(const std::string& szKey) {
        if (szKey.empty()) return nullptr;
        auto it = s_dicCachedBehaviours.find(szKey);
        if (it == s_dicCachedBehaviours.end()) return nullptr;
        return dynamic_cast<T*>(it->second.get());
    }
    static void ClearAllCachedBehaviour() { s_dicCachedBehaviours.clear(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::unordered_map<std::string, engine::Ref<RegisteredBehaviour>> s_dicCachedBehaviours;
    bool m_isRegistered = false;
};

}  // namespace Zendra

#include "core/behaviours/RegisteredBehaviour.h"

#include "core/log/DebugEmpty.h"

namespace Zendra {

void RegisteredBehaviour::Awake() {
    if (!m_isRegistered) return;
    const std::string key = BehaviourKey();
    auto [it, added] = s_dicCachedBehaviours.try_emplace(key, this);
    if (added) return;
    Debug::LogErrorFormat("RegisteredBehaviour.Wake() - Failed!! BehaviourKey = '{0}' is not registered.\nException : {1}",
                          key, "An item with the same key has already been added. Key: " + key);
}

void RegisteredBehaviour::OnDestroy() {
    if (!m_isRegistered) return;
    auto it = s_dicCachedBehaviours.find(BehaviourKey());
    if (it != s_dicCachedBehaviours.end() && it->second.get() == this) s_dicCachedBehaviours.erase(it);
}

}  // namespace Zendra

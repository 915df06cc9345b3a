#pragma once
// An application-wide service that can be told that the player logged out.
#include <algorithm>
#include <vector>

#include "core/behaviours/AppSingleton.h"

namespace Zendra {

class ISingletonManager {
public:
    virtual ~ISingletonManager() = default;
    virtual void OnLogOut() = 0;
};

template <class T>
class SingletonManager : public AppSingleton<T>, public ISingletonManager {
public:
    // Tells every live manager of this type, in the order they woke.
    static void LogOut() {
        auto managers = s_managers;
        for (const auto& manager : managers)
            if (T* live = manager.get()) static_cast<ISingletonManager*>(live)->OnLogOut();
    }

protected:
    void OnAwake() override { s_managers.emplace_back(static_cast<T*>(this)); }
    void OnQuit() override {
        std::erase_if(s_managers, [this](const engine::Ref<T>& m) { return !m || m.get() == this; });
    }

private:
    // Handles, not pointers: a manager whose own destroy handler skips OnQuit stays in the list, and
    // once destroyed it must read as gone instead of being called.
    static inline std::vector<engine::Ref<T>> s_managers;
};

}  // namespace Zendra

#pragma once
// An application-wide service that can be told that the player logged out.
#include <algorithm>
#include <vector>

#include "core/AppSingleton.h"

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
        for (ISingletonManager* manager : managers) manager->OnLogOut();
    }

protected:
    void OnAwake() override { s_managers.push_back(this); }
    void OnQuit() override { std::erase(s_managers, static_cast<ISingletonManager*>(this)); }

private:
    static inline std::vector<ISingletonManager*> s_managers;
};

}  // namespace Zendra

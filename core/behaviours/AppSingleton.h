#pragma once
// Base of the application-wide services: one instance per type, found in the scene or created on first
// access, kept across scene loads, never created again once the registered instance was destroyed.
#include <string>

#include "core/log/DebugEmpty.h"
#include "core/log/TypeNames.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Entity.h"

namespace Zendra {

template <class T>
class AppSingleton : public engine::Component {
public:
    // The registered instance; found or created (and woken) when there is none; none after quit.
    static T* Instance() {
        if (T* registered = s_singleInstance.get()) return registered;
        const std::string name = FullTypeName<T>();
        if (s_onQuit) {
            Debug::LogErrorFormat("AppSingleton<{0}> - can't not created on application quit", name);
            return nullptr;
        }
        engine::Engine* engine = engine::Engine::Current();
        if (!engine) return nullptr;
        s_singleInstance = engine->FindObjectOfType<T>();
        if (!s_singleInstance) {
            Debug::LogErrorFormat("AppSingleton<{0}>.Instance - new Entity()", name);
            engine::Entity* entity = engine::Entity::Create(name);
            // Outside a scene build the new component wakes here, and its wake step registers it.
            T* created = entity->AddComponent<T>();
            if (!s_singleInstance) s_singleInstance = created;
        } else {
            Debug::LogErrorFormat("AppSingleton<{0}>.Instance - FindEntityOfType<{0}>()", name);
        }
        T* instance = s_singleInstance.get();
        if (instance) static_cast<AppSingleton<T>*>(instance)->WakeStep();
        return s_singleInstance.get();
    }

    // True while an instance is registered; never finds, creates or wakes one.
    static bool IsInstantiated() { return static_cast<bool>(s_singleInstance); }

protected:
    virtual void OnAwake() {}
    virtual void OnQuit() {}

    void Awake() override { WakeStep(); }
    void OnDestroy() override { DestroyStep(); }

    void WakeStep() {
        if (m_isAwake) return;
        m_isAwake = true;
        const std::string name = FullTypeName<T>();
        T* self = static_cast<T*>(this);
        engine::Engine* engine = engine::Engine::Current();
        if (s_singleInstance.get() == self) {
            Debug::LogFormat("AppSingleton<{0}>.Wake() - first awake!!!", name);
            engine->DontDestroyOnLoad(entity());
        } else if (s_singleInstance) {
            Debug::LogErrorFormat("AppSingleton<{0}>.Wake() - instantiated one more instance!!!", name);
            engine->Destroy(entity());
            return;
        } else {
            Debug::LogFormat("AppSingleton<{0}>.Wake() - first instance!!!", name);
            engine->DontDestroyOnLoad(entity());
            s_singleInstance = self;
        }
        static_cast<AppSingleton<T>*>(s_singleInstance.get())->OnAwake();
    }

    void DestroyStep() {
        if (s_singleInstance.get() != static_cast<T*>(this)) return;
        Debug::LogFormat("AppSingleton<{0}>.Destroy() - singleton is destroying..", FullTypeName<T>());
        s_onQuit = true;
        OnQuit();
        s_singleInstance = nullptr;
    }

private:
    static inline engine::Ref<T> s_singleInstance;
    static inline bool s_onQuit = false;
    bool m_isAwake = false;
};

}  // namespace Zendra

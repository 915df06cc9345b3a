#pragma once
// Base of the scene-scoped services: the placed instance registers itself while it lives; the static
// accessor never creates one.
#include "core/behaviours/CachedBehaviour.h"
#include "core/log/DebugEmpty.h"
#include "core/log/TypeNames.h"

namespace Zendra {

template <class T>
class StaticBehaviour : public CachedBehaviour {
public:
    static T* instance() { return s_currentInstance.get(); }

    template <class TDerived>
    static TDerived* GetInstance() {
        return dynamic_cast<TDerived*>(s_currentInstance.get());
    }

protected:
    void Awake() override {
        if (s_currentInstance) {
            Debug::LogErrorFormat("StaticBehaviour<{0}> is already exist!!", FullTypeName<T>());
            return;
        }
        s_currentInstance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (s_currentInstance.get() == static_cast<T*>(this)) s_currentInstance = nullptr;
    }

private:
    static inline engine::Ref<T> s_currentInstance;
};

}  // namespace Zendra

#pragma once
// Keeps a SequenceHost in a field of the calling component, creating it on first use.
#include "core/routines/SequenceHost.h"
#include "engine/Entity.h"

namespace Zendra {

class SequenceHostExtension {
public:
    static bool IsRunning(const engine::Ref<SequenceHost>& host) { return host && host->isRunning(); }

    static SequenceHost* SafeSequenceHost(engine::Component* component, engine::Ref<SequenceHost>& field) {
        if (!field) field = component->entity()->AddComponent<SequenceHost>();
        return field.get();
    }
    // The entity refuses a new host while it is being destroyed: then nothing is started or stopped.
    static engine::RoutineHandle SafeStartCo(engine::Component* component, engine::Ref<SequenceHost>& field,
                                             engine::Routine routine, EventEx::On<> onFinished = {}) {
        SequenceHost* host = SafeSequenceHost(component, field);
        return host ? host->StartCo(std::move(routine), std::move(onFinished)) : engine::RoutineHandle();
    }
    static void SafeStopCo(engine::Component* component, engine::Ref<SequenceHost>& field, bool bFinished) {
        if (SequenceHost* host = SafeSequenceHost(component, field)) host->StopCo(bFinished);
    }
};

}  // namespace Zendra

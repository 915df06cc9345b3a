#pragma once
// Calls its listeners every `interval` seconds of game time or of real time, counted from the call
// before: a late frame delays every later call and missed intervals are never made up.
#include <limits>
#include <vector>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/ui/SceneEvent.h"

namespace Zendra {

class IntervalProcessor : public engine::Component {
public:
    using Action = engine::SceneAction<>;

    float interval() const { return m_fInterval; }
    void setInterval(float value) { m_fInterval = value; }
    // True: real time since the application started, unaffected by time scale and pause; false: game time.
    bool isRealtime() const { return m_bRealtime; }
    void setRealtime(bool value) { m_bRealtime = value; }
    float currentTime() const;
    // True when the next time is due; it then becomes `interval` seconds from now.
    bool isUpdateTime();

    // A null action is ignored.
    void AddProcessor(const Action& action) { m_eventProcessors.AddListener(action); }
    void RemoveProcessor(const Action& action) { m_eventProcessors.RemoveListener(action); }
    // Removes the listeners added at run time; the scene's own stay.
    void ClearProcessor() { m_eventProcessors.RemoveAllListeners(); }
    engine::SceneEvent<>& processors() { return m_eventProcessors; }

    // Adds a processor on game time to `argObject` with each action of `argActions` (none: no listener);
    // none for a none entity.
    static IntervalProcessor* CreateProcessor(engine::Entity* argObject, float argInterval,
                                              const std::vector<Action>* argActions);

protected:
    void Update() override;

private:
    float m_fInterval = 0.5f;
    bool m_bRealtime = false;
    engine::SceneEvent<> m_eventProcessors;
    float m_fNextUpdateTime = std::numeric_limits<float>::lowest();
};

}  // namespace Zendra

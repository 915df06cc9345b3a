/*
 * Update polls isUpdateTime, which both tests and advances the deadline, so a call from elsewhere
 * uses up that turn. The deadline starts at the lowest float, which makes the first Update fire at
 * once.
 */
#include "core/components/IntervalProcessor.h"

#include "engine/Time.h"

namespace Zendra {

float IntervalProcessor::currentTime() const {
    return m_bRealtime ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

bool IntervalProcessor::isUpdateTime() {
    const float now = currentTime();
    if (m_fNextUpdateTime > now) return false;
    // With an interval of 0.5, a check at 10.7 against a deadline of 10.5 passes and moves it to
    // 11.2.
    m_fNextUpdateTime = now + m_fInterval;
    return true;
}

void IntervalProcessor::Update() {
    if (isUpdateTime()) m_eventProcessors.Invoke();
}

IntervalProcessor* IntervalProcessor::CreateProcessor(engine::Entity* argObject, float argInterval,
                                                      const std::vector<Action>* argActions) {
    if (!argObject) return nullptr;
    auto* processor = argObject->AddComponent<IntervalProcessor>();
    processor->setInterval(argInterval);
    if (argActions)
        for (const Action& action : *argActions) processor->AddProcessor(action);
    return processor;
}

}  // namespace Zendra

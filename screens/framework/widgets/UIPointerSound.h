#pragma once
// A pointer relay with a sound per kind of event: each event is relayed, then its clip plays once on the
// audio source of the object. The source is kept quiet until a pointer plays it.
#include "engine/audio/AudioSource.h"
#include "screens/framework/widgets/UIPointerEvent.h"
#include "screens/framework/widgets/UISoundSource.h"

namespace Zendra {

class UIPointerSound : public UIPointerEvent {
public:
    void OnPointerDown(engine::PointerEventData& data) override {
        UIPointerEvent::OnPointerDown(data);
        m_audioSource.PlayOnce(*this, m_audioClipOnPointerDown);
    }
    void OnPointerUp(engine::PointerEventData& data) override {
        UIPointerEvent::OnPointerUp(data);
        m_audioSource.PlayOnce(*this, m_audioClipOnPointerUp);
    }
    void OnPointerEnter(engine::PointerEventData& data) override {
        UIPointerEvent::OnPointerEnter(data);
        m_audioSource.PlayOnce(*this, m_audioClipOnPointerEnter);
    }
    void OnPointerExit(engine::PointerEventData& data) override {
        UIPointerEvent::OnPointerExit(data);
        m_audioSource.PlayOnce(*this, m_audioClipOnPointerExit);
    }

    engine::AudioSource::Clip m_audioClipOnPointerDown;
    engine::AudioSource::Clip m_audioClipOnPointerUp;
    engine::AudioSource::Clip m_audioClipOnPointerEnter;
    engine::AudioSource::Clip m_audioClipOnPointerExit;

protected:
    void Awake() override {
        if (engine::AudioSource* source = m_audioSource.Get(*this)) source->Stop();
    }

private:
    UISoundSource m_audioSource;
};

}  // namespace Zendra

#pragma once
// Destroys (or only deactivates) its entity once a number of game-time seconds has passed since it was
// enabled; it acts once per enable, and a paused game holds it.
#include "engine/Component.h"

namespace Zendra {

class DestroyTimer : public engine::Component {
public:
    float m_fTime = 1.0f;
    // True: only deactivate the entity.
    bool m_bDisable = false;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float m_fDestroyTime = 0.0f;
};

}  // namespace Zendra

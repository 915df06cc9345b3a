#pragma once
// The short toast of a prize entry: a message shown on its own entity, started over by each new
// message and hidden after a few seconds of unscaled time or by the scene.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

namespace Zendra {

class PrizeNoti : public engine::Component {
public:
    // Scene data: the text that shows the message, and how long the toast stays (0: until hidden).
    engine::Ref<engine::Label> m_txtMessage;
    float m_fShowSeconds = 3.0f;

    const std::string& Message() const { return m_szMessage; }

    void Show(const std::string& message);
    void Hide();

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::string m_szMessage;
    double m_shownAt = 0;
};

}  // namespace Zendra

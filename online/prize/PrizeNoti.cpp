/*
 * Runs the toast by switching its entity off and on, so that OnEnable stamps the moment from which
 * Update counts down to hiding.
 */
#include "online/prize/PrizeNoti.h"

#include "engine/Entity.h"
#include "engine/Time.h"

namespace Zendra {

void PrizeNoti::Show(const std::string& message) {
    // A toast still showing would otherwise get no new OnEnable and keep its old start time.
    if (entity()->activeSelf()) entity()->SetActive(false);
    m_szMessage = message;
    if (m_txtMessage) m_txtMessage->setText(message);
    entity()->SetActive(true);
}

void PrizeNoti::Hide() {
    entity()->SetActive(false);
}

void PrizeNoti::OnEnable() {
    m_shownAt = engine::Time::unscaledTimeAsDouble();
}

void PrizeNoti::Update() {
    if (m_fShowSeconds > 0 && engine::Time::unscaledTimeAsDouble() - m_shownAt >= m_fShowSeconds) Hide();
}

}  // namespace Zendra

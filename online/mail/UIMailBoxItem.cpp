/*
 * Fills one mail row and runs its countdown. Initialize resets the row, copies what it needs from
 * the mail and hands it to the setters; SetExpireTime takes the first reading, and Update takes
 * further ones while seconds remain. UpdateRemainSec writes the label and slider when the whole
 * second changes and switches the row's entity off at zero. m_iRemainSec links them: it is both
 * the value last shown and the sign that a countdown runs.
 */
#include "online/mail/UIMailBoxItem.h"

#include <cstdint>
#include <string>

#include "core/components/EntityExtensions.h"
#include "core/numbers/IntExtensions.h"
#include "core/time/TimeManager.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/SceneEvent.h"
#include "online/mail/CloudMailBox.h"

namespace Zendra {

void UIMailBoxItem::Initialize(const IMailData* mail) {
    m_iMailID = 0;
    m_dateExpire = engine::DateTime::MaxValue();
    // INT_MAX stands for nothing shown yet, so the first reading differs from it and writes the
    // label.
    m_iRemainSec = INT_MAX;
    std::string title, body;
    engine::DateTime sendTime = engine::DateTime::MinValue();
    int hours = 0;
    std::vector<const IAttachment*> attachments;
    if (mail) {
        m_iMailID = mail->ID();
        m_dateExpire = mail->expireTime();
        title = mail->title();
        body = mail->body();
        sendTime = mail->sendTime();
        hours = mail->expireHours();
        attachments = mail->attachments();
    }
    if (engine::Label* text = m_txtTitle.get()) text->setText(title);
    if (engine::Label* text = m_txtBody.get()) text->setText(body);
    SetSendTime(sendTime);
    SetExpireTime(hours);
    SetAttachment(attachments);
}

void UIMailBoxItem::SetSendTime(const engine::DateTime& date) {
    if (engine::Label* text = m_txtSendTime.get()) text->setText(date.ToString());
}

void UIMailBoxItem::SetExpireTime(int hours) {
    if (m_dateExpire.Ticks() == engine::DateTime::MaxTicks) {
        // Zero keeps Update from counting a mail without expiry; returning before UpdateRemainSec
        // keeps that zero from switching the row off.
        m_iRemainSec = 0;
        EntityExtensions::SafeSetActive(m_objExpireTime.get(), false);
        return;
    }
    UpdateRemainSec();
    EntityExtensions::SafeSetActive(m_objExpireTime.get(), true);
    if (engine::Slider* slider = m_sliderExpireTime.get()) {
        // The value is set once more after the range, because UpdateRemainSec set it against the
        // previous range.
        slider->SetRange(0, static_cast<float>(hours) * TimeManager::SECONDS_PER_HOUR);
        slider->SetValueWithoutNotify(static_cast<float>(m_iRemainSec));
    }
}

void UIMailBoxItem::UpdateRemainSec() {
    // With 2.5 seconds left this gives 3; half a second past the expiry gives 0, and 1.5 seconds
    // past gives -1.
    const std::int64_t ticks = m_dateExpire.Ticks() - TimeManager::LocalNow().Ticks();
    const std::int64_t perSecond = engine::TimeSpan::TicksPerSecond;
    // Rounded up: a mail with half a second left still shows 1.
    std::int64_t seconds = ticks > 0 ? (ticks + perSecond - 1) / perSecond : -((-ticks) / perSecond);
    if (seconds > INT_MAX) seconds = INT_MAX;
    const int remain = static_cast<int>(seconds);
    if (remain != m_iRemainSec) {
        m_iRemainSec = remain;
        if (engine::Label* text = m_txtExpireTime.get())
            text->setText(IntExtensions::RemainSecondsToString(remain, nullptr));
        if (engine::Slider* slider = m_sliderExpireTime.get())
            slider->SetValueWithoutNotify(static_cast<float>(remain));
    }
    if (m_iRemainSec <= 0) entity()->SetActive(false);
}

void UIMailBoxItem::OnClickRecv() {
    CloudMailBox::RequestRecvMail(m_iMailID);
}

void UIMailBoxItem::Start() {
    if (engine::Button* button = m_btnRecv.get())
        button->onClick().AddListener(engine::SceneAction<>::Member(this, &UIMailBoxItem::OnClickRecv));
}

void UIMailBoxItem::Update() {
    if (m_iRemainSec > 0) UpdateRemainSec();
}

}  // namespace Zendra

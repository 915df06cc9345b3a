#pragma once
// One row of the mail popup: the mail's title, body and send time, a countdown to its expiry (with a
// slider over the expiry hours) and a receive button. A row whose countdown reaches 0 hides itself; a
// row without expiry never counts.
#include <climits>
#include <vector>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "online/mail/ServerMailData.h"

namespace Zendra {

class UIMailBoxItem : public engine::Component {
public:
    engine::Ref<engine::Label> m_txtTitle;
    engine::Ref<engine::Label> m_txtBody;
    engine::Ref<engine::Button> m_btnRecv;
    engine::Ref<engine::Label> m_txtSendTime;
    engine::Ref<engine::Label> m_txtExpireTime;
    engine::Ref<engine::Slider> m_sliderExpireTime;
    // Holds the countdown; hidden for a mail that never expires.
    engine::Ref<engine::Entity> m_objExpireTime;
    int m_iMailID = 0;
    engine::DateTime m_dateExpire = engine::DateTime::MaxValue();
    int m_iRemainSec = INT_MAX;

    bool isExistExpireTime() const { return m_objExpireTime && m_objExpireTime->activeSelf(); }
    int mailID() const { return m_iMailID; }
    int remainSeconds() const { return m_iRemainSec; }

    // Shows the mail; none shows an empty row.
    virtual void Initialize(const IMailData* mail);
    // The platform's default date-and-time text.
    virtual void SetSendTime(const engine::DateTime& date);
    virtual void SetExpireTime(int hours);
    // Empty: a subclass shows the attachments.
    virtual void SetAttachment(const std::vector<const IAttachment*>& attachments) { (void)attachments; }
    // Receives the row's mail; the new list then rebuilds the rows.
    virtual void OnClickRecv();

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateRemainSec();
};

}  // namespace Zendra

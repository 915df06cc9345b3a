#pragma once
// The prize event of the operator: the prize document downloaded once when the manager starts, the
// event notice with its picture at the first game start of a launch (or the winner form, for a listed
// winner), entries posted to the operator's form (one automatic entry every sixth game start, one per
// share up to ten a day) and counted per event version with a toast each, and the winner's answer.
//
// An entry is counted, toasted and charged against the share allowance only after its post answered
// with a 2xx status; the winner's answer is recorded only then too. Otherwise the failure is logged and
// the entry or the answer may be tried again. Name, phone number and e-mail address never reach a log.
// Main thread only; web requests are polled once per frame by the manager's routines.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/behaviours/StaticBehaviour.h"
#include "core/cloud/CloudObservableValue.h"
#include "core/events/EventEx.h"
#include "core/routines/SequenceHost.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "online/prize/PrizeInfo.h"
#include "online/prize/PrizeNoti.h"
#include "online/remote/PictureCache.h"
#include "online/remote/RemotePicture.h"

namespace Zendra {

class PrizeManager : public StaticBehaviour<PrizeManager> {
public:
    static constexpr const char* PRIZE_IMAGE_PATH = "PrizeImage";
    static constexpr const char* PRIZE_IMAGE_FILE = "PrizeEventTexture";
    // The sprite names the pictures are shown under.
    static constexpr const char* NOTICE_SPRITE = "PrizeEventNotice";
    static constexpr const char* WINNER_SPRITE = "PrizeEventWinner";
    static constexpr int EntryTryCount_Max = 5;
    static constexpr int EntryRemainCount_Share_Max = 10;
    static constexpr const char* PRIZE_EVENT_CLICKED = "PRIZE_EVENT_CLICKED";
    static constexpr const char* PRIZE_EVENT_NAME = "PRIZE_EVENT_NAME";
    static constexpr const char* PRIZE_EVENT_URL = "PRIZE_EVENT_URL";
    // Plain stored preferences.
    static constexpr const char* KEY_ENTRY_TRY_COUNT = "EntryTryCount";
    static constexpr const char* KEY_PRIZE_NOTICE = "PrizeNotice";
    static constexpr const char* KEY_ENTRY_REMAIN_SHARE = "EntryRemainCount_Share";
    // The longest texts the winner may type, in characters.
    static constexpr std::size_t MAX_NAME_LENGTH = 40;
    static constexpr std::size_t MAX_PHONE_LENGTH = 20;
    static constexpr std::size_t MAX_EMAIL_LENGTH = 100;

    static constexpr const char* ENTRY_TOAST = "{0} 이벤트에 응모되었습니다. 현재 응모횟수:{1}";
    static constexpr const char* ENTRY_TOAST_SHARE =
        "{0} 이벤트에 응모되었습니다. 현재 응모횟수:{1} 남은 공유 응모횟수:{2}";
    static constexpr const char* NOTICE_TITLE = "알림";
    static constexpr const char* NOTICE_AGREE = "약관에 동의해주세요.";
    static constexpr const char* NOTICE_FILL_ALL = "이름, 전화번호, 주소를 모두 입력해주세요.";
    static constexpr const char* NOTICE_NOT_SENT = "답변을 보내지 못했습니다. 잠시 후에 다시 시도해 주세요.";

    // The document and the selected item, for the process.
    static inline PrizeInfo s_info;
    static inline PrizeInfo::Item s_PrizeInfo;
    static inline std::string s_szLoadingConfigUrl;
    static inline EventEx::Type<std::string> onInitialize;

    // Cloud-backed counts: the version the entry count belongs to, the entries in it, the version whose
    // winner answer was recorded.
    static CloudStore::CloudObEncInt& EntryEventVersion();
    static CloudStore::CloudObEncInt& EntryCount();
    static CloudStore::CloudObEncInt& WinnerInputVersion();

    // The notice popup.
    engine::Ref<engine::Entity> NoticePopupObj;
    engine::Ref<engine::Image> ImgNotice;
    engine::Ref<engine::Label> NoticeTitleText;
    engine::Ref<engine::Label> NoticeMessageText;
    engine::Ref<engine::Label> NoticeExplanationText;
    engine::Ref<engine::Label> NoticeButtonText;
    // The winner popup.
    engine::Ref<engine::Entity> WinnerPopupObj;
    engine::Ref<engine::Image> ImgWinner;
    engine::Ref<engine::Label> WinnerTitleText;
    engine::Ref<engine::Label> WinnerMessageText;
    engine::Ref<engine::Label> WinnerExplanationText;
    engine::Ref<engine::InputField> NameInputField;
    engine::Ref<engine::InputField> PhoneNumberInputField;
    engine::Ref<engine::InputField> EmailInputField;
    engine::Ref<engine::Entity> AgreeCheckBox_Empty;
    engine::Ref<engine::Entity> AgreeCheckBox_OK;
    engine::Ref<engine::Button> ButtonLink_Agree;
    // The terms page that ButtonLink_Agree opens.
    std::string m_szAgreementLink;
    bool IsAgree = false;
    engine::Ref<Zendra::PrizeNoti> PrizeNoti;

    // Scene data: the chance of the notice on a later launch of the same day. Tests set the draw.
    float ShowNoticeRate = 1.0f;
    std::function<float()> m_randomValue;

    // The link of the prize document: the settings' address.
    static std::string CONFIG_URL();
    static void Initialize();
    void LoadConfig(const std::string& link);

    void RequestShowNotice();
    void RequestEntry(bool isShare);
    bool IsReady() const;
    bool IsReadyWinner() const;
    bool IsWinner() const;
    bool ShowWinner();

    void OnClickEvent();
    void OnClickNoticeClose();
    void NoticeOpen();
    void NoticeClose();
    void OnClickCheckBox_Agree();
    void OnClickConfirmWinner();
    void OnClickRejectWinner();
    void OnClickAgreementLink();
    void WinnerOpen();
    void WinnerClose();
    void SetCheckBox_Agree(bool isCheck);
    void RequestWinner(bool isReject);

    void ShowEntryNoti(bool fromShare);

    const std::vector<std::string>& winners() const { return m_Winners; }
    const std::shared_ptr<const RemotePicture>& eventTexture() const { return m_texEvent; }
    bool isPosting() const { return m_IsInProgress_GoogleForm; }
    bool isLoadingTexture() const { return m_IsInProgress_LoadTexture; }

    static PictureCache ImageCache();
    static std::string GetImageSavePath();
    static std::string GetImageSavePath(const std::string& name);

    // The input with each 16-bit character combined by exclusive or with the key's character at the same
    // index modulo the key's length; the input itself for an empty key.
    static std::u16string xorIt(const std::u16string& key, const std::u16string& input);
    // A typed text as it is posted: control characters removed, cut to `maxLength` characters.
    static std::string CleanTyped(const std::string& typed, std::size_t maxLength);

    // Back to a fresh process: no document, nothing downloading, no listeners (tests).
    static void ResetState();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCompleteLoadConfig();
    void ShowNotice();
    void OnImageLoaded_Notice();
    void OnImageLoaded_Winner();
    void LoadImageThen(void (PrizeManager::*onLoaded)());
    engine::Routine CoGetRequest(std::string link);
    engine::Routine CoShowNotice();
    engine::Routine CoLoadImage(std::string link, int imageVersion, void (PrizeManager::*onLoaded)());
    engine::Routine CoPost(std::string url, engine::WebRequest::Fields fields, bool isWinner, bool isShare,
                           bool isReject);
    engine::WebRequest::Fields EntryFields() const;
    engine::WebRequest::Fields WinnerFields(bool isReject) const;
    void StartPost(std::string url, engine::WebRequest::Fields fields, bool isWinner, bool isShare,
                   bool isReject);
    float RandomValue() const;

    std::vector<std::string> m_Winners;
    engine::Ref<SequenceHost> m_coConfig;
    engine::Ref<SequenceHost> m_coImage;
    engine::Ref<SequenceHost> m_coShowNotice;
    engine::Ref<SequenceHost> m_coForm;
    bool m_IsInProgress_GoogleForm = false;
    bool m_IsInProgress_LoadTexture = false;
    std::shared_ptr<const RemotePicture> m_texEvent;
    bool m_IsFirstRequestShowNotice = true;
    EventEx::On<std::string> m_onInitialize;
};

}  // namespace Zendra

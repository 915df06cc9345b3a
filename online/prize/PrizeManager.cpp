/*
 * Runs the prize event: loads its document, shows the notice and winner popups and posts the entry
 * and winner forms. Start raises onInitialize, LoadConfig fetches the document, and
 * OnCompleteLoadConfig leaves this product's item in s_PrizeInfo, which the popups and posts then
 * read. Document, picture and form each have one routine slot, with a progress flag or the loading
 * address guarding against overlap. Cloud-backed values remember the version last entered, its
 * entry count and the version a winner last answered, while PlayerPrefs holds the daily notice
 * mark and the entry counters.
 */
#include "online/prize/PrizeManager.h"

#include <utility>

#include "core/log/DebugEmpty.h"
#include "core/routines/SequenceHostExtension.h"
#include "core/time/TimeManager.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"
#include "engine/text/Utf8.h"
#include "game/defines/CommonUI.h"
#include "online/CloudManager.h"
#include "online/remote/RemoteContentSettings.h"
#include "online/remote/RemoteFetch.h"
#include "services/ILinkOpener.h"
#include "services/LogRedaction.h"
#include "shell/services/ServiceManager.h"

namespace Zendra {

namespace {

using CloudStore::CloudManager;
using CloudStore::CloudMergeRule;
using CloudStore::CloudObEncInt;
using engine::PlayerPrefs;

// The winner form asks the game's popup hub for its notices; without a listener nothing is shown.
void ShowGameNotice(const std::string& title, const std::string& message) {
    Moonfield::CommonUI::onShowNotice.Call(title, message, EventEx::On<>());
}

// A scene reference that is not set is skipped here and in the helpers below, so a popup may lack
// some of its parts.
void SetShown(const engine::Ref<engine::Entity>& entity, bool shown) {
    if (entity) entity->SetActive(shown);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (label) label->setText(text);
}

// Shows `picture` in `image` under the sprite name, or disables the image when there is none.
void ShowPicture(const engine::Ref<engine::Image>& image, const std::shared_ptr<const RemotePicture>& picture,
                 const char* sprite) {
    if (!image) return;
    if (!picture) {
        image->setEnabled(false);
        return;
    }
    // The picture is put under the sprite name first, so that the image finds it when it is given
    // that name.
    picture->ShowAs(sprite);
    image->setSprite(
        sprite, engine::Vector2(static_cast<float>(picture->width()), static_cast<float>(picture->height())));
    image->setEnabled(true);
}

// A field that is not set reads as an empty text, which the winner form treats as not filled in.
std::string TypedText(const engine::Ref<engine::InputField>& field, std::size_t maxLength) {
    return field ? PrizeManager::CleanTyped(field->text(), maxLength) : std::string();
}

}  // namespace

// Built on the first call, like the two below; Awake makes that call early for the reason given
// there.
CloudObEncInt& PrizeManager::EntryEventVersion() {
    static CloudObEncInt s_value("EntryEventVersion", CloudMergeRule::Latest, 0, -1);
    return s_value;
}

CloudObEncInt& PrizeManager::EntryCount() {
    static CloudObEncInt s_value("EntryCount", CloudMergeRule::Latest, 0, 0);
    return s_value;
}

CloudObEncInt& PrizeManager::WinnerInputVersion() {
    static CloudObEncInt s_value("WinnerInputVersion", CloudMergeRule::Latest, 0, -1);
    return s_value;
}

std::string PrizeManager::CONFIG_URL() {
    return RemoteContentSettings::Get().prizeDocumentUrl;
}

// Goes through the event instead of calling LoadConfig, so Awake must have added the handler
// before.
void PrizeManager::Initialize() {
    onInitialize.Call(CONFIG_URL());
}

void PrizeManager::Awake() {
    StaticBehaviour<PrizeManager>::Awake();
    // The cloud-backed counts exist before the player's data is loaded, so that the load reaches them.
    EntryEventVersion();
    EntryCount();
    WinnerInputVersion();
    SetShown(NoticePopupObj, false);
    SetShown(WinnerPopupObj, false);
    // Kept in a member so that OnDestroy can take off the very handler that was added.
    m_onInitialize = EventEx::On<std::string>(this, &PrizeManager::LoadConfig);
    onInitialize.Add(m_onInitialize);
}

void PrizeManager::Start() {
    Initialize();
}

void PrizeManager::OnDestroy() {
    onInitialize.Delete(m_onInitialize);
    StaticBehaviour<PrizeManager>::OnDestroy();
}

void PrizeManager::LoadConfig(const std::string& link) {
    // A second request for the address already loading is dropped, while another address replaces
    // the running load. An empty one passes on, so that the routine logs it.
    if (link == s_szLoadingConfigUrl && !link.empty()) return;
    s_szLoadingConfigUrl = link;
    SequenceHostExtension::SafeStopCo(this, m_coConfig, false);
    // Clearing the address when the routine ends lets the same document be loaded again later.
    SequenceHostExtension::SafeStartCo(this, m_coConfig, CoGetRequest(link),
                                       EventEx::On<>([] { s_szLoadingConfigUrl.clear(); }));
}

// The link is taken by value because the routine outlives the call that started it.
engine::Routine PrizeManager::CoGetRequest(std::string link) {
    if (link.empty()) {
        Debug::LogError("url is empty");
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = RemoteFetch::Get(link, RemoteFetch::Kind::Document);
    if (!request) co_return;
    while (!request->isDone()) co_yield nullptr;
    const std::string text = RemoteFetch::DocumentText(*request, link);
    // Ends without touching s_info, so a failed fetch leaves the document loaded before in place.
    // A text that cannot be parsed does replace it, with an empty document.
    if (text.empty()) co_return;
    std::string error;
    s_info = PrizeInfo::Parse(text, &error);
    if (!error.empty())
        Debug::LogErrorFormat("{0} is not a prize document, read as an empty one: {1}",
                              RemoteFetch::LastSegment(link), error);
    OnCompleteLoadConfig();
}

void PrizeManager::OnCompleteLoadConfig() {
    s_PrizeInfo = s_info.GetItem(engine::Application::productName());
    // GetItem puts the product name even on a default item, so this stops only for an empty
    // product name. A product without an entry goes on, and its enable flags, both false, keep the
    // event off.
    if (s_PrizeInfo.name.empty()) return;
    m_Winners = PrizeInfo::SplitWinners(s_PrizeInfo.Winners);
}

bool PrizeManager::IsReady() const {
    return CloudManager::isSignedIn() && !s_PrizeInfo.name.empty() && s_PrizeInfo.enable;
}

bool PrizeManager::IsReadyWinner() const {
    return CloudManager::isSignedIn() && !s_PrizeInfo.name.empty() && s_PrizeInfo.enable_Winner;
}

bool PrizeManager::IsWinner() const {
    const std::string id = CloudManager::playerId();
    // Needed because an empty winner text splits into one empty id, which would otherwise match a
    // player without an id.
    if (id.empty()) return false;
    for (const std::string& winner : m_Winners)
        if (winner == id) return true;
    return false;
}

float PrizeManager::RandomValue() const {
    // m_randomValue, when set, replaces the engine's random number, which makes the draw in
    // CoShowNotice predictable.
    return m_randomValue ? m_randomValue() : engine::Random::value();
}

void PrizeManager::RequestShowNotice() {
    if (!m_IsFirstRequestShowNotice) return;
    // Cleared before the routine starts, so further requests do nothing, even while the first is
    // still waiting.
    m_IsFirstRequestShowNotice = false;
    SequenceHostExtension::SafeStartCo(this, m_coShowNotice, CoShowNotice());
}

engine::Routine PrizeManager::CoShowNotice() {
    if (!IsReady()) {
        // Gives the sign-in and the document three seconds to arrive. The full time is waited even
        // if both are there sooner, and readiness is then tested again below.
        const double end = engine::Time::timeAsDouble() + 3.0;
        co_yield nullptr;
        while (engine::Time::timeAsDouble() < end) co_yield nullptr;
    }
    // The winner popup goes first; once its picture starts loading, the notice is left out.
    if (ShowWinner()) co_return;
    if (!IsReady()) co_return;
    const int day = TimeManager::Now().Day();
    // On a day already marked, the notice is left to chance: with a ShowNoticeRate of 0.3, a draw
    // of 0.2 shows it and 0.5 does not. On a new day it goes ahead without a draw, and the share
    // entries are filled up again. A missing mark reads as 0, which is no day's number, so the
    // first run counts as a new day.
    if (PlayerPrefs::GetInt(KEY_PRIZE_NOTICE, 0) == day) {
        if (!(RandomValue() <= ShowNoticeRate)) co_return;
    } else {
        PlayerPrefs::SetInt(KEY_PRIZE_NOTICE, day);
        PlayerPrefs::SetInt(KEY_ENTRY_REMAIN_SHARE, EntryRemainCount_Share_Max);
    }
    ShowNotice();
}

void PrizeManager::ShowNotice() {
    if (!IsReady() || m_IsInProgress_LoadTexture) return;
    LoadImageThen(&PrizeManager::OnImageLoaded_Notice);
}

// Both popups load through here and share one picture and one flag, which is why ShowNotice and
// ShowWinner back off while the flag is set.
void PrizeManager::LoadImageThen(void (PrizeManager::*onLoaded)()) {
    // Set before the start, since a cached picture can end the routine without waiting; set
    // afterwards, the flag could stay on for good.
    m_IsInProgress_LoadTexture = true;
    SequenceHostExtension::SafeStopCo(this, m_coImage, false);
    SequenceHostExtension::SafeStartCo(this, m_coImage,
                                       CoLoadImage(s_PrizeInfo.imageUrl, s_PrizeInfo.imageVersion, onLoaded),
                                       EventEx::On<>([this] { m_IsInProgress_LoadTexture = false; }));
}

PictureCache PrizeManager::ImageCache() {
    return PictureCache(PRIZE_IMAGE_PATH, "Prize");
}

std::string PrizeManager::GetImageSavePath() {
    return ImageCache().folderPath().string();
}

std::string PrizeManager::GetImageSavePath(const std::string& name) {
    return ImageCache().filePath(name).string();
}

// Calls onLoaded once there is a picture, from the cache or from the network; on failure it is not
// called and the popup stays closed.
engine::Routine PrizeManager::CoLoadImage(std::string link, int imageVersion,
                                          void (PrizeManager::*onLoaded)()) {
    m_texEvent = nullptr;
    if (link.empty()) {
        Debug::LogError("url is empty");
        co_return;
    }
    const PictureCache cache = ImageCache();
    // The cache is asked for this exact imageVersion, so a raised version in the document leads to
    // a new download.
    m_texEvent = cache.Load(PRIZE_IMAGE_FILE, imageVersion);
    if (m_texEvent) {
        (this->*onLoaded)();
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = RemoteFetch::Get(link, RemoteFetch::Kind::Picture);
    if (!request) co_return;
    while (!request->isDone()) co_yield nullptr;
    std::string error;
    std::shared_ptr<const RemotePicture> picture;
    if (RemoteFetch::Succeeded(*request))
        picture = RemotePicture::Decode(request->data(), &error);
    else
        error = RemoteFetch::Failure(*request);
    if (!picture) {
        Debug::LogErrorFormat("Prize.CoLoadImage({0}) is failed! - {1}", services::LinkForLog(link), error);
        co_return;
    }
    // Saved before the move, which leaves `picture` empty.
    cache.Save(PRIZE_IMAGE_FILE, imageVersion, *picture);
    m_texEvent = std::move(picture);
    (this->*onLoaded)();
}

void PrizeManager::OnImageLoaded_Notice() {
    ShowPicture(ImgNotice, m_texEvent, NOTICE_SPRITE);
    NoticeOpen();
    SetText(NoticeTitleText, s_PrizeInfo.eventPopupTitle);
    SetText(NoticeMessageText, s_PrizeInfo.eventMessage);
    SetText(NoticeExplanationText, s_PrizeInfo.eventExplanation);
    SetText(NoticeButtonText, s_PrizeInfo.eventButtonText);
}

// Enters the player either for a share, limited by the share entries left, or automatically after
// enough calls. Nothing happens while another post runs or the event is not ready.
void PrizeManager::RequestEntry(bool isShare) {
    if (!CloudManager::isSignedIn() || m_IsInProgress_GoogleForm || !IsReady()) return;
    if (isShare) {
        // The count is tested here but charged in CoPost once the post succeeded. As posts do not
        // overlap, one remaining entry cannot be spent twice.
        if (PlayerPrefs::GetInt(KEY_ENTRY_REMAIN_SHARE, EntryRemainCount_Share_Max) < 1) return;
        StartPost(s_PrizeInfo.urlGoogleForm, EntryFields(), false, true, false);
        return;
    }
    const int tries = PlayerPrefs::GetInt(KEY_ENTRY_TRY_COUNT, 0);
    // If EntryTryCount_Max were 3, the calls finding 0, 1 and 2 would raise the counter to 3, and
    // the fourth would set it back to 0 and post.
    if (tries < EntryTryCount_Max) {
        PlayerPrefs::SetInt(KEY_ENTRY_TRY_COUNT, tries + 1);
        return;
    }
    PlayerPrefs::SetInt(KEY_ENTRY_TRY_COUNT, 0);
    StartPost(s_PrizeInfo.urlGoogleForm, EntryFields(), false, false, false);
}

// Each pair is a form field's name, taken from the document, and the value sent under it; the
// nickname goes out empty.
engine::WebRequest::Fields PrizeManager::EntryFields() const {
    const PrizeInfo::Item& item = s_PrizeInfo;
    return {{item.urlUserNumber, CloudManager::playerId()},
            {item.urlNickName, ""},
            {item.urlProductName, engine::Application::productName()},
            {item.urlBuildVersion, engine::Application::version()},
            {item.urlPrizeVersion, std::to_string(item.version)}};
}

engine::WebRequest::Fields PrizeManager::WinnerFields(bool isReject) const {
    const PrizeInfo::Item& item = s_PrizeInfo;
    engine::WebRequest::Fields fields{{item.urlUserNumber_Winner, CloudManager::playerId()},
                                      {item.urlNickName_Winner, ""},
                                      {item.urlProductName_Winner, engine::Application::productName()},
                                      {item.urlBuildVersion_Winner, engine::Application::version()},
                                      {item.urlPrizeVersion_Winner, std::to_string(item.version)}};
    // Both answers send the same set of fields: a decline leaves the personal ones empty and marks
    // the rejection with "Y", while an acceptance sends the typed texts and leaves the rejection
    // empty.
    if (isReject) {
        fields.insert(fields.end(), {{item.urlName_Winner, ""},
                                     {item.urlPhoneNumber_Winner, ""},
                                     {item.urlEmailAddress_Winner, ""},
                                     {item.urlRejection_Winner, "Y"}});
    } else {
        fields.insert(fields.end(),
                      {{item.urlName_Winner, TypedText(NameInputField, MAX_NAME_LENGTH)},
                       {item.urlPhoneNumber_Winner, TypedText(PhoneNumberInputField, MAX_PHONE_LENGTH)},
                       {item.urlEmailAddress_Winner, TypedText(EmailInputField, MAX_EMAIL_LENGTH)},
                       {item.urlRejection_Winner, ""}});
    }
    return fields;
}

// Starts the one form post that may run at a time. RequestEntry and RequestWinner test the flag
// first, so the stop below does not cut off a post still under way.
void PrizeManager::StartPost(std::string url, engine::WebRequest::Fields fields, bool isWinner, bool isShare,
                             bool isReject) {
    m_IsInProgress_GoogleForm = true;
    SequenceHostExtension::SafeStopCo(this, m_coForm, false);
    SequenceHostExtension::SafeStartCo(this, m_coForm,
                                       CoPost(std::move(url), std::move(fields), isWinner, isShare, isReject),
                                       EventEx::On<>([this] { m_IsInProgress_GoogleForm = false; }));
}

// Sends the form and then books the result, so a failed post costs the player neither a share
// entry nor the chance to answer as a winner. Address and fields are held by value for as long as
// the routine runs.
engine::Routine PrizeManager::CoPost(std::string url, engine::WebRequest::Fields fields, bool isWinner,
                                     bool isShare, bool isReject) {
    std::shared_ptr<engine::WebRequest> request = RemoteFetch::PostForm(url, fields);
    fields.clear();  // the winner's typed texts are not kept longer than the post needs them
    if (request)
        while (!request->isDone()) co_yield nullptr;
    // No request at all, for a refused address, counts as a failed post.
    const bool answered = request && RemoteFetch::Succeeded(*request);
    if (!answered)
        Debug::LogWarningFormat("PrizeManager: the {0} post to {1} was not taken: {2}",
                                std::string(isWinner ? "winner" : "entry"), RemoteFetch::LastSegment(url),
                                request ? RemoteFetch::Failure(*request) : std::string("address refused"));
    if (isWinner) {
        if (answered) {
            // From here on ShowWinner and RequestWinner do nothing for this version, after a
            // decline as much as after an answer. A failed post leaves the value as it was, so the
            // winner can be asked again.
            WinnerInputVersion().SetValue(s_PrizeInfo.version);
            Debug::LogFormat("PrizeManager: the winner's {0} was recorded for version {1}",
                             std::string(isReject ? "decline" : "answer"), s_PrizeInfo.version);
        } else {
            ShowGameNotice(NOTICE_TITLE, NOTICE_NOT_SENT);
        }
        co_return;
    }
    if (!answered) {
        // The automatic entry is due again at the next game start; a share entry was not charged.
        if (!isShare) PlayerPrefs::SetInt(KEY_ENTRY_TRY_COUNT, EntryTryCount_Max);
        co_return;
    }
    // Charged before ShowEntryNoti, which reads the remaining share entries for its message.
    if (isShare)
        PlayerPrefs::SetInt(KEY_ENTRY_REMAIN_SHARE,
                            PlayerPrefs::GetInt(KEY_ENTRY_REMAIN_SHARE, EntryRemainCount_Share_Max) - 1);
    ShowEntryNoti(isShare);
}

void PrizeManager::ShowEntryNoti(bool fromShare) {
    const int version = s_PrizeInfo.version;
    // The count belongs to one version of the event: with version 4 and 7 entries stored, an entry
    // for version 5 sets the count to 0 and then to 1.
    if (EntryEventVersion().value() != version) {
        EntryEventVersion().SetValue(version);
        EntryCount().SetValue(0);
    }
    EntryCount().SetValue(EntryCount().value() + 1);
    const std::string message =
        fromShare
            ? engine::FormatArgs(ENTRY_TOAST_SHARE, s_PrizeInfo.eventName, EntryCount().value(),
                                 PlayerPrefs::GetInt(KEY_ENTRY_REMAIN_SHARE, EntryRemainCount_Share_Max))
            : engine::FormatArgs(ENTRY_TOAST, s_PrizeInfo.eventName, EntryCount().value());
    if (PrizeNoti) PrizeNoti->Show(message);
}

void PrizeManager::OnClickEvent() {
    services::ILinkOpener::DefaultInstance()->Open(s_PrizeInfo.eventUrl);
    ServiceManager::Analytics::LogEvent(
        PRIZE_EVENT_CLICKED, {{PRIZE_EVENT_NAME, s_PrizeInfo.name}, {PRIZE_EVENT_URL, s_PrizeInfo.eventUrl}});
}

void PrizeManager::OnClickNoticeClose() {
    NoticeClose();
}

void PrizeManager::NoticeOpen() {
    SetShown(NoticePopupObj, true);
}

void PrizeManager::NoticeClose() {
    SetShown(NoticePopupObj, false);
}

// True means that the picture has started loading, not that the popup is open. A version already
// answered, or a picture already loading, gives false.
bool PrizeManager::ShowWinner() {
    if (!IsReadyWinner() || !IsWinner() || WinnerInputVersion().value() == s_PrizeInfo.version ||
        m_IsInProgress_LoadTexture)
        return false;
    LoadImageThen(&PrizeManager::OnImageLoaded_Winner);
    return true;
}

void PrizeManager::OnImageLoaded_Winner() {
    ShowPicture(ImgWinner, m_texEvent, WINNER_SPRITE);
    WinnerOpen();
    SetText(WinnerTitleText, s_PrizeInfo.winnerPopupTitle);
    SetText(WinnerMessageText, s_PrizeInfo.winnerMessage);
    SetText(WinnerExplanationText, s_PrizeInfo.winnerExplanation);
    // Copied, so the link stays the one belonging to the texts shown, even if another document is
    // loaded while the popup is open.
    m_szAgreementLink = s_PrizeInfo.urlAgreementLink;
    // Consent is taken back each time the popup opens, so an earlier tick does not carry over.
    IsAgree = false;
    SetCheckBox_Agree(false);
}

void PrizeManager::OnClickCheckBox_Agree() {
    IsAgree = !IsAgree;
    SetCheckBox_Agree(IsAgree);
}

void PrizeManager::SetCheckBox_Agree(bool isCheck) {
    SetShown(AgreeCheckBox_OK, isCheck);
    SetShown(AgreeCheckBox_Empty, !isCheck);
}

void PrizeManager::OnClickConfirmWinner() {
    if (!IsAgree) {
        ShowGameNotice(NOTICE_TITLE, NOTICE_AGREE);
        return;
    }
    // Tested after the same cleaning that WinnerFields applies, so a text made up of control
    // characters counts as missing.
    if (TypedText(PhoneNumberInputField, MAX_PHONE_LENGTH).empty() ||
        TypedText(EmailInputField, MAX_EMAIL_LENGTH).empty() ||
        TypedText(NameInputField, MAX_NAME_LENGTH).empty()) {
        ShowGameNotice(NOTICE_TITLE, NOTICE_FILL_ALL);
        return;
    }
    // The typed texts are read within this call, so the popup can close without waiting for the
    // post; a failure is reported later by a notice.
    RequestWinner(false);
    WinnerClose();
}

void PrizeManager::OnClickRejectWinner() {
    RequestWinner(true);
    WinnerClose();
}

void PrizeManager::OnClickAgreementLink() {
    if (!m_szAgreementLink.empty()) services::ILinkOpener::DefaultInstance()->Open(m_szAgreementLink);
}

void PrizeManager::WinnerOpen() {
    SetShown(WinnerPopupObj, true);
}

void PrizeManager::WinnerClose() {
    SetShown(WinnerPopupObj, false);
}

// Takes one recorded answer per event version; the version test holds here too, besides the one
// made before the popup is shown.
void PrizeManager::RequestWinner(bool isReject) {
    if (!CloudManager::isSignedIn() || m_IsInProgress_GoogleForm || !IsReadyWinner() ||
        WinnerInputVersion().value() == s_PrizeInfo.version)
        return;
    StartPost(s_PrizeInfo.urlGoogleForm_Winner, WinnerFields(isReject), true, false, isReject);
}

std::u16string PrizeManager::xorIt(const std::u16string& key, const std::u16string& input) {
    // Without this, the remainder below would divide by zero. The key repeats over a longer input,
    // and applying the same key a second time gives the input back.
    if (key.empty()) return input;
    std::u16string output(input.size(), u'\0');
    for (std::size_t i = 0; i < input.size(); ++i)
        output[i] = static_cast<char16_t>(input[i] ^ key[i % key.size()]);
    return output;
}

// Limits a typed text by characters, not bytes, and drops control characters without counting
// them: "a\tbcd" with a limit of 3 gives "abc".
std::string PrizeManager::CleanTyped(const std::string& typed, std::size_t maxLength) {
    const std::string text =
        engine::Utf8::Decode(std::span(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size()));
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size() && characters < maxLength;) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of a UTF-8 character: 0x41 gives 1, 0xC3 gives 2, 0xED
        // gives 3 and 0xF0 gives 4. Stepping by whole characters keeps the limit from cutting one
        // in half.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string character = text.substr(i, length);
        i += length;
        // Besides the ASCII controls and 0x7F this catches U+0080 to U+009F, which UTF-8 writes as
        // 0xC2 followed by a byte below 0xA0.
        const bool control =
            lead < 0x20 || lead == 0x7f ||
            (lead == 0xC2 && character.size() == 2 && static_cast<unsigned char>(character[1]) < 0xA0);
        if (control) continue;
        out += character;
        ++characters;
    }
    return out;
}

// Resets the static state, which outlives a single manager. All listeners go too, so a manager has
// to pass through Awake afterwards to hear Initialize.
void PrizeManager::ResetState() {
    s_info = PrizeInfo{};
    s_PrizeInfo = PrizeInfo::Item{};
    s_szLoadingConfigUrl.clear();
    onInitialize.DeleteAll();
}

}  // namespace Zendra

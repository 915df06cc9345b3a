/*
 * Downloads the list of apps, picks the one this app promotes and shows its picture in a popup.
 * The path runs from Start through the static onInitialize event to ShowCrossPromotion(address),
 * then LoadConfig and CoGetRequest, which fill the shared s_info; after that ShowCrossPromotion()
 * starts CoLoadImage, and OnImageLoaded opens the popup. The two static loading strings mark work
 * in progress and are cleared when the routines complete. CoLoadImage also serves the banner
 * button, which waits for onLoadedList.
 */
#include "online/crosspromo/CrossPromotion.h"

#include <utility>

#include "core/log/DebugEmpty.h"
#include "core/routines/SequenceHostExtension.h"
#include "core/time/TimeManager.h"
#include "engine/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "online/remote/RemoteContentSettings.h"
#include "online/remote/RemoteFetch.h"
#include "services/ILinkOpener.h"
#include "services/LogRedaction.h"
#include "shell/services/ServiceManager.h"

namespace Zendra {

std::string CrossPromotion::CONFIG_URL() {
    return RemoteContentSettings::Get().crossPromotionUrl;
}

void CrossPromotion::Initialize() {
    // Goes through the event because this method is static: the instance that subscribed in Awake
    // does the loading, and without a subscriber nothing is loaded.
    onInitialize.Call(CONFIG_URL());
}

PictureCache CrossPromotion::ImageCache() {
    return PictureCache(CROSS_IMAGE_PATH, "CrossPromotion");
}

std::string CrossPromotion::GetSavedImageFileName(const CrossPromotionInfo::Item& item, ImageKind kind) {
    // The kind is part of the name so that the two pictures of one entry do not overwrite each
    // other: "Puzzle" gives "Puzzle_Standard" and "Puzzle_Banner".
    return item.name + (kind == ImageKind::Standard ? "_Standard" : "_Banner");
}

std::string CrossPromotion::SpriteName(ImageKind kind) {
    return kind == ImageKind::Standard ? "CrossPromotionStandard" : "CrossPromotionBanner";
}

void CrossPromotion::LogClickCross(const CrossPromotionInfo::Item& item) {
    ServiceManager::Analytics::LogEvent(
        EventClickCross, {{ParameterCrossName, item.name}, {ParameterCrossUrl, item.urlGooglePlay}});
}

void CrossPromotion::Awake() {
    StaticBehaviour<CrossPromotion>::Awake();
    if (m_objPopup) m_objPopup->SetActive(false);
    m_onInitialize =
        EventEx::On<std::string>([this](const std::string& address) { ShowCrossPromotion(address); });
    // Has to happen before Start, whose Initialize call reaches this object through the event. The
    // handler wraps a lambda, so it is kept in m_onInitialize for OnDestroy to remove the same
    // one.
    onInitialize.Add(m_onInitialize);
}

void CrossPromotion::Start() {
    Initialize();
}

void CrossPromotion::OnDestroy() {
    onInitialize.Delete(m_onInitialize);
    StaticBehaviour<CrossPromotion>::OnDestroy();
}

int CrossPromotion::CrossPromotionDay() const {
    // 0 means that no day is stored; days of the month begin at 1, so the first run counts as a
    // new day.
    return engine::PlayerPrefs::GetInt(PlayerPrefKey_CrossPromotion, 0);
}

void CrossPromotion::SetCrossPromotionDay(int day) {
    engine::PlayerPrefs::SetInt(PlayerPrefKey_CrossPromotion, day);
}

void CrossPromotion::ShowCrossPromotion(const std::string& address) {
    const int day = TimeManager::Now().Day();
    if (CrossPromotionDay() != day) {
        // Stored before the download and whatever comes of it, so the next start on this day goes
        // on to the draw.
        SetCrossPromotionDay(day);
        LoadConfig(address, [this] { ShowCrossPromotion(); });
        return;
    }
    // With a ShowRate of 0.2 a draw of 0.15 shows the popup and 0.5 does not. The list is
    // requested in both cases, because the banner button depends on it too.
    const float draw = m_randomValue ? m_randomValue() : engine::Random::value();
    if (draw <= ShowRate)
        LoadConfig(address, [this] { ShowCrossPromotion(); });
    else
        LoadConfig(address, nullptr);
}

void CrossPromotion::LoadConfig(const std::string& address, std::function<void()> onLoaded) {
    // A second request for the address being loaded is dropped together with its onLoaded. An
    // empty address passes this test and ends in CoGetRequest with a logged error.
    if (!s_szLoadingConfigUrl.empty() && address == s_szLoadingConfigUrl) return;
    s_szLoadingConfigUrl = address;
    SequenceHostExtension::SafeStopCo(this, m_coConfig, false);
    SequenceHostExtension::SafeStartCo(this, m_coConfig, CoGetRequest(address, std::move(onLoaded)),
                                       EventEx::On<>([] { s_szLoadingConfigUrl.clear(); }));
}

// Takes its arguments by value because the routine goes on after its caller has returned. When no
// text arrives it leaves early: s_info keeps the previous list, and neither onLoadedList nor
// onLoaded is called.
engine::Routine CrossPromotion::CoGetRequest(std::string address, std::function<void()> onLoaded) {
    if (address.empty()) {
        Debug::LogError("url is empty");
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = RemoteFetch::Get(address, RemoteFetch::Kind::Document);
    if (!request) co_return;
    while (!request->isDone()) co_yield nullptr;
    const std::string text = RemoteFetch::DocumentText(*request, address);
    if (text.empty()) co_return;
    std::string error;
    // Text that is not a list leaves s_info empty, and the steps below still run:
    // ShowCrossPromotion then finds no target and stops.
    s_info = CrossPromotionInfo::Parse(text, &error);
    if (!error.empty())
        Debug::LogErrorFormat("{0} is not an app list, read as an empty one: {1}",
                              RemoteFetch::LastSegment(address), error);
    onLoadedList.Call();
    if (onLoaded) onLoaded();
}

void CrossPromotion::ShowCrossPromotion() {
    const CrossPromotionInfo::Item own = s_info.GetItem(engine::Application::productName());
    const std::string target = own.targetProductName();
    // An app that the list lacks gets an entry with an empty target, so there is nothing to show.
    // The second test ignores a repeat while the same target's picture is loading.
    if (target.empty() || target == s_szLoadingCrossName) return;
    s_szLoadingCrossName = target;
    m_currentCrossItem = s_info.GetItem(target);
    m_szReferrerUrl =
        CrossPromotionInfo::GenerateReferrerUrl(m_currentCrossItem.urlGooglePlay, m_szCampaignSource,
                                                m_szCampaignMedium, engine::Application::identifier());
    if (m_txtCrossGame) m_txtCrossGame->setText(m_currentCrossItem.name);
    if (m_btnCrossLink) {
        // Without this, each showing would add one more listener and a single tap would open the
        // store page several times.
        m_btnCrossLink->onClick().RemoveAllListeners();
        m_btnCrossLink->onClick().AddListener([this] { OnClickCrossLink(); });
    }
    SequenceHostExtension::SafeStopCo(this, m_coImage, false);
    SequenceHostExtension::SafeStartCo(
        this, m_coImage,
        CoLoadImage(m_currentCrossItem, ImageKind::Standard, [this](ImageKind kind) { OnImageLoaded(kind); }),
        EventEx::On<>([] { s_szLoadingCrossName.clear(); }));
}

engine::Routine CrossPromotion::CoLoadImage(CrossPromotionInfo::Item item, ImageKind kind,
                                            std::function<void(ImageKind)> onLoaded) {
    // Empties the slot first, so that the GetTexture test below means a cache hit and not a
    // picture left from an earlier load.
    SetTexture(kind, nullptr);
    const std::string address = kind == ImageKind::Standard ? item.imageUrl : item.imageUrlBanner;
    if (address.empty()) {
        Debug::LogError("url is empty");
        co_return;
    }
    const PictureCache cache = ImageCache();
    const std::string fileName = GetSavedImageFileName(item, kind);
    // The entry name comes from downloaded data and becomes part of a file name. An entry whose
    // name is not plain can still be shown, but its picture is downloaded on each load.
    const bool cacheable = PictureCache::IsPlainName(item.name) && PictureCache::IsPlainName(fileName);
    if (cacheable) SetTexture(kind, cache.Load(fileName, item.version));
    if (GetTexture(kind)) {
        if (onLoaded) onLoaded(kind);
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = RemoteFetch::Get(address, RemoteFetch::Kind::Picture);
    if (!request) co_return;
    while (!request->isDone()) co_yield nullptr;
    std::string error;
    std::shared_ptr<const RemotePicture> picture;
    if (RemoteFetch::Succeeded(*request))
        picture = RemotePicture::Decode(request->data(), &error);
    else
        error = RemoteFetch::Failure(*request);
    // Leaves without calling onLoaded, so the popup or banner that waits for the picture is not
    // activated.
    if (!picture) {
        Debug::LogErrorFormat("CrossPromotion.CoLoadImage({0}) is failed! - {1}",
                              services::LinkForLog(address), error);
        co_return;
    }
    // Has to precede the move below, which leaves `picture` empty.
    if (cacheable) cache.Save(fileName, item.version, *picture);
    SetTexture(kind, std::move(picture));
    if (onLoaded) onLoaded(kind);
}

void CrossPromotion::OnImageLoaded(ImageKind kind) {
    if (ImgCrossGame) {
        if (const auto texture = GetTexture(kind)) {
            // The name is fixed for each kind, so setSprite has to be given the same one.
            texture->ShowAs(SpriteName(kind));
            ImgCrossGame->setSprite(SpriteName(kind), engine::Vector2(static_cast<float>(texture->width()),
                                                                      static_cast<float>(texture->height())));
            ImgCrossGame->setEnabled(true);
        } else {
            ImgCrossGame->setEnabled(false);
        }
    }
    if (m_objPopup) m_objPopup->SetActive(true);
    onOpenedCrossPromotion.Call();
}

std::shared_ptr<const RemotePicture> CrossPromotion::GetTexture(ImageKind kind) const {
    if (kind == ImageKind::Standard) return m_texCrossItem;
    if (kind == ImageKind::Banner) return m_texCrossItem_Banner;
    return nullptr;
}

void CrossPromotion::SetTexture(ImageKind kind, std::shared_ptr<const RemotePicture> texture) {
    if (kind == ImageKind::Standard) m_texCrossItem = std::move(texture);
    if (kind == ImageKind::Banner) m_texCrossItem_Banner = std::move(texture);
}

void CrossPromotion::OnClickClose() {
    if (m_objPopup) m_objPopup->SetActive(false);
}

void CrossPromotion::OnClickCrossLink() {
    services::ILinkOpener::DefaultInstance()->Open(m_szReferrerUrl);
    // The log gets the entry's plain store address, without the referrer that the opened link
    // carries.
    LogClickCross(m_currentCrossItem);
}

// Clears the state shared by all instances. A live instance loses its subscription too and no
// longer answers Initialize, since it subscribes in Awake alone.
void CrossPromotion::ResetState() {
    s_szLoadingConfigUrl.clear();
    s_szLoadingCrossName.clear();
    s_info = CrossPromotionInfo{};
    onInitialize.DeleteAll();
    onOpenedCrossPromotion.DeleteAll();
    onLoadedList.DeleteAll();
}

}  // namespace Zendra

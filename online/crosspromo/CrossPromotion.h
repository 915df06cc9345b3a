#pragma once
// The maker's other apps advertised inside this one: the operator's list downloaded when the scene
// starts, and a popup for the app this one promotes, on the first start of a UTC day of the month and on
// later starts by chance. Its button opens the target's store page, with a referrer, through the link
// opener and logs the click. Pictures are proven decodable, cached by entry name and kind and refreshed
// by the entry's version.
#include <functional>
#include <memory>
#include <string>

#include "core/behaviours/StaticBehaviour.h"
#include "core/events/EventEx.h"
#include "core/routines/SequenceHost.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/crosspromo/CrossPromotionInfo.h"
#include "online/remote/PictureCache.h"
#include "online/remote/RemotePicture.h"

namespace Zendra {

class CrossPromotion : public StaticBehaviour<CrossPromotion> {
public:
    enum class ImageKind { Standard = 0, Banner = 1 };

    static constexpr const char* CROSS_IMAGE_PATH = "CrossImage";
    static constexpr const char* PlayerPrefKey_CrossPromotion = "CrossPromotion";
    static constexpr const char* EventClickCross = "CROSS_PROMOTION_CLICKED";
    static constexpr const char* ParameterCrossName = "CROSS_PROMOTION_NAME";
    static constexpr const char* ParameterCrossUrl = "CROSS_PROMOTION_URL";

    static inline EventEx::Type<std::string> onInitialize;
    static inline EventEx::Type<> onOpenedCrossPromotion;
    static inline std::string s_szLoadingConfigUrl;
    static inline std::string s_szLoadingCrossName;
    static inline CrossPromotionInfo s_info;

    engine::Ref<engine::Entity> m_objPopup;
    engine::Ref<engine::Label> m_txtCrossGame;
    engine::Ref<engine::Image> ImgCrossGame;
    engine::Ref<engine::Button> m_btnCrossLink;
    std::string m_szCampaignSource = "CrossPromotion";
    std::string m_szCampaignMedium = "popup";
    float ShowRate = 0;
    // Tests set the draw; the shared random source otherwise.
    std::function<float()> m_randomValue;

    static std::string CONFIG_URL();
    static const CrossPromotionInfo& info() { return s_info; }
    static bool isLoading() { return !s_szLoadingConfigUrl.empty() || !s_szLoadingCrossName.empty(); }
    static void Initialize();
    static PictureCache ImageCache();
    static std::string GetSavedImageFileName(const CrossPromotionInfo::Item& item, ImageKind kind);
    static void LogClickCross(const CrossPromotionInfo::Item& item);
    static std::string SpriteName(ImageKind kind);

    int CrossPromotionDay() const;
    void SetCrossPromotionDay(int day);
    void ShowCrossPromotion(const std::string& address);
    void LoadConfig(const std::string& address, std::function<void()> onLoaded);
    void ShowCrossPromotion();
    // Loads the entry's picture of the kind (cache first) and calls `onLoaded` with the kind on success.
    engine::Routine CoLoadImage(CrossPromotionInfo::Item item, ImageKind kind,
                                std::function<void(ImageKind)> onLoaded);
    void OnImageLoaded(ImageKind kind);
    std::shared_ptr<const RemotePicture> GetTexture(ImageKind kind) const;
    void SetTexture(ImageKind kind, std::shared_ptr<const RemotePicture> texture);
    void OnClickClose();
    void OnClickCrossLink();

    const CrossPromotionInfo::Item& currentCrossItem() const { return m_currentCrossItem; }
    const std::string& referrerUrl() const { return m_szReferrerUrl; }

    static void ResetState();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CoGetRequest(std::string address, std::function<void()> onLoaded);

    CrossPromotionInfo::Item m_currentCrossItem;
    std::shared_ptr<const RemotePicture> m_texCrossItem;
    std::shared_ptr<const RemotePicture> m_texCrossItem_Banner;
    engine::Ref<SequenceHost> m_coConfig;
    engine::Ref<SequenceHost> m_coImage;
    std::string m_szReferrerUrl;
    EventEx::On<std::string> m_onInitialize;
};

}  // namespace Zendra

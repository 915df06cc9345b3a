#pragma once
// Redeems the coupon codes the player types: refuses an empty code, one typed before the player's data
// is loaded and one redeemed before; otherwise fetches remote configuration and judges the record
// "COUPON_ID_" + code by its window and target player. A redeemed code hands each attachment to
// s_recvAttachment (where every box's ProcessAttachment listens; empty here, a subclass grants what an
// attachment names) and is recorded in the cloud-backed list "CLOUD_RECEIVED_COUPON_LIST". Every
// request is answered through exactly one of the two events.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cloud/CloudData.h"
#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "online/coupon/ServerCouponData.h"

namespace Zendra {

class ServerCouponBox : public engine::Component {
public:
    enum class ERROR { NOT_INITIALIZED = 0, NOT_EXIST = 1, EXPIRED = 2, REWARDED = 3 };

    static constexpr const char* KEY_COUPON_ID_PREFIX = "COUPON_ID_";
    static constexpr const char* KEY_RECEIVED_COUPON_LIST = "CLOUD_RECEIVED_COUPON_LIST";

    static inline EventEx::Type<const ServerCouponData*> onServerCouponRewarded;
    static inline EventEx::Type<std::string, ERROR> onServerCouponFailed;
    static inline EventEx::Type<const ServerCouponData::AttachmentData*> s_recvAttachment;

    // The redeemed codes (created empty when nothing is stored).
    static CloudStore::CloudData<std::vector<std::string>>& couponSaves();

    // Answered at once when refused or when a fetch started less than 5 s ago (judged from the active
    // values), else after the fetch.
    static void RequestCouponReward(const std::string& code);
    // Exact, case-sensitive.
    static bool IsCouponRewarded(const std::string& code);
    // Records the code and writes the local copy; the cloud copy follows with the next backup.
    static void AddCouponRewarded(const std::string& code);
    // None when missing or unreadable.
    static std::optional<ServerCouponData> FetchCouponData(const std::string& code);

    virtual void ProcessAttachment(const ServerCouponData::AttachmentData* attachment) { (void)attachment; }

    // Back to the state of a new process, the redeemed list made anew on the installed cloud (tests).
    static void ResetState();

protected:
    void Awake() override;
    void OnDestroy() override;

    // Judges the code by the values active now; a code redeemed meanwhile (by another pending request)
    // is refused as REWARDED.
    static void OnConfigFetched(const std::string& code);

private:
    EventEx::On<const ServerCouponData::AttachmentData*> AttachmentHandler() {
        return {this, &ServerCouponBox::ProcessAttachment};
    }

    static inline std::unique_ptr<CloudStore::CloudData<std::vector<std::string>>> s_couponSaves;
};

}  // namespace Zendra

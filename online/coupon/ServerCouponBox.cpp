/*
 * Takes a typed code through local checks, a configuration fetch and the judgement of its record.
 * RequestCouponReward refuses what it can without the network, then OnConfigFetched runs either as
 * the fetch callback or directly when no fetch starts. Success hands out the attachments, records
 * the code and raises the rewarded event, in that order; the redeemed list is shared by all boxes.
 */
#include "online/coupon/ServerCouponBox.h"

#include <algorithm>

#include "core/time/TimeManager.h"
#include "online/CloudManager.h"
#include "shell/services/ServerConfig.h"

namespace Zendra {

using CloudStore::CloudManager;

CloudStore::CloudData<std::vector<std::string>>& ServerCouponBox::couponSaves() {
    if (!s_couponSaves)
        s_couponSaves = std::make_unique<CloudStore::CloudData<std::vector<std::string>>>(
            KEY_RECEIVED_COUPON_LIST, CloudStore::CloudMergeRule::Latest);
    // The stored value may be null, and the callers dereference it unchecked, so an empty list is
    // put in its place.
    if (!s_couponSaves->value()) s_couponSaves->setValue(std::make_shared<std::vector<std::string>>());
    return *s_couponSaves;
}

void ServerCouponBox::RequestCouponReward(const std::string& code) {
    if (code.empty()) {
        onServerCouponFailed.Call(code, ERROR::NOT_EXIST);
        return;
    }
    // Must precede the redeemed check, which means little until the player's saved list has been
    // loaded.
    if (!CloudManager::isDataLoaded()) {
        onServerCouponFailed.Call(code, ERROR::NOT_INITIALIZED);
        return;
    }
    if (IsCouponRewarded(code)) {
        onServerCouponFailed.Call(code, ERROR::REWARDED);
        return;
    }
    // The code is captured by copy because the callback may run after the caller's string is gone.
    if (ServerConfig::FetchAsync(EventEx::On<bool>([code](bool) { OnConfigFetched(code); }))) return;
    // No fetch now (one ran moments ago): the values it activated are as fresh as any.
    OnConfigFetched(code);
}

void ServerCouponBox::OnConfigFetched(const std::string& code) {
    if (IsCouponRewarded(code)) {
        onServerCouponFailed.Call(code, ERROR::REWARDED);
        return;
    }
    std::optional<ServerCouponData> record = FetchCouponData(code);
    // An empty target admits everyone. A record meant for another player, or any targeted record
    // while signed out, is dropped and answered as NOT_EXIST, like an unknown code.
    if (record && !record->m_szTargetUserID.empty() &&
        (!CloudManager::isSignedIn() || CloudManager::playerId() != record->m_szTargetUserID))
        record.reset();
    if (!record) {
        onServerCouponFailed.Call(code, ERROR::NOT_EXIST);
        return;
    }
    if (!record->IsAvailable(TimeManager::LocalNow())) {
        onServerCouponFailed.Call(code, ERROR::EXPIRED);
        return;
    }
    // The listeners get pointers into this local record, valid only during the call; they must
    // copy what they want to keep.
    for (const ServerCouponData::AttachmentData& attachment : record->m_lstAttachments)
        s_recvAttachment.Call(&attachment);
    // Recorded before the success event, so its listeners already see the code as redeemed.
    AddCouponRewarded(code);
    onServerCouponRewarded.Call(&*record);
}

bool ServerCouponBox::IsCouponRewarded(const std::string& code) {
    const std::vector<std::string>& codes = *couponSaves().value();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void ServerCouponBox::AddCouponRewarded(const std::string& code) {
    // Appends without looking for a duplicate; OnConfigFetched has checked just before.
    couponSaves().value()->push_back(code);
    couponSaves().SaveLocal();
}

std::optional<ServerCouponData> ServerCouponBox::FetchCouponData(const std::string& code) {
    return ServerConfig::GetValue<ServerCouponData>(KEY_COUPON_ID_PREFIX + code);
}

void ServerCouponBox::Awake() {
    // Bound through a virtual method, so a subclass's override receives the attachments.
    s_recvAttachment.Add(AttachmentHandler());
}

void ServerCouponBox::OnDestroy() {
    s_recvAttachment.Delete(AttachmentHandler());
}

void ServerCouponBox::ResetState() {
    onServerCouponRewarded.DeleteAll();
    onServerCouponFailed.DeleteAll();
    s_recvAttachment.DeleteAll();
    s_couponSaves.reset();
}

}  // namespace Zendra

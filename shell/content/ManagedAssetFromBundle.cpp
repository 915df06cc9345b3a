/*
 * Turns index entries into registry assets that are read out of bundles, either at once through
 * Caching or over repeated UpdateRequests calls after LoadAsync. An asynchronous load waits in
 * s_dictBundleRequests for its bundle, then in s_dictAssetRequests for its asset, and Hold ends
 * it. Both update steps return true when they end, well or badly, and m_error tells which. Bundle
 * references follow the same path: a failed load returns what it took, a successful one keeps it
 * until Release.
 */
#include "shell/content/ManagedAssetFromBundle.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/log/DebugEmpty.h"
#include "engine/content/ContentName.h"
#include "engine/text/Format.h"

namespace Zendra {

using ManagedAssetFromBundle = AssetManager::ManagedAssetFromBundle;

void ManagedAssetFromBundle::LoadFromJson(const std::string& json) {
    // With exceptions turned off, malformed text parses to a discarded value, which is no object,
    // so a broken index registers nothing. The ordered type keeps the entries in the order of the
    // text, which decides between two entries of one name.
    const nlohmann::ordered_json index = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!index.is_object()) return;
    for (const auto& item : index.items()) {
        // Named, not bound: clang 14 cannot capture a structured binding in a lambda.
        const std::string& key = item.key();
        const nlohmann::ordered_json& value = item.value();
        if (!value.is_object()) continue;
        // A missing field and a field that is no string both read as empty text instead of
        // throwing; the checks below then decide on the entry.
        auto text = [&value](const char* name) {
            auto it = value.find(name);
            return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        const AssetInfo info{text("bundleName"), text("assetPath"), text("managedName")};
        // Names from the index never reach a path or an address unchecked.
        if (info.managedName.empty() || !engine::ContentName::IsSafe(info.bundleName) ||
            !engine::ContentName::IsSafe(info.assetPath)) {
            Debug::LogErrorFormat("AssetManager - the index entry '{0}' is refused.", key);
            continue;
        }
        if (Contains(info.managedName))
            Debug::LogErrorFormat("{0} is already exist asset name.", info.managedName);
        Register(std::make_shared<ManagedAssetFromBundle>(info.managedName, info.bundleName, info.assetPath));
    }
}

bool ManagedAssetFromBundle::IsPending() const {
    // Compares the entry itself, not its name: when the index repeats a name, a replaced entry may
    // still be loading beside its successor.
    auto mine = [this](const auto& pair) { return pair.first.get() == this; };
    return std::any_of(s_dictBundleRequests.begin(), s_dictBundleRequests.end(), mine) ||
           std::any_of(s_dictAssetRequests.begin(), s_dictAssetRequests.end(), mine);
}

void ManagedAssetFromBundle::Caching(const AssetType& type) {
    auto bundle = BundleManager::LoadBundle(m_bundleName);
    auto fail = [&] {
        Debug::LogErrorFormat(
            "ManagedAssetFromBundle.Caching<{0}>() is failed. name = '{1}', assetPath = '{2}', bundleName = "
            "'{3}'",
            type.name, m_name, m_assetPath, m_bundleName);
    };
    // Nothing is given back on this path, unlike the one below, where the bundle had been
    // obtained.
    if (!bundle) {
        fail();
        return;
    }
    auto asset = bundle->LoadAsset(m_assetPath);
    // An asset of a type the caller did not ask for fails just like a missing one.
    if (!asset || !type.Accepts(asset.get())) {
        // The references LoadBundle took are given back: nothing holds them.
        BundleManager::UnloadBundle(m_bundleName, 1);
        fail();
        return;
    }
    Hold(std::move(asset));
}

void ManagedAssetFromBundle::LoadAsync(const AssetType& type) {
    // A second load of the same entry would take another bundle reference, while Release gives
    // back only one.
    if (isLoaded() || IsPending()) return;
    // Must be emptied before the first step, since an empty m_error after UpdateBundleRequest is
    // read as success.
    m_error.clear();
    m_assetType = type;
    m_progress = 0.0f;
    auto request = BundleManager::LoadBundleAsync(m_bundleName);
    auto self = std::static_pointer_cast<ManagedAssetFromBundle>(shared_from_this());
    // A request that is already done skips the waiting list, and the asset load starts within this
    // same call.
    if (!UpdateBundleRequest(request)) {
        s_dictBundleRequests.emplace_back(self, request);
        return;
    }
    if (!m_error.empty()) return;
    // The bundle can be dereferenced here: UpdateBundleRequest leaves m_error empty only when it
    // found one.
    auto load = engine::AssetLoad::FromBundle(*request->assetBundle(), m_assetPath);
    if (!UpdateAssetRequest(load)) s_dictAssetRequests.emplace_back(self, load);
}

void ManagedAssetFromBundle::ReturnReference(const std::shared_ptr<AsyncBundleRequest>& request) {
    // Only a request that reached its bundle took references.
    if (request && request->managedBundle()) BundleManager::UnloadBundle(m_bundleName, 1);
}

bool ManagedAssetFromBundle::UpdateBundleRequest(const std::shared_ptr<AsyncBundleRequest>& request) {
    // The bundle fills the first 70 percent of the progress and the asset the rest: a bundle half
    // fetched shows 0.35, an asset half read 0.7 + 0.15 = 0.85.
    m_progress = request->progress() * 0.7f;
    if (!request->isDone()) return false;
    if (!request->error().empty()) {
        m_error = request->error();
        ReturnReference(request);
    } else if (!request->assetBundle()) {
        m_error = engine::FormatArgs(
            "UpdateBundleRequest() - assetBundle is null. bundleName = '{0}', assetPath = '{1}'",
            m_bundleName, m_assetPath);
        ReturnReference(request);
    } else {
        // Kept so that a later failure or ClearRequests can still return the references this
        // request took.
        m_heldRequest = request;
    }
    return true;
}

bool ManagedAssetFromBundle::UpdateAssetRequest(const std::shared_ptr<engine::AssetLoad>& load) {
    // Read before Step, so a load that Step finishes is collected by the next call, not by this
    // one.
    const bool done = load->isDone();
    m_progress = 0.7f + load->progress() * 0.3f;
    if (!done) {
        load->Step();
        return false;
    }
    auto asset = load->Take();
    // Taken out of the entry whatever the outcome: on failure it serves to return the reference,
    // on success the reference stays counted until Release.
    auto held = std::move(m_heldRequest);
    if (!asset || !m_assetType.Accepts(asset.get())) {
        m_error =
            engine::FormatArgs("UpdateBundleRequest() - asset is null. bundleName = '{0}', assetPath = '{1}'",
                               m_bundleName, m_assetPath);
        ReturnReference(held);
    } else {
        Hold(std::move(asset));
    }
    return true;
}

// Bundles go first, so an asset load queued by the first pass gets its first step in the second
// pass of the same call.
void ManagedAssetFromBundle::UpdateRequests() {
    std::vector<Self> work;
    // Copies: finishing a load may register or clear entries.
    const auto bundleRequests = s_dictBundleRequests;
    for (const auto& [entry, request] : bundleRequests) {
        if (!entry->UpdateBundleRequest(request)) continue;
        work.push_back(entry);
        if (entry->m_error.empty())
            s_dictAssetRequests.emplace_back(
                entry, engine::AssetLoad::FromBundle(*request->assetBundle(), entry->m_assetPath));
    }
    // Removes by entry rather than by position, because the live list may have changed while the
    // copy was walked. LoadAsync admits one pending load per entry, so the match is exact.
    std::erase_if(s_dictBundleRequests, [&work](const auto& pair) {
        return std::find(work.begin(), work.end(), pair.first) != work.end();
    });
    work.clear();
    const auto assetRequests = s_dictAssetRequests;
    for (const auto& [entry, load] : assetRequests)
        if (entry->UpdateAssetRequest(load)) work.push_back(entry);
    std::erase_if(s_dictAssetRequests, [&work](const auto& pair) {
        return std::find(work.begin(), work.end(), pair.first) != work.end();
    });
}

void ManagedAssetFromBundle::ClearRequests() {
    // The lists are emptied before any reference is returned, so whatever UnloadBundle sets off
    // finds no pending loads here.
    const auto bundleRequests = std::move(s_dictBundleRequests);
    const auto assetRequests = std::move(s_dictAssetRequests);
    s_dictBundleRequests.clear();
    s_dictAssetRequests.clear();
    for (const auto& [entry, request] : bundleRequests) entry->ReturnReference(request);
    for (const auto& [entry, load] : assetRequests) entry->ReturnReference(std::move(entry->m_heldRequest));
}

void ManagedAssetFromBundle::Release() {
    // Returns the single reference that a successful load left counted.
    BundleManager::UnloadBundle(m_bundleName, 1);
    m_progress = 0.0f;
    DropObject();
}

}  // namespace Zendra

/*
 * Turns the state of a managed bundle and its dependencies into one pollable request. Create()
 * advances, fails or queues the request by the state of BundleManager; Update() attaches the
 * ManagedBundle record on its first run and then gathers errors, completion and progress from it.
 * The pending list is static and is pumped by BundleManager::Update(), while the predownload calls
 * Update() on its requests directly.
 */
#include "shell/content/AsyncBundleRequest.h"

#include "engine/text/Format.h"
#include "shell/content/ManagedBundle.h"

namespace Zendra {

std::shared_ptr<AsyncBundleRequest> AsyncBundleRequest::Create(const std::string& bundleName) {
    std::shared_ptr<AsyncBundleRequest> request(new AsyncBundleRequest());
    request->m_bundleName = bundleName;
    if (BundleManager::isInitialized()) {
        request->Update();
    } else if (BundleManager::isError()) {
        request->m_error = engine::FormatArgs("new AsyncBundleRequest() is failed. m_bundleName = '{0}', {1}",
                                              bundleName, BundleManager::error());
        request->m_isDone = true;
    }
    if (!request->m_isDone) s_listBundleRequests.Add(request);
    return request;
}

std::shared_ptr<engine::AssetBundle> AsyncBundleRequest::assetBundle() const {
    return m_managedBundle ? m_managedBundle->assetBundle() : nullptr;
}

void AsyncBundleRequest::Update() {
    // A request may still sit in the pending list after the predownload finished it; a further
    // call then changes nothing.
    if (m_isDone) return;
    if (!m_managedBundle) {
        if (BundleManager::isError()) {
            m_error = engine::FormatArgs("first Update() is failed. m_bundleName = '{0}', {1}", m_bundleName,
                                         BundleManager::error());
            m_isDone = true;
            return;
        }
        m_managedBundle = BundleManager::ManagedBundle::LoadBundleAsync(m_bundleName);
        if (!m_managedBundle) {
            m_error = engine::FormatArgs("first Update() is failed. m_bundleName = '{0}'", m_bundleName);
            m_isDone = true;
            return;
        }
    }
    if (!m_managedBundle->error().empty()) {
        m_error = m_managedBundle->error();
        m_isDone = true;
        return;
    }
    bool complete = m_managedBundle->isLoadComplete();
    float sum = m_managedBundle->downloadProgress();
    const auto& dependencies = m_managedBundle->dependencies();
    // The loop runs on after a failed dependency, so with several failures the last error is kept.
    for (const auto& dependency : dependencies) {
        if (dependency->error().empty()) {
            sum += dependency->downloadProgress();
            complete = complete && dependency->isLoadComplete();
        } else {
            m_error = dependency->error();
            m_isDone = true;
            complete = false;
        }
    }
    // The mean over the bundle and its dependencies: with the bundle at 1.0 and two dependencies
    // at 0.5 and 0, 1.5 / 3 gives 0.5. A failed dependency adds nothing but still counts in the
    // divisor.
    setProgress(sum / static_cast<float>(dependencies.size() + 1));
    if (complete) m_isDone = true;
}

void AsyncBundleRequest::UpdateRequests() {
    s_listBundleRequests.UpdateRequests([](AsyncBundleRequest& request) { request.Update(); });
}

void AsyncBundleRequest::ClearRequests() {
    s_listBundleRequests.ClearRequests();
}

}  // namespace Zendra

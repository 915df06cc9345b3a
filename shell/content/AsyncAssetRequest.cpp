/*
 * Drives asset requests from creation to done. Register() advances a new request at once, fails it
 * or puts it in the static pending list, depending on the state of AssetManager, whose Update()
 * later pumps that list through UpdateRequests(). On its first advance a request looks up its
 * managed asset and starts the load; later advances copy that asset's outcome into the request.
 */
#include "shell/content/AsyncAssetRequest.h"

#include "engine/text/Format.h"
#include "shell/content/AssetRequest.h"
#include "shell/content/ManagedAsset.h"

namespace Zendra {

void AsyncAssetRequest::Update() {
    m_isDone = true;
    m_error = "Update() is failed. no asset";
}

// A request that finishes in its first advance, such as one for an unknown name, never enters the
// list.
void AsyncAssetRequest::Register(const std::shared_ptr<AsyncAssetRequest>& request) {
    if (AssetManager::isInitialized()) {
        request->Update();
    } else if (AssetManager::isError()) {
        // The name lives in AssetRequestBase, so another kind of request reports an empty one.
        const auto* named = dynamic_cast<const AssetRequestBase*>(request.get());
        request->m_error =
            engine::FormatArgs("new AssetRequest() is failed. reqAssetName = '{0}', {1}",
                               named ? named->reqAssetName() : std::string(), AssetManager::error());
        request->m_isDone = true;
    }
    if (!request->m_isDone) s_listAssetRequests.Add(request);
}

void AsyncAssetRequest::UpdateRequests() {
    s_listAssetRequests.UpdateRequests([](AsyncAssetRequest& request) { request.Update(); });
}

void AsyncAssetRequest::ClearRequests() {
    s_listAssetRequests.ClearRequests();
}

float AssetRequestBase::progress() const {
    return m_managedAsset ? m_managedAsset->progress() : 0.0f;
}

engine::Object* AssetRequestBase::loadedObject() const {
    return m_managedAsset ? m_managedAsset->asset() : nullptr;
}

void AssetRequestBase::Update() {
    if (m_isDone) return;
    if (!m_managedAsset) {
        if (AssetManager::isError()) {
            m_error = engine::FormatArgs("first Update() is failed. reqAssetName = '{0}', {1}",
                                         m_reqAssetName, AssetManager::error());
            m_isDone = true;
            return;
        }
        m_managedAsset = AssetManager::ManagedAsset::GetManagedAsset(m_reqAssetName);
        if (!m_managedAsset) {
            m_error = engine::FormatArgs("first Update() is failed. reqAssetName = '{0}'", m_reqAssetName);
            m_isDone = true;
            return;
        }
        m_managedAsset->LoadAsync(m_type);
    }
    // Reached in the first advance too, so an asset that fails or is loaded at once needs no
    // second one. The error is tested before isLoaded(), so a failure wins.
    if (!m_managedAsset->error().empty()) {
        m_error = engine::FormatArgs("Update() is failed. reqAssetName = '{0}', {1}", m_reqAssetName,
                                     m_managedAsset->error());
        m_isDone = true;
    } else if (m_managedAsset->isLoaded()) {
        m_isDone = true;
    }
}

}  // namespace Zendra

#pragma once
// The whole content road for the pools and scenes: the default bundles served and pre-downloaded, the
// named-asset registry started on their index, a pool manager awake, and the class-level state of the
// pools, scopes and scenes reset around each test.
#include "engine/Entity.h"
#include "engine/Transform.h"
#include "shell/content/AssetManager.h"
#include "shell/content/MemoryScope.h"
#include "shell/content/ObjectPoolManager.h"
#include "shell/content/ObjectRequest.h"
#include "shell/runtime/EngineManager.h"
#include "tests/shell/content/BundleFixture.h"

namespace testing_support {

class ContentTest : public BundleTest {
protected:
    // The registry's name of the card template in the "game" bundle.
    static constexpr const char* CARD = "card.template";

    ContentTest() {
        Reset();
        engine.RegisterTemplate("Card", [](engine::Entity* parent) {
            engine::Entity* card = engine::Entity::Create("card", parent);
            card->transform()->setLocalPosition({1, 2, 3});
            card->transform()->setLocalScale({2, 2, 2});
            card->setLayer(5);
            return card;
        });
    }
    ~ContentTest() override { Reset(); }

    // Starts the bundles, the registry and the pool manager; false when the start-up did not finish.
    bool StartContent() {
        BuildDefault();
        WriteSettings(2);
        StartManager();
        if (!RunUntil([] { return BundleManager::isInitialized(); })) return false;
        engine::Entity::Create("AssetManager")->AddComponent<Zendra::AssetManager>();
        Zendra::AssetManager::InitManager();
        if (!RunUntil([] { return Zendra::AssetManager::isInitialized(); })) return false;
        pools = engine::Entity::Create("ObjectPoolManager")->AddComponent<Zendra::ObjectPoolManager>();
        return pools != nullptr;
    }

    static void Reset() {
        Zendra::ObjectRequest::ClearRequests();
        Zendra::MemoryScope::ResetState();
        Zendra::EngineManager::ResetState();
    }

    Zendra::ObjectPoolManager* pools = nullptr;
};

}  // namespace testing_support

// The named-asset registry over served bundles and the game's data: the index, loads by name, progress,
// references, memory scopes and failures.
#include "engine/content/TemplateAsset.h"
#include "engine/content/TextAsset.h"
#include "shell/content/AssetManager.h"
#include "shell/content/ManagedAssetFromBundle.h"
#include "shell/content/ManagedAssetFromResource.h"
#include "shell/content/MemoryScope.h"
#include "tests/shell/content/BundleFixture.h"

namespace {

using engine::TextAsset;
using Zendra::AssetManager;
using Zendra::MemoryScope;
using ManagedBundle = Zendra::BundleManager::ManagedBundle;
using ManagedAsset = AssetManager::ManagedAsset;

// Drives the asset registry through whole loads: bundles are built from source files, the bundle
// manager starts first, then the registry reads its index from a bundle, and loads by name follow.
// Most checks compare a bundle's reference count before and after a load, an unload, a scope's end
// or a failure, so a leaked or doubly returned reference shows up as a wrong number. Requests
// finish over frames, which is why each test pumps the engine until they are done. Class-level
// state outlives a test, so the memory scopes are reset on both sides and the registry is cleared
// at the end.
class AssetManagerTest : public testing_support::BundleTest {
protected:
    AssetManagerTest() { MemoryScope::ResetState(); }
    ~AssetManagerTest() override {
        // Null in a test that stopped before creating the component. The clearing has to happen
        // here, while the base fixture and its engine still exist.
        if (assets) assets->Clear();
        MemoryScope::ResetState();
    }
    // Sources must be built before this call, since the index is read during it. The ASSERTs leave
    // only this helper on failure, not the calling test.
    void StartBoth() {
        WriteSettings(2);
        StartManager(true);
        assets = engine::Entity::Create("AssetManager")->AddComponent<AssetManager>();
        AssetManager::InitManager();
        // Waiting for either outcome lets a failed start end the loop at once and print the
        // registry's own error instead of running to the time limit.
        ASSERT_TRUE(RunUntil([] { return AssetManager::isInitialized() || AssetManager::isError(); }));
        ASSERT_TRUE(AssetManager::isInitialized()) << AssetManager::error();
    }
    // The lookup is dereferenced unchecked, so the bundle must already be known to the bundle
    // manager.
    static int Refs(const std::string& bundle) {
        return ManagedBundle::GetManagedBundle(bundle)->referenceCounter();
    }

    AssetManager* assets = nullptr;
};

TEST_F(AssetManagerTest, RoundTripThroughTheIndexTakesAndReturnsOneReferencePerBundle) {
    BuildDefault();
    // Not pre-downloaded, so the request sees the download.
    source.Write("ui/bundle.json", R"({"dependencies":["fonts"]})");
    source.Write("game/bundle.json", R"({"dependencies":["base"]})");
    Build();
    StartBoth();
    EXPECT_EQ(AssetManager::downloadingAssetInfoProgress(), 1.0f);
    // Reading the index borrowed a reference on its bundle and has already returned it.
    EXPECT_EQ(Refs(AssetManager::BUNDLE_NAME), 0);

    auto request = AssetManager::LoadAssetAsync<TextAsset>("panel.txt");
    // Asked for while the first request is still running: both must share one download, one asset
    // object and one reference.
    auto twin = AssetManager::LoadAssetAsync<TextAsset>("panel.txt");
    std::vector<float> progress{request->progress()};
    ASSERT_TRUE(RunUntil([&] {
        // Records changes only, so the list holds each step once: it starts at 0, passes through
        // exactly 0.7 and ends at 1 without ever falling back.
        if (progress.back() != request->progress()) progress.push_back(request->progress());
        return request->isDone() && twin->isDone();
    }));
    ASSERT_EQ(request->error(), "");
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.7f), progress.end());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    ASSERT_TRUE(request->asset());
    EXPECT_EQ(request->asset()->text(), "panel");
    EXPECT_EQ(twin->asset(), request->asset());
    EXPECT_EQ(Served("ui"), 1);
    // The load of "ui" also holds what it depends on, directly ("fonts") and further down
    // ("base"), once each despite two requests.
    for (const std::string name : {"ui", "fonts", "base"}) EXPECT_EQ(Refs(name), 1) << name;

    // An asset already loaded is handed out again without a new reference; asking for it as the
    // wrong type gives null and leaves the count alone.
    EXPECT_EQ(AssetManager::LoadAsset<TextAsset>("panel.txt"), request->asset());
    EXPECT_EQ(AssetManager::LoadAsset<engine::TemplateAsset>("panel.txt"), nullptr);
    EXPECT_EQ(Refs("ui"), 1);

    // References are counted per loaded asset, not per request, so one unload releases what both
    // requests obtained, and the finished request no longer yields the asset.
    AssetManager::Unload("panel.txt");
    for (const std::string name : {"ui", "fonts", "base"}) EXPECT_EQ(Refs(name), 0) << name;
    EXPECT_EQ(request->asset(), nullptr);
    // A repeated unload must not push the count below zero.
    AssetManager::Unload("panel.txt");
    EXPECT_EQ(Refs("ui"), 0);
    // Unloading keeps the index entry, and the name is found without its extension too.
    EXPECT_EQ(ManagedAsset::FindBundleName("panel"), "ui");
}

TEST_F(AssetManagerTest, SynchronousLoadsTemplatesAndMemoryScopes) {
    BuildDefault();
    StartBoth();
    engine.RegisterTemplate("Card",
                            [](engine::Entity* parent) { return engine::Entity::Create("Card", parent); });
    // A bundle not yet loaded cannot be taken synchronously.
    EXPECT_EQ(AssetManager::LoadAsset<TextAsset>("lone.txt"), nullptr);
    EXPECT_TRUE(
        log.Contains("ManagedAssetFromBundle.Caching<TextAsset>() is failed. name = 'lone.txt', assetPath = "
                     "'lone.txt', bundleName = 'lone'"));
    // The preload holds a reference of its own. The card adds a second, the scope's end takes that
    // one back (2 to 1), and the last line returns the preload's.
    auto preload = Zendra::BundleManager::LoadBundleAsync("game");
    ASSERT_TRUE(RunUntil([&] { return preload->isDone(); }));
    MemoryScope::BeginScope("Title");
    engine::Entity* card = AssetManager::CreateInstance("card.template");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "Card");
    EXPECT_EQ(Refs("game"), 2);
    auto entry = ManagedAsset::GetManagedAsset("card.template");
    EXPECT_EQ(MemoryScope::currentScope()->loadedObjectIDs(), std::vector<int>{entry->objectInstanceID()});
    // The scope's end unloads what loaded in it and gives the bundle reference back.
    MemoryScope::EndScope();
    EXPECT_FALSE(entry->isLoaded());
    EXPECT_EQ(Refs("game"), 1);
    Zendra::BundleManager::UnloadBundle("game", 1);
}

TEST_F(AssetManagerTest, UnknownNameBecomesAResourceOnceTheIndexIsRead) {
    BuildDefault();
    data.Write("UI/Icon.png", "png bytes");
    EXPECT_EQ(AssetManager::LoadAsset<engine::Object>("UI/Icon.png"), nullptr);
    EXPECT_TRUE(log.Contains("AssetManager is not initialized : current status is NONE."));
    EXPECT_TRUE(
        log.Contains("AssetManager.LoadAsset<Object>( <color=#ff0000ff>'UI/Icon.png'</color> ) - failed. not "
                     "exist is asset!"));
    StartBoth();
    // Drops the start-up messages, so the next check proves that an empty name fails silently.
    log.Clear();
    EXPECT_EQ(AssetManager::LoadAsset<TextAsset>(""), nullptr);
    EXPECT_TRUE(log.lines().empty());

    auto* icon = AssetManager::LoadAsset<engine::ContentAsset>("UI/Icon.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(std::string(icon->bytes().begin(), icon->bytes().end()), "png bytes");
    auto entry = ManagedAsset::GetManagedAsset("UI/Icon.png");
    ASSERT_EQ(entry->type(), ManagedAsset::TYPE::RESOURCE);
    // The resource is looked up without the extension, while the registry entry keeps the full
    // name it was asked for.
    EXPECT_EQ(static_cast<AssetManager::ManagedAssetFromResource&>(*entry).resourceName(), "UI/Icon");

    auto missing = AssetManager::LoadAssetAsync<TextAsset>("UI/Nothing.txt");
    ASSERT_TRUE(RunUntil([&] { return missing->isDone(); }));
    EXPECT_EQ(missing->error(),
              "Update() is failed. reqAssetName = 'UI/Nothing.txt', UpdateRequests() is failed. 'UI/Nothing' "
              "is not "
              "exist resource.");
    EXPECT_EQ(AssetManager::LoadAsset<TextAsset>("../outside.txt"), nullptr);
}

TEST_F(AssetManagerTest, FailedLoadsGiveTheirBundleReferencesBackSoARetryWorks) {
    source.Write("ui/panel.txt", "panel");
    source.Write("lone/lone.txt", "lone");
    // Four entries: "a" names a file its bundle lacks, "b" is sound, "c" has a bundle name
    // climbing out of the folder and must not be registered, and "d" repeats the name of "b",
    // which is logged.
    source.Write("zendra_assetinfo/AssetInfo.txt", R"({
        "a": {"bundleName": "ui", "assetPath": "nothing.txt", "managedName": "ghost"},
        "b": {"bundleName": "lone", "assetPath": "lone.txt", "managedName": "lone"},
        "c": {"bundleName": "../up", "assetPath": "x", "managedName": "evil"},
        "d": {"bundleName": "ui", "assetPath": "panel.txt", "managedName": "lone"}
    })");
    engine::BundleBuilder::Options options;
    result = engine::BundleBuilder::Build(source.path(), built.path(), options);
    ASSERT_TRUE(result.ok);
    // Makes the server refuse this bundle from now on; the build above still contains it.
    missing.insert("lone");
    StartBoth();
    EXPECT_TRUE(log.Contains("lone is already exist asset name."));
    EXPECT_FALSE(ManagedAsset::Contains("evil"));

    auto ghost = AssetManager::LoadAssetAsync<TextAsset>("ghost");
    ASSERT_TRUE(RunUntil([&] { return ghost->isDone(); }));
    EXPECT_EQ(ghost->error(),
              "Update() is failed. reqAssetName = 'ghost', UpdateBundleRequest() - asset is null. bundleName "
              "= 'ui', "
              "assetPath = 'nothing.txt'");
    // The bundle itself loaded, so its reference was taken before the asset turned out to be
    // absent and has to be given back.
    EXPECT_EQ(Refs("ui"), 0);

    // The later index entry of "lone" points into ui; the bundle "lone" itself fails to download.
    auto entry = std::make_shared<AssetManager::ManagedAssetFromBundle>("lone2", "lone", "lone.txt");
    ManagedAsset::Register(entry);
    auto failing = AssetManager::LoadAssetAsync<TextAsset>("lone2");
    ASSERT_TRUE(RunUntil([&] { return failing->isDone(); }));
    EXPECT_NE(failing->error().find("404"), std::string::npos) << failing->error();
    EXPECT_EQ(Refs("lone"), 0);
    missing.clear();
    // The same entry is asked again after its failure: the error is not remembered, and the count
    // rises from 0 to exactly 1.
    auto retry = AssetManager::LoadAssetAsync<TextAsset>("lone2");
    ASSERT_TRUE(RunUntil([&] { return retry->isDone(); }));
    EXPECT_EQ(retry->error(), "");
    ASSERT_TRUE(retry->asset());
    EXPECT_EQ(retry->asset()->text(), "lone");
    EXPECT_EQ(Refs("lone"), 1);
}

TEST_F(AssetManagerTest, RegistryInErrorFailsRequestsAndClearDropsPendingOnes) {
    // The index bundle exists but has no AssetInfo.txt, so the registry ends in error. The shared
    // start helper would fail here, as it insists on success.
    source.Write("zendra_assetinfo/Other.txt", "{}");
    result = engine::BundleBuilder::Build(source.path(), built.path(), {});
    ASSERT_TRUE(result.ok);
    WriteSettings(1);
    StartManager(true);
    assets = engine::Entity::Create("AssetManager")->AddComponent<AssetManager>();
    // Made before the registry starts, so it waits; its failure arrives with a frame's update,
    // unlike the later request, which fails as it is created.
    auto early = AssetManager::LoadAssetAsync<TextAsset>("x");
    AssetManager::InitManager();
    ASSERT_TRUE(RunUntil([] { return AssetManager::isError(); }));
    EXPECT_EQ(AssetManager::error(), "");
    Frames(1);
    EXPECT_TRUE(early->isDone());
    EXPECT_EQ(early->error(), "first Update() is failed. reqAssetName = 'x', ");
    auto late = AssetManager::LoadAssetAsync<TextAsset>("y");
    EXPECT_TRUE(late->isDone());
    EXPECT_EQ(late->error(), "new AssetRequest() is failed. reqAssetName = 'y', ");

    assets->Clear();
    EXPECT_EQ(AssetManager::currentStatus(), AssetManager::STATUS::NONE);
    auto pending = AssetManager::LoadAssetAsync<TextAsset>("z");
    EXPECT_EQ(Zendra::AsyncAssetRequest::pendingCount(), 1u);
    // Clearing drops waiting requests without completing them: even after more frames this one is
    // not done, so code polling it would wait forever. The registered entries go as well, which a
    // plain unload does not do.
    assets->Clear();
    EXPECT_EQ(Zendra::AsyncAssetRequest::pendingCount(), 0u);
    EXPECT_EQ(ManagedAsset::Count(), 0u);
    Frames(2);
    EXPECT_FALSE(pending->isDone());
}

}  // namespace

// The cache-or-download load of bundles against a loopback server serving what the content tool built.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/content/BundleBuilder.h"
#include "engine/content/BundleDownload.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::BundleDownload;

// Builds one real bundle in SetUp and serves its archive over loopback, so downloads are checked
// against the digest in the manifest the builder returned. Each test gets its own folders, cache
// and request counter.
class BundleDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cache.ready());
        source.Write("art/card.txt", "a card");
        auto result = engine::BundleBuilder::Build(source.path(), built.path(), {});
        ASSERT_TRUE(result.ok) << result.error;
        manifest = result.manifest;
        bytes = built.Read("Standalones/art");
        // A non-empty body replaces the real archive, which lets a test serve content that doesn't
        // match the digest without another route. The handler runs outside the test's thread,
        // hence the atomic counter.
        server.Get("/art", [this](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content(body.empty() ? bytes : body, "application/octet-stream");
        });
        server.Get("/drop", [this](const httplib::Request&, httplib::Response& res) {
            ++served;
            // The full length is announced but only half is sent, so the client can tell the body
            // is incomplete.
            res.set_content_provider(bytes.size(), "application/octet-stream",
                                     [this](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write(bytes.data(), bytes.size() / 2);
                                         return false;  // the connection drops part-way
                                     });
        });
    }

    // The hash is always that of the built bundle, whatever the path serves. Tests change single
    // fields, such as expectedSize, on the returned request.
    BundleDownload::Request For(const std::string& path) {
        return {"art", server.url(path), manifest.GetAssetBundleHash("art"), 1 << 20, std::nullopt, 10};
    }
    // Polls with a deadline, so a stuck download fails the test instead of hanging it. ASSERT
    // returns from this helper only; the calling test carries on after a timeout.
    static void WaitDone(BundleDownload& download) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!download.isDone() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(download.isDone());
    }
    // Every file in the cache folder, temporaries included.
    size_t CachedFiles() const {
        // The bool from is_regular_file adds 0 or 1, and the iterator doesn't descend into
        // subfolders.
        size_t n = 0;
        for (auto& entry : std::filesystem::directory_iterator(cache.folder())) n += entry.is_regular_file();
        return n;
    }

    // Order matters here: cache is initialised from cacheFolder, and server comes last so that it
    // is destroyed first, while the strings and counter its handlers use still exist.
    testing_support::TempFolder source, built, cacheFolder;
    engine::BundleCache cache{cacheFolder / "cache"};
    engine::BundleManifest manifest;
    std::string bytes, body;
    std::atomic<int> served{0};
    testing_support::LoopbackServer server;
};

TEST_F(BundleDownloadTest, ColdLoadStoresTheVersionAndWarmLoadOpensItWithoutTheServer) {
    auto cold = BundleDownload::Start(For("/art"), cache);
    EXPECT_FALSE(cold->wasCached());
    WaitDone(*cold);
    ASSERT_EQ(cold->error(), "");
    ASSERT_TRUE(cold->assetBundle());
    EXPECT_TRUE(cold->assetBundle()->Contains("card.txt"));
    EXPECT_EQ(cold->progress(), 1.0f);
    EXPECT_TRUE(cache.IsVersionCached(server.url("/art"), manifest.GetAssetBundleHash("art")));
    // Compares the stored file byte for byte with the built archive, beyond the cache merely
    // reporting the version as present.
    std::ifstream in(cache.PathOf(server.url("/art"), manifest.GetAssetBundleHash("art")), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);

    // There is no WaitDone here on purpose: a cached version must be done by the time Start
    // returns. The count still being 1 shows that the server wasn't asked again.
    auto warm = BundleDownload::Start(For("/art"), cache);
    EXPECT_TRUE(warm->wasCached());
    EXPECT_TRUE(warm->isDone());
    EXPECT_TRUE(warm->assetBundle());
    EXPECT_EQ(served.load(), 1);
}

TEST_F(BundleDownloadTest, FailuresLeaveNoCacheFile) {
    struct Case {
        const char* what;
        std::string path;
        std::string alteredBody;
        std::optional<std::uint64_t> expectedSize;
        std::string errorPart;
    };
    const Case cases[] = {
        {"404", "/missing", "", std::nullopt, "404"},
        {"digest mismatch", "/art", "other bytes entirely", std::nullopt, "Bundle digest mismatch : url = '"},
        {"size against the description", "/art", "", 3, ""},
        {"dropped connection", "/drop", "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be set before Start, because the handler reads it from another thread once the
        // request arrives.
        body = c.alteredBody;
        auto request = For(c.path);
        request.expectedSize = c.expectedSize;
        auto download = BundleDownload::Start(request, cache);
        WaitDone(*download);
        EXPECT_NE(download->error(), "");
        // When errorPart is empty, find returns 0 and this check passes, leaving the one above to
        // require some error text.
        EXPECT_NE(download->error().find(c.errorPart), std::string::npos) << download->error();
        EXPECT_FALSE(download->assetBundle());
        EXPECT_EQ(CachedFiles(), 0u);
    }
}

TEST_F(BundleDownloadTest, DamagedCacheFileIsRemovedAndFetchedAgain) {
    const auto hash = manifest.GetAssetBundleHash("art");
    // Puts junk exactly where the cache looks for this version. Load has to refuse the file and
    // also delete it, otherwise the version would still count as cached and the download below
    // would not reach the server.
    std::ofstream(cache.PathOf(server.url("/art"), hash), std::ios::binary) << "damaged";
    EXPECT_FALSE(cache.Load(server.url("/art"), hash));
    EXPECT_FALSE(cache.IsVersionCached(server.url("/art"), hash));
    auto download = BundleDownload::Start(For("/art"), cache);
    EXPECT_FALSE(download->wasCached());
    WaitDone(*download);
    EXPECT_EQ(download->error(), "");
    EXPECT_EQ(served.load(), 1);
}

TEST_F(BundleDownloadTest, DisposeEndsAStalledTransfer) {
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
        server.Hold(10);
        res.set_content(bytes, "application/octet-stream");
    });
    auto download = BundleDownload::Start(For("/stall"), cache);
    // The state is checked straight after this call without waiting, so Dispose itself must bring
    // the download to its end, with an error set and no temporary file left behind.
    download->Dispose();
    EXPECT_TRUE(download->isDone());
    EXPECT_NE(download->error(), "");
    EXPECT_EQ(CachedFiles(), 0u);
}

}  // namespace

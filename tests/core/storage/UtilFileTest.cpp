/*
 * Checks how file sizes are shown, how objects travel through JSON files, and how the various file
 * readers behave when a folder lies where their file should be. The last part is a table: each
 * FolderCase runs one reader and says whether it gave its failure value, and a single test
 * prepares the folders, runs every case and checks the result and the log. Some cases build a path
 * from the folder they are given, others find it through Application's data path, so that path
 * must be set before the cases run and reset afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "core/storage/Serializer.h"
#include "core/storage/UtilFile.h"
#include "core/tables/CSVData.h"
#include "core/time/TimeServiceSettings.h"
#include "engine/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/io/TextFile.h"
#include "engine/net/WebRequest.h"
#include "services/CloudFolder.h"
#include "services/LocalRemoteConfig.h"

using Zendra::UtilFile;

TEST(UtilFileTest, FileLengthToString) {
    // The unit is chosen before rounding: 1048575 bytes is still below 1 MB, and 1023.999 KB is
    // then shown as "1024 KB". Negative lengths are never scaled, and TB is the largest unit, so
    // 2048 TB stays as it is. The LL factors make the large products 64-bit; in int they would
    // overflow.
    const struct {
        std::int64_t length;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {-5, "-5 Bytes"},
        {-5000000, "-5000000 Bytes"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1024 * 1024 - 1, "1024 KB"},
        {1024 * 1024, "1 MB"},
        {1024 * 1024 * 5 / 2, "2.5 MB"},
        {1024LL * 1024 * 1024, "1 GB"},
        {1024LL * 1024 * 1024 * 9 / 4, "2.25 GB"},
        {1024LL * 1024 * 1024 * 1024, "1 TB"},
        {1024LL * 1024 * 1024 * 1024 * 2048, "2048 TB"},
    };
    for (const auto& c : cases) EXPECT_EQ(UtilFile::FileLengthToString(c.length), c.text) << c.length;
}

#include "engine/text/JsonRecord.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// The defaults differ from the values the test saves, so a field that was not read shows up as 5
// or "none".
struct SavedOptions {
    int volume = 5;
    std::string name = "none";
};
JSON_FIELDS(SavedOptions, volume, name)

TEST(UtilFileJsonTest, ObjectsTravelThroughJsonFiles) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "options.json").string();
    EXPECT_FALSE(Zendra::UtilFile::LoadJsonToObject<SavedOptions>(path));  // missing file
    ASSERT_TRUE(Zendra::UtilFile::SaveObjectToJson(SavedOptions{7, "자동"}, path, true));
    auto loaded = Zendra::UtilFile::LoadJsonToObject<SavedOptions>(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->volume, 7);
    EXPECT_EQ(loaded->name, "자동");
    std::string error;
    // The file starts with the UTF-8 byte-order mark, which the loader has to skip, and holds only
    // one of the two fields.
    engine::AtomicFile::Replace(path, std::string_view("\xEF\xBB\xBF{\"volume\": 3}"), error);
    EXPECT_EQ(Zendra::UtilFile::LoadJsonToObject<SavedOptions>(path)->name, "none");  // absent keeps default
    engine::AtomicFile::Replace(path, std::string_view("not json"), error);
    EXPECT_FALSE(Zendra::UtilFile::LoadJsonToObject<SavedOptions>(path));
    // null is valid JSON but no object, so it also gives no result, unlike a record full of
    // defaults.
    engine::AtomicFile::Replace(path, std::string_view(" null\n"), error);
    // Started only now, so the line found below comes from the null file and not from the failed
    // loads before it.
    testing_support::LogCapture log;
    EXPECT_FALSE(Zendra::UtilFile::LoadJsonToObject<SavedOptions>(path));
    EXPECT_TRUE(log.Contains("failed read json data"));
    // The parent folder "no" does not exist and is not created by saving.
    EXPECT_FALSE(Zendra::UtilFile::SaveObjectToJson(SavedOptions{}, (folder.path() / "no" / "x.json").string(), false));
}

// Every reader of a file the game reads, given a folder where its file is expected, as a damaged install
// or a mistaken setting would leave it: each gives its failure value (most with a log line), none throws.
struct FolderCase {
    const char* reader;
    // True demands at least one error line. False means that the log is not checked, not that it
    // must stay empty.
    bool logs;
    // Gives true when the reader returned its failure value; the cases turn differing results,
    // such as an empty optional, a status or a default, into this one answer.
    std::function<bool(const std::filesystem::path& data)> failsCleanly;
};

// Turns the callback into a result that can be waited for, whichever thread it comes on. A fetch
// that does not finish within five seconds counts as not failed cleanly, so the test reports it
// and does not hang. The ready check must come first, as get() would block without a limit.
bool FetchFails(const std::string& address) {
    services::LocalRemoteConfig config({address});
    std::promise<services::TaskOutcome> outcome;
    // The callback may come only once: a second set_value on the same promise would throw.
    config.FetchAsync([&outcome](const services::TaskOutcome& o) { outcome.set_value(o); });
    auto future = outcome.get_future();
    return future.wait_for(std::chrono::seconds(5)) == std::future_status::ready &&
           future.get().status == services::TaskStatus::Faulted;
}

const FolderCase s_folderCases[] = {
    {"text file", true, [](const auto& data) { return !engine::TextFile::Read(data / "object.json"); }},
    {"resource text", true, [](const auto&) { return !engine::Resources::LoadText("object.json"); }},
    {"resource bytes", true, [](const auto&) { return !engine::Resources::LoadBytes("object.json"); }},
    {"file:// request", false,
     [](const auto& data) {
         auto request = engine::WebRequest::Get("file://" + (data / "object.json").string());
         request->Send();
         // Both parts are needed: the request has to finish within the limit and to end as a
         // connection error.
         return request->Wait(5) && request->result() == engine::WebRequest::Result::ConnectionError;
     }},
    {"remote configuration by path", true,
     [](const auto& data) { return FetchFails((data / "config.json").string()); }},
    {"remote configuration in the data folder", true, [](const auto&) { return FetchFails("config.json"); }},
    {"remote configuration by file://", false,
     [](const auto& data) { return FetchFails("file://" + (data / "config.json").string()); }},
    {"remote configuration settings", true,
     [](const auto&) {
         // Failure shows as the built-in default address, compared with a freshly made Settings.
         return services::LocalRemoteConfig::LoadSettings().documentAddress ==
                services::LocalRemoteConfig::Settings().documentAddress;
     }},
    {"time service settings", true,
     [](const auto&) {
         // Current() is shared, so it is reloaded to make it look in the test's data folder.
         Zendra::TimeServiceSettings::Reload();
         return Zendra::TimeServiceSettings::Current().worldClockLink ==
                Zendra::TimeServiceSettings().worldClockLink;
     }},
    {"table", true,
     [](const auto& data) { return Zendra::CSVData((data / "table.csv").string()).GetLineCount() == 0; }},
    {"JSON object file", true,
     [](const auto& data) {
         return !Zendra::UtilFile::LoadJsonToObject<SavedOptions>((data / "object.json").string());
     }},
    {"stored object file", true,
     [](const auto& data) {
         return Zendra::Serializer::DeSerialize<std::string>((data / "object.json").string(), nullptr,
                                                             "none") == "none";
     }},
    {"cloud save", true,
     [](const auto& data) {
         services::CloudEntries entries;
         std::string error;
         return !services::CloudFolder(data / "cloud").Read(entries, error) && !error.empty();
     }},
    {"preference store", true,
     [](const auto& data) {
         // The store is shared by the whole process, so it is pointed at the damaged folder and
         // reloaded. The answer has to be taken before the path is reset, or it would describe
         // another store.
         engine::Application::SetPersistentDataPath((data / "prefs").string());
         engine::PlayerPrefs::Reload();
         // Saving must be refused as well as reading; Save is tried only once the store has shown
         // no key.
         const bool refused = !engine::PlayerPrefs::HasKey("any") && !engine::PlayerPrefs::Save();
         engine::Application::SetPersistentDataPath("");
         engine::PlayerPrefs::Reload();
         return refused;
     }},
};

TEST(FileReadersTest, AFolderWhereAFileIsExpectedIsAFailureNeverAnException) {
    testing_support::TempFolder data;
    for (const char* name :
         {"object.json", "config.json", "table.csv", "cloud/cloud.dat", "prefs/prefs.dat",
          services::LocalRemoteConfig::SETTINGS_FILE, Zendra::TimeServiceSettings::SETTINGS_FILE})
        std::filesystem::create_directories(data / name);
    engine::Application::SetDataPath(data.path().string());
    for (const FolderCase& c : s_folderCases) {
        testing_support::LogCapture log;
        // Starts as false, so a reader that throws fails the second check too.
        bool failedCleanly = false;
        EXPECT_NO_THROW(failedCleanly = c.failsCleanly(data.path())) << c.reader;
        EXPECT_TRUE(failedCleanly) << c.reader;
        if (c.logs) EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << c.reader;
    }
    // Undoes the shared state, so later tests do not keep a data path whose temporary folder is
    // gone.
    engine::Application::SetDataPath("");
    Zendra::TimeServiceSettings::Reload();
}

}  // namespace

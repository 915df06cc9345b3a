// The content bundles' settings resource, with numbers out of their ranges.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "shell/content/BundleSettings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using Zendra::BundleSettings;

// Writes a settings file with a single member for each case and loads it. A refused number must
// leave the default in place and log an error that names the member; an accepted one must log no
// error.
TEST(BundleSettingsTest, NumbersOutOfRangeTakeTheirDefaultsWithALineNamingThem) {
    testing_support::TempFolder data;
    engine::Application::SetDataPath(data.path().string());
    const BundleSettings defaults;
    struct Case {
        std::string member, value;
        const char* named;
    };
    // A null name marks a value that is accepted. 2147483647 fits an int and is still refused, so
    // the capacity has an upper limit of its own.
    const Case cases[] = {
        {"preDownloadCapacity", "4", nullptr},
        {"preDownloadCapacity", "2147483647", "preDownloadCapacity"},
        {"preDownloadCapacity", "-1", "preDownloadCapacity"},
        {"maxBundleBytes", "9223372036854775807", "maxBundleBytes"},
        {"maxBundleBytes", "0", "maxBundleBytes"},
        {"maxDescriptionBytes", "9223372036854775807", "maxDescriptionBytes"},
        {"downloadTimeout", "1e30", "downloadTimeout"},
        {"downloadTimeout", "-5", "downloadTimeout"},
        {"downloadTimeout", "30", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member + " = " + c.value);
        // A fresh capture for each case keeps an earlier case's error line from satisfying this
        // one.
        testing_support::LogCapture log;
        data.Write(BundleSettings::RESOURCE_NAME, "{\"" + c.member + "\": " + c.value + "}");
        const BundleSettings settings = BundleSettings::Load();
        if (c.named) {
            EXPECT_TRUE(log.Contains(std::string(BundleSettings::RESOURCE_NAME) + " " + c.named,
                                     engine::LogLevel::Error));
            // All four numbers must equal the defaults: three were not given and the fourth was
            // refused.
            EXPECT_EQ(settings.preDownloadCapacity, defaults.preDownloadCapacity);
            EXPECT_EQ(settings.maxBundleBytes, defaults.maxBundleBytes);
            EXPECT_EQ(settings.maxDescriptionBytes, defaults.maxDescriptionBytes);
            EXPECT_EQ(settings.downloadTimeout, defaults.downloadTimeout);
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        }
    }
    // The data path is global, so it is reset before the temporary folder goes away.
    engine::Application::SetDataPath("");
}

}  // namespace

/*
 * Checks how log lines travel from Debug through an installed LogOutput to a console stream and a
 * size-limited file, and how LogSettings are read from log.json. A LogOutput holds the log channel
 * from construction to destruction, so tests that need its aftermath put it in an inner block. The
 * fixture lends it a temporary file as console, which can be read back, and a fresh folder in
 * which test.log appears.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/log/DebugEmpty.h"
#include "core/log/LogOutput.h"
#include "engine/Application.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using engine::LogLevel;
using Zendra::Debug;
using Zendra::LogOutput;
using Zendra::LogSettings;

namespace {

// The output installed in a fresh player's data folder, its console a temporary file.
class LogOutputTest : public testing_support::PersistentDataTest {
protected:
    // Runs after the test body, whose local LogOutput is gone by then, so nothing writes to the
    // closed stream. The check covers a tmpfile call that failed and gave null.
    ~LogOutputTest() override {
        if (console) std::fclose(console);
    }
    std::string Console() const {
        // Switching a stream from writing to reading needs a flush or a reposition in between.
        // Reading to the end also leaves the position where later output belongs.
        std::fflush(console);
        std::string text;
        std::rewind(console);
        // The character is held in an int so that EOF stays distinct from every byte value.
        for (int c; (c = std::fgetc(console)) != EOF;) text += static_cast<char>(c);
        return text;
    }
    // The default limit of 1 MiB is far above what the tests write, so a file is moved aside only
    // where a test passes a small limit.
    static LogSettings Settings(const std::string& shownLevel, std::int64_t maxFileBytes = 1024 * 1024) {
        LogSettings settings;
        settings.shownLevel = shownLevel;
        settings.fileName = "test.log";
        settings.maxFileBytes = maxFileBytes;
        return settings;
    }

    std::FILE* console = std::tmpfile();
};

}  // namespace

TEST_F(LogOutputTest, TheShownLevelDecidesWhatReachesTheConsoleAndTheFile) {
    struct Case {
        const char* shownLevel;
        std::vector<bool> shown;  // info, warning, error, exception
    };
    const Case cases[] = {
        {"Info", {true, true, true, true}},
        {"Warning", {false, true, true, true}},
        {"Error", {false, false, true, true}},
        {"Exception", {false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownLevel);
        std::FILE* out = std::tmpfile();
        // The case before this one left its own test.log, whose lines would otherwise be found
        // again below.
        std::filesystem::remove(persistent / "test.log");
        {
            // The inner block destroys the output before its stream is read and closed and before
            // the file is read.
            LogOutput output(out);
            output.Configure(Settings(c.shownLevel));
            Debug::Log("an info line");
            Debug::LogWarningFormat("a warning about '{0}'", "cards.json");
            Debug::LogError("an error line");
            Debug::LogException(std::runtime_error("a thrown line"));
        }
        std::fflush(out);
        std::rewind(out);
        std::string printed;
        for (int ch; (ch = std::fgetc(out)) != EOF;) printed += static_cast<char>(ch);
        std::fclose(out);
        const std::string kept = persistent.Read("test.log");
        // Console lines start with the program name. The file texts begin at the space before the
        // level, so whatever stands ahead of it in the file is left unchecked.
        const char* lines[] = {"gostop: info: an info line", "gostop: warning: a warning about 'cards.json'",
                               "gostop: error: an error line", "gostop: exception: "};
        const char* fileLines[] = {" info: an info line", " warning: a warning about 'cards.json'",
                                   " error: an error line", " exception: "};
        for (int i = 0; i < 4; ++i) {
            // Each line is checked both ways: with "Error", the info and warning lines must be
            // missing and the other two present.
            EXPECT_EQ(printed.find(lines[i]) != std::string::npos, c.shown[i]) << lines[i] << "\n" << printed;
            EXPECT_EQ(kept.find(fileLines[i]) != std::string::npos, c.shown[i]) << fileLines[i] << "\n"
                                                                                << kept;
        }
    }
}

TEST_F(LogOutputTest, ARunThatLogsNothingShownLeavesNoFile) {
    {
        LogOutput output(console);
        output.Configure(Settings("Warning"));
        Debug::Log("below the shown level");
    }
    EXPECT_EQ(Console(), "");
    // Constructing and configuring the output therefore creates no file by itself.
    EXPECT_FALSE(persistent.Has("test.log"));
}

TEST_F(LogOutputTest, AFullFileIsMovedAsideAndANewOneBegins) {
    LogOutput output(console);
    output.Configure(Settings("Warning", 1024));
    EXPECT_EQ(output.filePath(), persistent / "test.log");
    // The message texts alone come to 1630 bytes (10 of 40 and 30 of 41), so the 1024-byte limit
    // must be reached at least once.
    for (int i = 0; i < 40; ++i) Debug::LogWarningFormat("line {0} of forty, padded to fill the file", i);
    ASSERT_TRUE(persistent.Has("test.log.1"));
    const std::string current = persistent.Read("test.log");
    const std::string aside = persistent.Read("test.log.1");
    EXPECT_LE(current.size(), 1024u);
    EXPECT_LE(aside.size(), 1024u);
    EXPECT_NE(current.find("line 39 of forty"), std::string::npos);
    EXPECT_EQ(aside.find("line 39 of forty"), std::string::npos);
    // However often the file fills, one set-aside file is kept beside the current one.
    EXPECT_EQ(persistent.List(), (std::vector<std::string>{"test.log", "test.log.1"}));
    // The console is never cut.
    EXPECT_NE(Console().find("line 0 of forty"), std::string::npos);
}

TEST_F(LogOutputTest, ItGivesTheChannelBackAsItGoes) {
    testing_support::LogCapture capture;
    {
        // The output takes the channel over from the capture, and its destructor hands it back. It
        // is not configured here, so its starting settings must already let an error through.
        LogOutput output(console);
        Debug::LogError("to the output");
    }
    Debug::LogError("to the capture");
    EXPECT_FALSE(capture.Contains("to the output"));
    EXPECT_TRUE(capture.Contains("to the capture", LogLevel::Error));
    EXPECT_EQ(Console(), "gostop: error: to the output\n");
}

TEST(LogSettingsTest, ShippedSettingsLoadAndValuesOutOfRangeFallBackToTheirDefaults) {
    testing_support::LogCapture capture;
    // Loaded before the data path is changed below, so these are the shipped values.
    const LogSettings shipped = LogSettings::Load();
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(shipped.shownLevel, "Warning");

    testing_support::TempFolder data;
    engine::Application::SetDataPath(data.path().string());
    struct Case {
        const char* json;
        const char* named;  // in the error line
    };
    // A readable but unacceptable value is reported with its field and content. 1e300 does not fit
    // a 64-bit integer and the last text is cut short, so for those two only the file name is
    // looked for.
    const Case cases[] = {
        {R"({"shownLevel":"Loud"})", "shownLevel 'Loud'"},
        {R"({"fileName":"../outside.log"})", "fileName '../outside.log'"},
        {R"({"fileName":""})", "fileName ''"},
        {R"({"maxFileBytes":-5})", "maxFileBytes -5"},
        {R"({"maxFileBytes":1e300})", "log.json"},
        {R"({"shownLevel":)", "log.json"},
    };
    const LogSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this, an error line from an earlier case could satisfy the check; the last two
        // look for the same text.
        capture.Clear();
        data.Write("log.json", c.json);
        const LogSettings loaded = LogSettings::Load();
        EXPECT_EQ(loaded.shownLevel, defaults.shownLevel);
        EXPECT_EQ(loaded.fileName, defaults.fileName);
        EXPECT_EQ(loaded.maxFileBytes, defaults.maxFileBytes);
        EXPECT_TRUE(capture.Contains(c.named, LogLevel::Error));
    }
    // The path is static and would otherwise go on naming the temporary folder after it is gone.
    engine::Application::SetDataPath("");
}

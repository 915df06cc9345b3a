/*
 * Checks which links may be opened, what of an id or link may reach the log, and how shares are
 * written down. Each row of the link table runs as a test of its own against a scripted opener,
 * whose list of opened links and captured log are both inspected. The share test reads the log
 * file back line by line while the sheet is still alive, so a share must be in the file when its
 * call returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/LocalShareSheet.h"
#include "services/LogRedaction.h"
#include "services/OnlineSettings.h"
#include "services/ScriptedLinkOpener.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

struct LinkCase {
    const char* url;
    bool opened;
};

class LinkAllowListTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkAllowListTest, OnlyTheShippedSchemesAreOpened) {
    testing_support::LogCapture log;
    services::ScriptedLinkOpener opener;
    const LinkCase& link = GetParam();
    EXPECT_EQ(opener.Open(link.url), link.opened) << link.url;
    // The return value alone is not enough: a refused link must also leave nothing in the list of
    // opened links.
    EXPECT_EQ(opener.opened().size(), link.opened ? 1u : 0u);
    if (!link.opened) EXPECT_TRUE(log.Contains("is refused", engine::LogLevel::Warning));
    // A refused link with a query is never logged in full.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkAllowListTest,
    ::testing::Values(LinkCase{"https://store.example.com/apps/details?id=com.example.gostop", true},
                      LinkCase{"HTTPS://www.example.com/", true}, LinkCase{"market://details?id=x", true},
                      LinkCase{"fb://page/examplegames", true}, LinkCase{"instagram://user?username=x", true},
                      LinkCase{"http://www.example.com/", false},
                      LinkCase{"javascript:alert(document.cookie)", false},
                      LinkCase{"JavaScript://%0aalert(1)", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"intent://scan/#Intent;scheme=zxing;end", false},
                      LinkCase{"data:text/html;base64,PHNjcmlwdD4=", false},
                      LinkCase{"ftp://example.com/?secret=1", false}, LinkCase{"https:example.com", false},
                      LinkCase{"https://", false}, LinkCase{" https://example.com/", false},
                      LinkCase{"https://exa mple.com/", false}, LinkCase{"www.example.com", false},
                      LinkCase{"", false}, LinkCase{"1https://example.com", false}));

TEST(LogRedactionTest, IdsKeepTheirStartAndLinksLoseTheirQuery) {
    // Four characters are kept and the rest becomes an ellipsis. An id of three characters shows
    // none of them, since its start would be the whole id.
    EXPECT_EQ(services::ShortId("player-123456"), "play…");
    EXPECT_EQ(services::ShortId("abc"), "…");
    EXPECT_EQ(services::ShortId(""), "");
    EXPECT_EQ(services::LinkForLog("https://a.example/x?token=secret"), "https://a.example/x?…");
    // A fragment is cut just like a query and leaves the same "?…" mark, so the log shows that
    // something was removed but not which kind.
    EXPECT_EQ(services::LinkForLog("https://a.example/x#secret"), "https://a.example/x?…");
    EXPECT_EQ(services::LinkForLog("https://a.example/x"), "https://a.example/x");
}

TEST(ShareLogTest, EveryShareIsOneLineOfTheLogAndTheTextShareIsPlainText) {
    testing_support::TempFolder folder;
    services::LocalShareSheet sheet(folder / "share_log.txt");
    sheet.ShareText({"I won 1,200!\nhttps://store.example.com/app?id=1", "Go-Stop",
                     services::OnlineSettings::Get().share.mimeType, "Share with"});
    sheet.ShareImage((folder / "2024-01-01_10-00-00_screenshot_screenshot.png").string());
    std::ifstream in(folder / "share_log.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // Fields are separated by tabs, and the line break in the text is written as a backslash and
    // an n, so one share stays one line. The "Share with" text is not logged.
    EXPECT_EQ(lines[0], "text\ttext/plain\tGo-Stop\tI won 1,200!\\nhttps://store.example.com/app?id=1");
    EXPECT_EQ(lines[1], "image\t" + (folder / "2024-01-01_10-00-00_screenshot_screenshot.png").string());
}

}  // namespace

// The share, link and social buttons as a touch uses them: the share's body and its line in the share
// log, the links handed to the link opener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/ui/Button.h"
#include "online/social/UIButtonLink.h"
#include "online/social/UIButtonShare.h"
#include "online/social/UIButtonSocial.h"
#include "services/LocalShareSheet.h"
#include "services/OnlineSettings.h"
#include "services/ScriptedLinkOpener.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using Zendra::UIButtonLink;
using Zendra::UIButtonShare;
using Zendra::UIButtonSocial;

namespace {

// Installs a share sheet and a link opener as the process-wide defaults before a test body runs,
// so the buttons reach these instead of a real device service. The destructor clears both
// defaults, or later tests would still share into this test's folder and log.
class SocialButtonsTest : public testing_support::EngineTest {
protected:
    SocialButtonsTest() {
        sheet = std::make_shared<services::LocalShareSheet>(folder / "share_log.txt");
        services::IShareSheet::SetDefaultInstance(sheet);
        opener = std::make_shared<services::ScriptedLinkOpener>();
        services::ILinkOpener::SetDefaultInstance(opener);
    }
    ~SocialButtonsTest() override {
        services::IShareSheet::SetDefaultInstance(nullptr);
        services::ILinkOpener::SetDefaultInstance(nullptr);
    }

    // A button entity with the component `T`, started.
    template <class T>
    std::pair<T*, engine::Button*> Make(const char* name) {
        engine::Entity* entity = engine::Entity::Create(name);
        // The Button goes on before T, so the entity already has one when T is added.
        auto* button = entity->AddComponent<engine::Button>();
        auto* component = entity->AddComponent<T>();
        return {component, button};
    }

    // Declared before the sheet on purpose: members are destroyed in reverse order, so the sheet
    // that writes share_log.txt is released before the folder holding that file.
    testing_support::TempFolder folder;
    std::shared_ptr<services::LocalShareSheet> sheet;
    std::shared_ptr<services::ScriptedLinkOpener> opener;
};

TEST_F(SocialButtonsTest, ATouchSharesTheTextAndTheLinkAndLogsTheShare) {
    struct Case {
        const char* text;
        const char* expectedBody;
        const char* expectedLine;
    };
    // The body keeps the tab and puts the link on a new line, while the log writes both as the two
    // characters \t and \n, so one share stays one line of tab-separated fields. With an empty
    // text the body is the link alone, without a leading newline.
    const std::vector<Case> cases{
        {"큰 승리!\t10배", "큰 승리!\t10배\nhttps://s.example/app",
         "text\ttext/plain\t자랑\t큰 승리!\\t10배\\nhttps://s.example/app"},
        {"", "https://s.example/app", "text\ttext/plain\t자랑\thttps://s.example/app"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts the case without a log, since the comparison below is with the whole file and
        // expects exactly one line.
        std::filesystem::remove(sheet->logFile());
        auto [share, button] = Make<UIButtonShare>("ButtonShare");
        share->Initialize(c.text, "자랑", "공유하기", "https://s.example/app");
        Frames(1);
        EXPECT_EQ(share->shareUrl(), "https://s.example/app");
        EXPECT_EQ(share->m_szShareUrlIPhone, "https://s.example/app");
        const services::TextShare made = share->MakeShare();
        EXPECT_EQ(made.body, c.expectedBody);
        EXPECT_EQ(made.mimeType, services::OnlineSettings::Get().share.mimeType);
        EXPECT_EQ(made.chooserTitle, "공유하기");
        EXPECT_TRUE(button->Click());
        EXPECT_EQ(folder.Read("share_log.txt"), std::string(c.expectedLine) + "\n");
        Frames(2);  // the prize entry a frame later: no prize event runs, nothing is asked
        // Removes this case's button before the next one is made under the same name.
        engine.Destroy(share->entity());
        Frames(1);
    }
}

TEST_F(SocialButtonsTest, TheLinkButtonOpensItsOwnLinkBeforeTheGlobalOne) {
    auto [link, button] = Make<UIButtonLink>("ButtonLink");
    EXPECT_EQ(link->urlLinkAndroid, services::OnlineSettings::Get().links.developerPageUrl);
    // The global link is only a fallback: the first click opens the button's own link although a
    // global one is set, and the second click uses the global one because the own link was
    // emptied.
    link->SetGlobalLink("https://winner.example/form");
    Frames(1);
    button->Click();
    link->urlLinkAndroid.clear();
    button->Click();
    EXPECT_EQ(opener->opened(),
              (std::vector<std::string>{services::OnlineSettings::Get().links.developerPageUrl,
                                        "https://winner.example/form"}));
}

TEST_F(SocialButtonsTest, TheSocialButtonOpensTheAppLinkThenTheWebPage) {
    auto [social, button] = Make<UIButtonSocial>("ButtonSocial");
    social->m_eType = UIButtonSocial::TYPE::INSTAGRAM;
    social->m_szPageID = "maker";
    Frames(1);
    // One click puts two links in the opener's list, the app link first and then the web page,
    // both ending in the page id.
    button->Click();
    const auto& links = services::OnlineSettings::Get().links;
    // Stops here if the settings list is too short, because index 1, the INSTAGRAM entry, is read
    // below.
    ASSERT_GE(links.socialAppUrls.size(), 2u);
    // Only the allowed schemes get through the opener; the shipped settings allow both.
    EXPECT_EQ(opener->opened(),
              (std::vector<std::string>{links.socialAppUrls[1] + "maker", links.socialWebUrls[1] + "maker"}));
    // A value outside the enum gives an empty link, so callers need no range check of their own.
    EXPECT_EQ(UIButtonSocial::APP_URL(static_cast<UIButtonSocial::TYPE>(7)), "");
}

}  // namespace

/*
 * Checks when the cross promotion popup opens, which link it leads to and when its picture is
 * downloaded again. Start plays one scene start with a fixed random draw against a scripted list
 * and picture, clicks the link if the popup opened, and clears the static state afterwards. What
 * carries over from one Start to the next is therefore what was stored on the device: the day of
 * the last start and the picture with its version. The last test needs no scene and checks banner
 * choice and picture names directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "online/crosspromo/CrossPromotion.h"
#include "services/ScriptedLinkOpener.h"
#include "tests/online/remote/RemoteContentFixture.h"

using engine::PlayerPrefs;
using Zendra::CrossPromotion;
using Zendra::CrossPromotionInfo;

namespace {

// Used both for the clock and for the stored day, so that "same day" and "new day" in the table
// keep their meaning if it is changed. It has to stay above 1, as the table also stores the day
// before.
constexpr int TODAY = 5;

class CrossPromotionTest : public testing_support::RemoteContentTest {
protected:
    CrossPromotionTest() {
        CrossPromotion::ResetState();
        clock().SetUtcTicks(engine::DateTime(2024, 2, TODAY, 9, 0, 0).Ticks());
        Script("/other.png", {200, testing_support::PngBytes(), "image/png"});
        UseList(1);
    }
    ~CrossPromotionTest() override { CrossPromotion::ResetState(); }

    // An empty body serves the usual list, in which this app points to "Other" at the given
    // version. Any other body is sent unchanged and the version is then ignored.
    void UseList(int version, const std::string& body = "") {
        Script(
            "/apps.json",
            {200, body.empty() ? R"({"items":[{"name":")" + engine::Application::productName() +
                                     R"(","enable_GooglePlay":true,"targetProductName_GooglePlay":"Other"},)"
                                     R"({"name":"Other","version":)" +
                                     std::to_string(version) + R"(,"imageUrl":")" + server.url("/other.png") +
                                     R"(","urlGooglePlay":"https://store.example.com/other"}]})"
                               : body});
        Zendra::RemoteContentSettings settings = Zendra::RemoteContentSettings::Get();
        settings.crossPromotionUrl = server.url("/apps.json");
        Zendra::RemoteContentSettings::Override(settings);
    }

    // One start of the scene; whether the popup opened.
    bool Start(float rate, float draw) {
        engine::Entity* root = engine::Entity::Create("Cross");
        engine::Entity* popup = engine::Entity::Create("Popup", root);
        CrossPromotion* cross = root->AddComponent<CrossPromotion>();
        cross->m_objPopup = popup;
        cross->ImgCrossGame = popup->AddComponent<engine::Image>();
        cross->ShowRate = rate;
        cross->m_randomValue = [draw] { return draw; };
        popup->SetActive(false);
        const bool opened = FramesUntil([&] { return popup->activeSelf(); }, 1.0);
        last = cross->referrerUrl();
        if (opened) cross->OnClickCrossLink();
        engine.Destroy(root);
        Frames(1);
        CrossPromotion::ResetState();
        return opened;
    }

    std::string last;
};

TEST_F(CrossPromotionTest, ThePopupShowsOnANewDayOfTheMonthAndOtherwiseByTheDraw) {
    struct Case {
        int storedDay;
        float rate;
        float draw;
        bool shown;
    };
    // A stored day 4 opens the popup even at rate 0. On the same day the draw must not exceed the
    // rate, equality included: 0 against 0 and 1 against 1 open it, 0.5 against 0 does not.
    for (const Case& c : std::vector<Case>{
             {TODAY - 1, 0, 1, true}, {TODAY, 0, 0, true}, {TODAY, 0, 0.5f, false}, {TODAY, 1, 1, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "stored " << c.storedDay << " rate " << c.rate << " draw " << c.draw);
        PlayerPrefs::SetInt("CrossPromotion", c.storedDay);
        EXPECT_EQ(Start(c.rate, c.draw), c.shown);
        // Today is stored after each start, also after the one that showed nothing, so the free
        // showing of a new day is used up by the first start.
        EXPECT_EQ(PlayerPrefs::GetInt("CrossPromotion"), TODAY);
    }
}

TEST_F(CrossPromotionTest, TheStoreLinkCarriesTheReferrerAndGoesThroughTheLinkOpener) {
    auto opener = std::make_shared<services::ScriptedLinkOpener>();
    services::ILinkOpener::SetDefaultInstance(opener);
    ASSERT_TRUE(Start(1, 0));
    // The referrer is one parameter holding several, so its inner signs are escaped: %3D is "="
    // and %26 is "&". It reads utm_source=CrossPromotion, utm_medium=popup and utm_campaign with
    // the app's identifier.
    const std::string expected =
        "https://store.example.com/"
        "other&referrer=utm_source%3DCrossPromotion%26utm_medium%3Dpopup%26utm_campaign%3D" +
        engine::Application::identifier();
    EXPECT_EQ(last, expected);
    EXPECT_EQ(opener->opened(), std::vector<std::string>{expected});
    services::ILinkOpener::SetDefaultInstance(nullptr);
}

TEST_F(CrossPromotionTest, PicturesAreCachedByEntryVersion) {
    ASSERT_TRUE(Start(1, 0));
    ASSERT_TRUE(Start(1, 0));
    // Two starts, one download: the second takes the stored picture because the list still says
    // version 1. The state reset between them does not touch it.
    EXPECT_EQ(Requests("/other.png"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Other_Standard"), 1);
    // Same picture address, higher version: the version alone makes the picture be fetched again,
    // and the stored number follows.
    UseList(2);
    ASSERT_TRUE(Start(1, 0));
    EXPECT_EQ(Requests("/other.png"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Other_Standard"), 2);
}

TEST_F(CrossPromotionTest, DamagedListsAndPicturesOpenNothing) {
    UseList(1, "not json at all");
    EXPECT_FALSE(Start(1, 0));
    UseList(1);
    // The answer claims success and a picture type, so the damage shows only on decoding. No
    // version is stored then, hence the default of -1 below; otherwise the bad picture would count
    // as cached.
    Script("/other.png", {200, "not a picture", "image/png"});
    EXPECT_FALSE(Start(1, 0));
    EXPECT_EQ(PlayerPrefs::GetInt("Other_Standard", -1), -1);
}

TEST(CrossPromotionInfoTest, TheBannerIsAnotherAppWithABannerPicture) {
    CrossPromotionInfo info;
    info.items.resize(3);
    info.items[0].name = "Self";
    info.items[0].imageUrlBanner = "https://a";
    info.items[1].name = "B";
    info.items[2].name = "C";
    info.items[2].imageUrlBanner = "https://c";
    // The draw picks the first candidate. "Self" is out by name and "B" for lack of a banner, so
    // index 0 is "C". With C's banner gone no candidate is left, and an entry with an empty name
    // comes back.
    EXPECT_EQ(info.GetItem_RandomBanner("Self", [](int) { return 0; }).name, "C");
    info.items[2].imageUrlBanner.clear();
    EXPECT_EQ(info.GetItem_RandomBanner("Self", [](int) { return 0; }).name, "");
    EXPECT_TRUE(info.GetItem("missing").enable_GooglePlay);
    EXPECT_FALSE(Zendra::PictureCache::IsPlainName("../x"));
    // The explicit length keeps the zero byte inside the string; built from the literal alone it
    // would end after "a" and be an acceptable name.
    EXPECT_FALSE(Zendra::PictureCache::IsPlainName(std::string("a\0b", 3)));
    EXPECT_FALSE(Zendra::PictureCache::IsPlainName(std::string(200, 'a')));
    EXPECT_TRUE(Zendra::PictureCache::IsPlainName("Other_Standard"));
}

}  // namespace

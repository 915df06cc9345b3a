/*
 * Drives coupon redemption against a scripted remote configuration and records what the player
 * would notice. Serve puts coupons into the configuration as JSON, LoadPlayerData makes redeeming
 * possible, and a request is answered through static events whose handlers fill two lists: answers
 * and granted attachment values. A request inside the fetch throttle is judged at once from the
 * active values, while a later one starts a fetch and is answered when that fetch ends. The tests
 * therefore choose between the two paths by waiting out the throttle or not.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "engine/text/JsonRecord.h"
#include "online/coupon/ServerCouponBox.h"
#include "tests/online/mail/PlayerDataFixture.h"

using Zendra::ServerCouponBox;
using Zendra::ServerCouponData;
using ERROR = Zendra::ServerCouponBox::ERROR;

namespace online_testing {
namespace {

// The window is given in ticks. The gifts come in by value, so each string can be moved into its
// attachment, and they keep their order, which the attachment test relies on.
ServerCouponData Coupon(std::int64_t start, std::int64_t end, std::vector<std::string> gifts = {"gift"}) {
    ServerCouponData coupon;
    coupon.m_szID = "id";
    coupon.m_dateStart.value = start;
    coupon.m_dateEnd.value = end;
    for (std::string& gift : gifts) coupon.m_lstAttachments.push_back({"money", std::move(gift)});
    return coupon;
}

// What the player's requests were answered: "ok" or the error's number, per request in order.
class CouponBoxTest : public PlayerDataTest {
protected:
    CouponBoxTest() {
        engine::Entity::Create("coupons")->AddComponent<ServerCouponBox>();
        ServerCouponBox::onServerCouponRewarded.Add(
            [this](const ServerCouponData*) { answers.push_back("ok"); });
        // A refusal is recorded as code and number, so a refused "C" outside its window reads
        // "C:2". The numbers seen here are 0 for player data not loaded, 1 for a code that is
        // unknown, empty or meant for another player, 2 for outside the window and 3 for already
        // redeemed.
        ServerCouponBox::onServerCouponFailed.Add([this](const std::string& code, ERROR error) {
            answers.push_back(code + ":" + std::to_string(static_cast<int>(error)));
        });
        ServerCouponBox::s_recvAttachment.Add([this](const ServerCouponData::AttachmentData* attachment) {
            granted.push_back(attachment->m_szValue);
        });
    }

    static std::string Key(const std::string& code) { return ServerCouponBox::KEY_COUPON_ID_PREFIX + code; }
    void Serve(const std::map<std::string, ServerCouponData>& coupons) {
        std::map<std::string, std::string> values;
        // The map key is the code the player types; the configuration key is that code behind the
        // prefix. The record's own m_szID stays "id" for each coupon, so a coupon is found by its
        // key and not by its id.
        for (const auto& [code, coupon] : coupons) values[Key(code)] = engine::JsonRecord::ToJson(coupon);
        InitConfig(values);
    }
    // A request made past the fetch throttle, answered once its fetch ends.
    void RequestFetched(const std::string& code) {
        WaitOutThrottle();
        // Counted before the request, so the check below shows that this very request started a
        // fetch. Had it been throttled, it would have been answered at once and CompleteFetch
        // would have nothing of its own to finish.
        const int fetches = remote->fetchCount();
        ServerCouponBox::RequestCouponReward(code);
        EXPECT_EQ(remote->fetchCount(), fetches + 1);
        CompleteFetch();
    }

    std::vector<std::string> answers;
    std::vector<std::string> granted;
};

TEST_F(CouponBoxTest, TheWindowIncludesBothEndsAndTheTargetMustBeTheSignedInPlayer) {
    struct Case {
        const char* name;
        std::int64_t start, end;
        const char* target;
        bool signedIn;
        const char* answer;
    };
    // One moment serves the whole table, so that "starts now" and "ends now" fall exactly on the
    // edges and the refused cases miss them by one second.
    const std::int64_t t = Now();
    const Case cases[] = {
        {"open", t - kHour, t + kHour, "", false, "ok"},
        {"starts now", t, t + kHour, "", false, "ok"},
        {"ends now", t - kHour, t, "", false, "ok"},
        {"ended a second ago", t - kHour, t - kSecond, "", false, "C:2"},
        {"starts in a second", t + kSecond, t + kHour, "", false, "C:2"},
        {"for this player", t - kHour, t + kHour, "scripted-player", true, "ok"},
        {"for this player, signed out", t - kHour, t + kHour, "scripted-player", false, "C:1"},
        {"for another player", t - kHour, t + kHour, "other", true, "C:1"},
    };
    std::map<std::string, ServerCouponData> coupons;
    for (const Case& c : cases) {
        ServerCouponData coupon = Coupon(c.start, c.end);
        coupon.m_szTargetUserID = c.target;
        // Each case is a coupon of its own under its own code. With a shared code, the first
        // success would turn the later answers into "already redeemed".
        coupons[c.name] = coupon;
    }
    Serve(coupons);
    clock().SetUtcTicks(t);  // the frame of the initial fetch moved the clock on
    LoadPlayerData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // Signing out first keeps a sign-in of the previous case from deciding this one.
        game->SignOut();
        if (c.signedIn) SignIn();
        // Judged at the moment of the request: the throttle answers at once from the active values.
        ServerCouponBox::RequestCouponReward(c.name);
        // The leading C of an expected refusal stands for the case's name: "C:2" in the row "ended
        // a second ago" becomes "ended a second ago:2". An "ok" is taken as it is.
        const std::string expected = c.answer[0] == 'C' ? c.name + std::string(c.answer + 1) : c.answer;
        EXPECT_EQ(answers, std::vector<std::string>{expected});
        EXPECT_EQ(ServerCouponBox::IsCouponRewarded(c.name), expected == "ok");
    }
}

TEST_F(CouponBoxTest, RefusalsBeforeAnyFetch) {
    Serve({{"C", Coupon(Now() - kHour, Now() + kHour)}});
    const int fetches = remote->fetchCount();
    // With the throttle over, a request that got as far as fetching would raise the count, so the
    // unchanged count below shows that both refusals come before any fetch.
    WaitOutThrottle();
    ServerCouponBox::RequestCouponReward("C");  // the player's data is not loaded
    LoadPlayerData();
    ServerCouponBox::RequestCouponReward("");
    EXPECT_EQ(answers, (std::vector<std::string>{"C:0", ":1"}));
    EXPECT_EQ(remote->fetchCount(), fetches);
    RequestFetched("c");  // another key than "C"
    RequestFetched("C");
    // This request follows a fetch directly and finds the code redeemed: it gets error 3, and the
    // count stays at the two fetches of the calls above.
    ServerCouponBox::RequestCouponReward("C");
    EXPECT_EQ(answers, (std::vector<std::string>{"C:0", ":1", "c:1", "ok", "C:3"}));
    EXPECT_EQ(remote->fetchCount(), fetches + 2);
}

TEST_F(CouponBoxTest, ARedeemedCouponRaisesItsAttachmentsInOrderThenOneAnswerAndSurvivesARestart) {
    Serve({{"GIFT", Coupon(Now() - kHour, Now() + kHour, {"a", "b", "c"})}});
    LoadPlayerData();
    RequestFetched("GIFT");
    EXPECT_EQ(granted, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(answers, std::vector<std::string>{"ok"});

    // Saving, reloading the preferences and resetting the state stand in for a restart: what is
    // known afterwards must have come from the stored copy.
    Zendra::EncryptPrefs::Save();
    engine::PlayerPrefs::Reload();
    Reset();
    LoadPlayerData();
    EXPECT_TRUE(ServerCouponBox::IsCouponRewarded("GIFT"));
}

TEST_F(CouponBoxTest, AFailedFetchStillAnswersFromTheValuesFetchedBefore) {
    Serve({{"C", Coupon(Now() - kHour, Now() + kHour)}});
    LoadPlayerData();
    // The next fetch ends as faulted. The coupon was already active from the initial fetch, so the
    // request is still granted.
    remote->SetFetchScript({services::TaskStatus::Faulted, "offline", services::LastFetchStatus::Failure,
                            services::FetchFailureReason::Error});
    RequestFetched("C");
    EXPECT_EQ(answers, std::vector<std::string>{"ok"});
}

TEST_F(CouponBoxTest, TwoPendingRequestsOfOneCodeGrantOnce) {
    Serve({{"C", Coupon(Now() - kHour, Now() + kHour)}});
    LoadPlayerData();
    // A slow fetch: the second request comes after the throttle and starts a fetch of its own.
    WaitOutThrottle();
    ServerCouponBox::RequestCouponReward("C");
    WaitOutThrottle();
    ServerCouponBox::RequestCouponReward("C");
    ASSERT_EQ(remote->pendingFetches(), 2);
    EXPECT_TRUE(answers.empty());
    // Completing answers both requests in the order they were made. The first redeems the code;
    // the second is judged after that and gets error 3, so one attachment is granted and the code
    // is saved once.
    CompleteFetch();
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "C:3"}));
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(*ServerCouponBox::couponSaves().value(), std::vector<std::string>{"C"});
}

}  // namespace
}  // namespace online_testing

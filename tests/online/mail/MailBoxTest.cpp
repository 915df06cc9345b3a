/*
 * Follows mails from remote configuration to the player's list. ServerMailBox reads the id list
 * and one record per id, keeps the mails that are due sorted and holds future ones in reserve;
 * CloudMailBox takes what it publishes and drops mails that are hidden, received, expired or meant
 * for someone else. The fixture notes each published list, counts the changes of the player's list
 * and collects granted attachments. Time is the scripted clock, so the moments of arrival and
 * expiry are reached by frames at chosen ticks. Tests that need a real fetch wait out the throttle
 * and complete it themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/text/StringLocalizer.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/text/JsonRecord.h"
#include "online/mail/CloudMailBox.h"
#include "online/mail/ServerMailBox.h"
#include "tests/online/mail/PlayerDataFixture.h"

using Zendra::CloudMailBox;
using Zendra::MAIL_TYPE;
using Zendra::ServerMailBox;
using Zendra::ServerMailData;

namespace online_testing {
namespace {

// By default a mail is visible and has 0 expire hours, which means that it does not expire.
ServerMailData Mail(int id, std::int64_t send, int expireHours = 0, MAIL_TYPE type = MAIL_TYPE::NORMAL) {
    ServerMailData mail;
    mail.m_iID = id;
    mail.m_eType = type;
    mail.m_szTitle = "mail " + std::to_string(id);
    mail.m_dateSendMail.value = send;
    mail.m_iExpireHours = expireHours;
    return mail;
}

std::vector<int> Ids(const std::vector<ServerMailData>& mails) {
    std::vector<int> ids;
    for (const ServerMailData& mail : mails) ids.push_back(mail.m_iID);
    return ids;
}

// A mail box placed once remote configuration is initialised with the list and records; the first
// build runs from the active values (the fetch right after the initial one is refused).
class MailBoxTest : public PlayerDataTest {
protected:
    MailBoxTest() {
        ServerMailBox::onServerMailList.Add([this](const std::vector<ServerMailData>* list) {
            // A null list means that a refresh brought nothing new. It is noted as {-1} to keep it
            // apart from an empty list, noted as {}; since ids have to be positive, -1 cannot be a
            // real mail.
            published.push_back(list ? Ids(*list) : std::vector<int>{-1});
        });
        CloudMailBox::onUserMailList.Add([this](const std::vector<ServerMailData>*) { ++userListRaised; });
        CloudMailBox::s_recvAttachment.Add(
            [this](const Zendra::IAttachment* attachment) { granted.push_back(attachment->value()); });
    }

    // The id list is separate from the records, so a test can name ids without a record or with a
    // wrong one.
    static std::map<std::string, std::string> Values(const std::string& idList,
                                                     const std::vector<ServerMailData>& mails) {
        std::map<std::string, std::string> values{{ServerMailBox::KEY_MAIL_ID_LIST, idList}};
        for (const ServerMailData& mail : mails)
            values[ServerMailBox::KEY_MAIL_ID_PREFIX + std::to_string(mail.m_iID)] =
                engine::JsonRecord::ToJson(mail);
        return values;
    }
    static std::string List(const std::vector<ServerMailData>& mails) {
        std::string list;
        for (const ServerMailData& mail : mails)
            list += (list.empty() ? "" : ",") + std::to_string(mail.m_iID);
        return list;
    }

    // Configuration comes first, because the box builds its list from it in the first frame. With
    // loaded false the player's data stays out, and a test can load it later to see what happens
    // to a list that was already built.
    void PlaceValues(std::map<std::string, std::string> values, bool loaded = true) {
        InitConfig(std::move(values));
        if (loaded) LoadPlayerData();
        engine::Entity::Create("mail")->AddComponent<CloudMailBox>();
        Frames(1);
    }
    void Place(const std::vector<ServerMailData>& mails, bool loaded = true) {
        PlaceValues(Values(List(mails), mails), loaded);
    }

    // Current is the list of due mails before the player is considered; User is what is left for
    // this player.
    static std::vector<int> Current() { return Ids(ServerMailBox::sortedMailData()); }
    static std::vector<int> User() { return Ids(CloudMailBox::userMails()); }

    std::vector<std::vector<int>> published;
    int userListRaised = 0;
    std::vector<std::string> granted;
};

TEST_F(MailBoxTest, OnlyPositiveNumericIdsWithTheirOwnRecordAreRead) {
    const std::int64_t sent = Now() - kHour;
    // Stored below under the key of id 7, so that the id in the record contradicts the id in its
    // key.
    ServerMailData wrongId = Mail(8, sent);
    // The empty entry, 0, -2 and "abc" are skipped without a lookup, which the missing log lines
    // show. 7 and 9 are looked up and each is reported as an error, and neither stops the rest
    // from being read. Mail 5 is one tick older than 3 and so comes second.
    std::map<std::string, std::string> values =
        Values("3,,5,0,-2,abc,7,9", {Mail(3, sent), Mail(5, sent - 1)});
    values["MAIL_ID_7"] = engine::JsonRecord::ToJson(wrongId);
    values["MAIL_ID_9"] = "{not json";
    PlaceValues(values);
    EXPECT_EQ(Current(), (std::vector<int>{3, 5}));
    EXPECT_TRUE(ServerMailBox::isInitialized());
    EXPECT_TRUE(log.Contains("wrong mail id: 7 holds the mail 8", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("the mail does not exist: 9", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("MAIL_ID_abc"));
    EXPECT_FALSE(log.Contains("MAIL_ID_-2"));
    EXPECT_FALSE(log.Contains("MAIL_ID_0"));
}

TEST_F(MailBoxTest, RecordsReadDatesAsTicksAndTextsAsLanguagePairs) {
    // A null sendMember has two meanings, told apart by sendTicks: with the past time the date is
    // written from that number, otherwise the record has no send date at all.
    struct Case {
        const char* sendMember;
        std::int64_t sendTicks;
        bool listed;
    };
    const std::int64_t past = Now() - kHour;
    const Case cases[] = {
        {nullptr, engine::DateTime::MaxTicks, false},                // no send date: the largest, never due
        {"-5", engine::DateTime::MinTicks, true},                    // below the smallest date
        {"3155378976000000000", engine::DateTime::MaxTicks, false},  // above the largest
        {nullptr, past, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sendMember ? c.sendMember : "none");
        // Each case builds its own configuration under the same id, so the state of the previous
        // one has to go first.
        Reset();
        published.clear();
        std::string send;
        if (c.sendMember)
            send = std::string(R"(,"m_dateSendMail":{"value":)") + c.sendMember + "}";
        else if (c.sendTicks == past)
            send = R"(,"m_dateSendMail":{"value":)" + std::to_string(past) + "}";
        // The title is JSON inside a JSON string, hence the doubled escaping: reading the record
        // gives a text, and title() picks the current language from that text. There are no expire
        // hours, so the expiry must come out as the largest date.
        const std::string record =
            R"({"m_iID":4,"m_eType":0,"m_szTitle":"{\"kor\":\"선물\",\"eng\":\"Gift\"}")" + send +
            R"(,"m_lstAttachments":[{"m_szKey":"money","m_szValue":"100"}]})";
        InitConfig({{"MAIL_ID_LIST", "4"}, {"MAIL_ID_4", record}});
        ServerMailBox::RefreshMailBox();
        // A mail that is due is found by its id, while one in the future waits in the reserve. The
        // mail has to be in one of the two before it can be read, as front() needs a filled list.
        ASSERT_TRUE(ServerMailBox::GetMailData(4) || !ServerMailBox::reservedMails().empty());
        const ServerMailData& mail = ServerMailBox::GetMailData(4) ? *ServerMailBox::GetMailData(4)
                                                                   : ServerMailBox::reservedMails().front();
        EXPECT_EQ(mail.sendTime().Ticks(), c.sendTicks);
        EXPECT_EQ(Current().size(), c.listed ? 1u : 0u);
        EXPECT_EQ(mail.m_lstAttachments.at(0).m_szValue, "100");
        EXPECT_EQ(mail.expireTime().Ticks(), engine::DateTime::MaxTicks);
        const bool korean =
            Zendra::StringLocalizer::currentLanguage() == Zendra::StringLocalizer::LANGUAGE::KOREAN;
        EXPECT_EQ(mail.title(), korean ? "선물" : "Gift");
    }
}

TEST_F(MailBoxTest, ExpiryIsSendTimePlusHoursUnlessThatPassesTheLargestDate) {
    struct Case {
        std::int64_t send;
        int hours;
        std::int64_t expire;
    };
    const std::int64_t t = Now();
    // Zero and negative hours mean no expiry. One hour before the largest date, 1 hour still fits
    // and lands exactly on it, while 2 hours would pass it and are held at the largest date.
    const Case cases[] = {
        {t, 0, engine::DateTime::MaxTicks},
        {t, -3, engine::DateTime::MaxTicks},
        {t, 24, t + 24 * kHour},
        {engine::DateTime::MaxTicks - kHour, 1, engine::DateTime::MaxTicks - kHour + kHour},
        {engine::DateTime::MaxTicks - kHour, 2, engine::DateTime::MaxTicks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(Mail(1, c.send, c.hours).expireTime().Ticks(), c.expire);
    }
    const ServerMailData day = Mail(1, t, 24);
    // The moment of expiry itself still counts as valid; one tick later the mail is expired.
    EXPECT_FALSE(day.IsExpired(engine::DateTime::Clamp(t + 24 * kHour)));
    EXPECT_TRUE(day.IsExpired(engine::DateTime::Clamp(t + 24 * kHour + 1)));
}

TEST_F(MailBoxTest, MailsArePublishedLatestFirstWithEqualTimesInIdOrder) {
    const std::int64_t t = Now();
    // Mails 9 and 4 were sent at the same time and are handed over in the wrong order, so only the
    // id can put 4 first. Mail 5 was sent four hours ago and lasted one, so it is missing from the
    // single published list.
    Place({Mail(7, t - 3 * kHour), Mail(2, t - kHour), Mail(9, t - 2 * kHour), Mail(4, t - 2 * kHour),
           Mail(5, t - 4 * kHour, 1)});
    EXPECT_EQ(published, (std::vector<std::vector<int>>{{2, 4, 9, 7}}));
    EXPECT_EQ(User(), (std::vector<int>{2, 4, 9, 7}));
}

TEST_F(MailBoxTest, ReservedMailsAreListedFromTheFrameTheirSendTimeComesEarliestFirst) {
    const std::int64_t t = Now();
    // The later mail is placed before the earlier one, so finding 10 at the front shows that the
    // reserve is sorted by send time.
    Place({Mail(1, t - kHour), Mail(20, t + 20 * kMinute), Mail(10, t + 10 * kMinute),
           Mail(30, engine::DateTime::MaxTicks)});
    EXPECT_EQ(Current(), (std::vector<int>{1}));
    ASSERT_EQ(ServerMailBox::reservedMails().size(), 3u);
    EXPECT_EQ(ServerMailBox::reservedMails().front().m_iID, 10);

    // One second early nothing moves; the frame at the exact send time lists the mail, and both
    // lists have it in that same frame.
    FrameAt(t + 10 * kMinute - kSecond);
    EXPECT_EQ(Current(), (std::vector<int>{1}));
    FrameAt(t + 10 * kMinute);
    EXPECT_EQ(Current(), (std::vector<int>{10, 1}));
    EXPECT_EQ(User(), (std::vector<int>{10, 1}));
    FrameAt(t + 20 * kMinute);
    EXPECT_EQ(Current(), (std::vector<int>{20, 10, 1}));
    // One publication for the first build and one for each of the two arrivals; the frame that
    // came too early published nothing.
    EXPECT_EQ(published.size(), 3u);
    EXPECT_EQ(ServerMailBox::reservedMails().size(), 1u);  // the one without a send date never comes
}

TEST_F(MailBoxTest, AMailLeavesThePlayersListInTheFirstFrameAfterItExpires) {
    const std::int64_t t = Now();
    // Both have the same send time, so they are listed by id. Mail 2 has no expiry and shows that
    // only the expired mail is taken out.
    Place({Mail(1, t, 24), Mail(2, t, 0)});
    EXPECT_EQ(User(), (std::vector<int>{1, 2}));
    const int raised = userListRaised;
    // At exactly 24 hours the mail is still valid, so neither the list nor the count changes. The
    // next frame moves the clock past that moment, and the removal raises the list once.
    FrameAt(t + 24 * kHour);
    EXPECT_EQ(User(), (std::vector<int>{1, 2}));
    EXPECT_EQ(userListRaised, raised);
    Frames(1);
    EXPECT_EQ(User(), (std::vector<int>{2}));
    EXPECT_EQ(userListRaised, raised + 1);
    FrameAt(t + 1000 * kHour);
    EXPECT_EQ(User(), (std::vector<int>{2}));
}

TEST_F(MailBoxTest, AHiddenMailIsReceivedOnceWhenTheListIsBuiltAndNeverListed) {
    ServerMailData hidden = Mail(3, Now() - kMinute, 0, MAIL_TYPE::HIDDEN);
    // Two blank attachments, filled below; they must be granted in this order.
    hidden.m_lstAttachments = {{}, {}};
    hidden.m_lstAttachments[0].m_szValue = "a";
    hidden.m_lstAttachments[1].m_szValue = "b";
    Place({hidden, Mail(4, Now() - kMinute)});
    EXPECT_EQ(User(), (std::vector<int>{4}));
    EXPECT_EQ(granted, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*CloudMailBox::mailSaves().value(), (std::vector<int>{3}));
    ServerMailBox::RefreshMailBox();  // throttled: republished unchanged
    // The second refresh goes through a real fetch and rebuilds the list. Mail 3 is among the
    // saved ids by then, so the two grants stay the only ones.
    WaitOutThrottle();
    ServerMailBox::RefreshMailBox();
    CompleteFetch();
    EXPECT_EQ(granted.size(), 2u);
}

TEST_F(MailBoxTest, AHiddenMailThatExpiredSinceTheBuildIsNotGrantedWhenTheListIsRepublished) {
    ServerMailData hidden = Mail(3, Now() - kMinute, 1, MAIL_TYPE::HIDDEN);
    hidden.m_lstAttachments = {{}};
    hidden.m_lstAttachments[0].m_szValue = "late";
    Place({hidden}, false);  // built before the player's data is loaded
    // The mail was still valid when the list was built. Without this check the test could pass
    // because the mail had been left out from the start.
    ASSERT_TRUE(ServerMailBox::GetMailData(3));
    FrameAt(Now() + 2 * kHour);
    // Loading the data makes the player's list be worked out from the old build. Expiry is judged
    // again at that point, so nothing is granted and the id is not saved as received.
    LoadPlayerData();
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(CloudMailBox::mailSaves().value()->empty());
}

TEST_F(MailBoxTest, AReceivedMailIsNeverListedAgainAlsoInANewRun) {
    ServerMailData gift = Mail(6, Now() - kMinute);
    gift.m_lstAttachments = {{}, {}};
    gift.m_lstAttachments[0].m_szValue = "first";
    gift.m_lstAttachments[1].m_szValue = "second";
    Place({gift, Mail(8, Now() - kHour)});
    std::vector<int> received;
    CloudMailBox::onReceivedMail.Add([&](const ServerMailData* mail) { received.push_back(mail->m_iID); });
    // An unknown id is ignored: no event is raised and nothing is granted.
    CloudMailBox::RequestRecvMail(99);  // no such mail
    EXPECT_TRUE(received.empty());
    CloudMailBox::RequestRecvMail(6);
    EXPECT_EQ(received, std::vector<int>{6});
    EXPECT_EQ(granted, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(User(), std::vector<int>{8});

    // A new run reads the received ids from the device's copy.
    Zendra::EncryptPrefs::Save();
    engine::PlayerPrefs::Reload();
    Reset();
    Place({gift, Mail(8, Now() - kHour)});
    EXPECT_EQ(User(), std::vector<int>{8});
}

TEST_F(MailBoxTest, AMailWithATargetIsListedOnlyForThatSignedInPlayer) {
    struct Case {
        const char* target;
        bool signedIn;
        bool listed;
    };
    const Case cases[] = {{"", false, true},
                          {"scripted-player", false, false},
                          {"scripted-player", true, true},
                          {"someone-else", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.signedIn ? " signed in" : ""));
        // Sign-in is settled before the box is placed, because the target is compared when the
        // player's list is built. The second and third rows differ in nothing else, so a matching
        // target alone is not enough.
        game->SignOut();
        if (c.signedIn) SignIn();
        ServerMailData mail = Mail(5, Now() - kMinute);
        mail.m_szTargetUserID = c.target;
        Reset();
        Place({mail});
        EXPECT_EQ(User().size(), c.listed ? 1u : 0u);
    }
}

TEST_F(MailBoxTest, AnEmptyIdListPublishesAnEmptyListAndLeavesTheBoxUninitialised) {
    // Two commas hold no id. One empty list is published all the same, not the {-1} of a failed
    // refresh, so listeners can tell that there is no mail.
    PlaceValues({{"MAIL_ID_LIST", ",,"}});
    EXPECT_EQ(published, (std::vector<std::vector<int>>{{}}));
    EXPECT_FALSE(ServerMailBox::isInitialized());
}

TEST_F(MailBoxTest, FetchesRebuildWhileRefusedAndFailedOnesKeepTheLists) {
    const std::int64_t t = Now() - kHour;
    Place({Mail(1, t)});
    // The refused refresh publishes null, and the player's list stays as it was.
    ServerMailBox::RefreshMailBox();  // within 5 s of the last fetch
    EXPECT_EQ(published.back(), std::vector<int>{-1});
    EXPECT_EQ(User(), std::vector<int>{1});

    // The server's values change at once, but the box sees them only after a completed fetch. Mail
    // 1 is missing from the new list and disappears, so a rebuild replaces the list instead of
    // adding to it.
    remote->SetServerValues(Values("2", {Mail(2, t)}));
    WaitOutThrottle();
    ServerMailBox::RefreshMailBox();
    CompleteFetch();
    EXPECT_EQ(Current(), std::vector<int>{2});
    EXPECT_EQ(User(), std::vector<int>{2});

    // The failed fetch is reported like the refused one, and mail 2 from the last good fetch
    // remains.
    remote->SetFetchScript({services::TaskStatus::Faulted, "offline", services::LastFetchStatus::Failure,
                            services::FetchFailureReason::Error});
    WaitOutThrottle();
    ServerMailBox::RefreshMailBox();
    CompleteFetch();
    EXPECT_EQ(published.back(), std::vector<int>{-1});
    EXPECT_EQ(User(), std::vector<int>{2});
}

TEST_F(MailBoxTest, TheBoxRefreshesAfterItsIntervalOfGameTime) {
    Place({Mail(1, Now() - kHour)});
    const int fetches = remote->fetchCount();
    // Game time moves at most a third of a second a frame.
    Frames(3 * 599, 1.0 / 3);
    EXPECT_EQ(remote->fetchCount(), fetches);
    Frames(6, 1.0 / 3);
    EXPECT_EQ(remote->fetchCount(), fetches + 1);
}

}  // namespace
}  // namespace online_testing

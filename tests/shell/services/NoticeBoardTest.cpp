/*
 * Checks how ServerConfig turns a comma-separated id list and one JSON record per id into the
 * ordered board of current notices, and how popping them moves a stored check time. A test serves
 * the values, then builds the board, then reads it through Listed, Pop and the sizes collected in
 * raised. That order matters, because the refresh in Build works from the values in force after
 * the initial fetch. Start ticks double as ids and are offsets from one clock reading, which is
 * how future, current and expired notices are made.
 */
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/text/StringLocalizer.h"
#include "engine/Time.h"
#include "engine/text/JsonRecord.h"
#include "engine/time/TimeSpan.h"
#include "tests/shell/ServiceFixture.h"

using Zendra::ServerConfig;
using Zendra::ServerNoticeData;

namespace {

constexpr std::int64_t kDay = engine::TimeSpan::TicksPerDay;

// The start tick is also the notice's id, so two notices with the same start would share one key
// in Serve. The MaxTicks default keeps a notice current unless a test passes its own expiry.
ServerNoticeData Notice(std::int64_t start, bool repeat = false, std::int64_t expire = engine::DateTime::MaxTicks) {
    ServerNoticeData notice;
    notice.m_dateStart.value = start;
    notice.m_dateExpire.value = expire;
    notice.m_bRepeat = repeat;
    notice.m_szTitle = "notice " + std::to_string(start);
    return notice;
}

// Remote configuration is ready; the notices are set as the server's values before the board is built.
class NoticeBoardTest : public testing_support::ServiceTest {
protected:
    void SetUp() override {
        MakeServiceReady();
        engine::Entity::Create("config")->AddComponent<ServerConfig>();
        now = engine::Time::localNowTicks();
        // A null list is recorded as -1, which keeps a failed fetch apart from an empty board,
        // recorded as 0.
        ServerConfig::onServerNoticeList.Add(Zendra::EventEx::On<const std::vector<ServerNoticeData>*>(
            [this](const std::vector<ServerNoticeData>* list) { raised.push_back(list ? static_cast<long>(list->size()) : -1L); }));
    }

    // The list and the records (each under its own id unless given another key id).
    void Serve(const std::string& idList, const std::vector<ServerNoticeData>& notices,
               const std::map<std::string, ServerNoticeData>& underOtherIds = {}) {
        std::map<std::string, std::string> values{{ServerConfig::KEY_NOTICE_ID_LIST, idList}};
        for (const ServerNoticeData& notice : notices)
            values[ServerConfig::KEY_NOTICE_ID_PREFIX + std::to_string(notice.ID())] = engine::JsonRecord::ToJson(notice);
        // Written after the regular records, so an entry here replaces one with the same id. A key
        // that differs from the notice's own start produces the mismatch the board has to reject.
        for (const auto& [id, notice] : underOtherIds)
            values[ServerConfig::KEY_NOTICE_ID_PREFIX + id] = engine::JsonRecord::ToJson(notice);
        remote->SetServerValues(values);
    }

    // Initialises remote configuration, then refreshes the board: the refresh is throttled right after
    // the initial fetch and so builds from the values in force.
    void Build() {
        ServerConfig::Initialize({});
        // Ending the fetch is not enough: the frame after it delivers the completion, and the
        // refresh has to come after that.
        remote->CompleteFetches();
        Frames(1);
        ServerConfig::RefreshNoticeBoard();
    }

    std::vector<std::int64_t> Listed() const {
        std::vector<std::int64_t> ids;
        for (const ServerNoticeData& notice : ServerConfig::notices()) ids.push_back(notice.ID());
        return ids;
    }

    // Reduces the popped notice to its id for direct comparison; nullopt means there was nothing
    // to hand out.
    std::optional<std::int64_t> Pop() {
        const std::optional<ServerNoticeData> notice = ServerConfig::PopNextNotice();
        return notice ? std::optional<std::int64_t>(notice->ID()) : std::nullopt;
    }

    // Read once per test, so that offsets as small as one tick stay exact while the test runs.
    std::int64_t now = 0;
    std::vector<long> raised;
};

TEST_F(NoticeBoardTest, OnlyPositiveNumericIdsAreLookedUpAndBadRecordsAreLeftOut) {
    const ServerNoticeData seven = Notice(now - kDay);
    // Entry 5 has no record at all, and 7 leads to a record whose own id is a start tick, so both
    // log an error. The empty entry, abc and -1 must not even show up in the log as keys.
    Serve("5,,abc,-1,7", {}, {{"7", seven}});
    Build();
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(log.Contains("the notice does not exist: 5", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("wrong notice id: 7", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("NOTICE_ID_abc"));
    EXPECT_FALSE(log.Contains("NOTICE_ID_-1"));
    EXPECT_FALSE(log.Contains("NOTICE_ID_\n"));
    // An empty board is still published, once, with size 0.
    EXPECT_EQ(raised, std::vector<long>{0});
}

TEST_F(NoticeBoardTest, CurrentNoticesKeepTheListOrder) {
    const std::int64_t t1 = now - 2 * kDay, t2 = now - kDay;
    const ServerNoticeData future = Notice(now + kDay);
    // Its start has passed and its expiry lies one tick back, so the expiry alone rules it out.
    const ServerNoticeData expired = Notice(now - 3 * kDay, false, now - 1);
    Serve(std::to_string(t2) + "," + std::to_string(future.ID()) + "," + std::to_string(expired.ID()) + "," +
              std::to_string(t1),
          {Notice(t1), Notice(t2), future, expired});
    Build();
    // t2 began after t1 yet stays first because the served list names it first; the board is not
    // sorted by start.
    EXPECT_EQ(Listed(), (std::vector<std::int64_t>{t2, t1}));
    EXPECT_EQ(raised, std::vector<long>{2});
}

TEST_F(NoticeBoardTest, PoppingConfirmsTheNoticeHandedOutBefore) {
    const std::int64_t t1 = now - 2 * kDay, t2 = now - kDay;
    Serve(std::to_string(t1) + "," + std::to_string(t2), {Notice(t1), Notice(t2)});
    EXPECT_FALSE(Pop());  // never built
    Build();
    EXPECT_EQ(Pop(), t1);
    // Handing out t1 does not confirm it, so the check time is still at its minimum. The second
    // Pop stores t1 before it returns t2, and the third confirms t2 although it has nothing left
    // to return.
    EXPECT_EQ(ServerConfig::noticeCheckTime().Ticks(), engine::DateTime::MinTicks);
    EXPECT_EQ(Pop(), t2);
    EXPECT_EQ(ServerConfig::noticeCheckTime().Ticks(), t1);
    EXPECT_FALSE(Pop());
    EXPECT_EQ(ServerConfig::noticeCheckTime().Ticks(), t2);
    EXPECT_FALSE(Pop());

    // The confirmation is stored: a new process sees it, and a rebuild hands out nothing.
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Reload();
    ServerConfig::ResetState();
    // The reset cleared the static state, so this value has to come from the saved preferences.
    EXPECT_EQ(ServerConfig::noticeCheckTime().Ticks(), t2);
}

TEST_F(NoticeBoardTest, ConfirmingALaterNoticeMarksEarlierOnesAsSeen) {
    const std::int64_t t1 = now - 2 * kDay, t2 = now - kDay;
    Serve(std::to_string(t2) + "," + std::to_string(t1), {Notice(t1), Notice(t2)});
    Build();
    EXPECT_EQ(Pop(), t2);
    // Confirming t2 moves the check time past the start of t1, so t1 counts as seen and is skipped
    // without ever being handed out.
    EXPECT_FALSE(Pop());
    EXPECT_EQ(ServerConfig::noticeCheckTime().Ticks(), t2);
}

TEST_F(NoticeBoardTest, ARepeatingNoticeComesAgainAfterTheNextRebuild) {
    const std::int64_t t1 = now - kDay;
    Serve(std::to_string(t1), {Notice(t1, true)});
    Build();
    EXPECT_EQ(Pop(), t1);
    EXPECT_FALSE(Pop());
    EXPECT_EQ(ServerConfig::noticeCheckTime().Ticks(), t1);
    // A repeating notice comes once per build and moves the check time like others. The rebuild
    // lists it again because IsChecked stays false for it, even with its start at the check time.
    ServerConfig::OnConfigFetched(true);
    EXPECT_EQ(Pop(), t1);
}

TEST_F(NoticeBoardTest, AFailedFetchKeepsTheListAndAThrottledRefreshRepublishesIt) {
    const std::int64_t t1 = now - kDay;
    Serve(std::to_string(t1), {Notice(t1)});
    Build();
    ServerConfig::OnConfigFetched(false);
    EXPECT_EQ(Listed(), std::vector<std::int64_t>{t1});
    Serve("", {});
    ServerConfig::RefreshNoticeBoard();  // still throttled, the board was built: the same list again
    EXPECT_EQ(raised, (std::vector<long>{1, -1, 1}));

    // Six seconds pass the five-second throttle, so this refresh starts a real fetch and the empty
    // list takes effect.
    clock().Advance(6);
    ServerConfig::RefreshNoticeBoard();
    remote->CompleteFetches();
    Frames(1);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(raised.back(), 0);
}

TEST_F(NoticeBoardTest, TextsFollowTheLanguageAndTestsCompareStarts) {
    engine::PlayerPrefs::SetInt(Zendra::StringLocalizer::PREFS_KEY_LANGUAGE,
                                static_cast<int>(Zendra::StringLocalizer::LANGUAGE::ENGLISH));
    ServerNoticeData notice = Notice(now);
    // A text that is a JSON object of languages resolves to the selected one, here eng; the plain
    // body comes back unchanged.
    notice.m_szTitle = R"({"kor": "공지", "eng": "Notice"})";
    notice.m_szBody = "plain";
    EXPECT_EQ(notice.title(), "Notice");
    EXPECT_EQ(notice.body(), "plain");

    const engine::DateTime at(now);
    // The edges, to the tick: a notice starting exactly now is no longer reserved, one expiring
    // exactly now is not yet expired, and a start equal to the check time counts as checked.
    EXPECT_FALSE(notice.IsReserved(at));
    EXPECT_TRUE(notice.IsReserved(engine::DateTime(now - 1)));
    EXPECT_FALSE(Notice(now, false, now).IsExpired(at));
    EXPECT_TRUE(Notice(now, false, now - 1).IsExpired(at));
    EXPECT_TRUE(notice.IsChecked(at));
    EXPECT_FALSE(notice.IsChecked(engine::DateTime(now - 1)));
    EXPECT_FALSE(Notice(now, true).IsChecked(at));
    // Null orders before a notice, hence 1.
    EXPECT_EQ(notice.CompareTo(nullptr), 1);
    const ServerNoticeData later = Notice(now + 1);
    EXPECT_EQ(notice.CompareTo(&later), -1);
    EXPECT_EQ(later.CompareTo(&notice), 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/cloud/CloudDailyObservableValue.h"
#include "core/cloud/CloudGenPoint.h"
#include "core/storage/AesEncryptor.h"
#include "core/storage/EncryptPrefs.h"
#include "core/time/TimeManager.h"
#include "engine/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "services/ScriptedCloudSave.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace Zendra::CloudStore;
using engine::DateTime;
using Registry = CloudValue<>;

namespace {

// The game clock reads the engine's manual clock (no network time); the scripted cloud is installed and
// the registry initialised.
class CloudTimedValueTest : public testing_support::EngineTest {
protected:
    CloudTimedValueTest() {
        Zendra::AesEncryptor::SetKeyString("plumbMarrowQuill");
        Zendra::EncryptPrefs::LoadVector();
        Zendra::TimeManager::ResetState();
        services::ICloudSave::SetDefaultInstance(std::make_shared<services::ScriptedCloudSave>());
        Registry::ResetRegistry();
        Registry::ReqInitialize();
    }
    ~CloudTimedValueTest() override {
        services::ICloudSave::SetDefaultInstance(nullptr);
        Registry::ResetRegistry();
        Zendra::TimeManager::ResetState();
    }

    void Advance(double seconds) { clock().Advance(seconds); }

    testing_support::PlayerDataFolder persistent;
    // The daily value's own clock.
    DateTime now = DateTime(2026, 3, 9, 23, 59, 0);
    Zendra::EventEx::Check<DateTime> timer{[this] { return now; }};
};

}  // namespace

TEST_F(CloudTimedValueTest, ADailyValueFallsBackToItsDefaultOnTheNextDayAndCountsItsCoolDown) {
    CloudDailyObEncInt count("AD_COUNT", CloudMergeRule::Latest, 5, 5, timer, 60.0f);
    Registry::ReqPullLocal();
    EXPECT_EQ(count.value(), 5);
    count.SetValue(2);

    now = DateTime(2026, 3, 9, 23, 59, 20);
    count.Update();
    EXPECT_EQ(count.value(), 2);
    EXPECT_FLOAT_EQ(count.remainCoolSec(), 40.0f);
    EXPECT_EQ(count.observerRemainCool().Value(), 40);
    EXPECT_FLOAT_EQ(count.remainInitSec(), 40.0f);
    EXPECT_EQ(count.observerRemainInit().Value(), 40);

    // The time of the set travels with the local copy: a new run on the same day keeps the value.
    {
        CloudDailyObEncInt again("AD_COUNT", CloudMergeRule::Latest, 5, 5, timer, 60.0f);
        again.PullLocal();
        again.Update();
        EXPECT_EQ(again.value(), 2);
    }

    now = DateTime(2026, 3, 10, 0, 1, 0);
    count.Update();
    EXPECT_EQ(count.value(), 5);
    EXPECT_FLOAT_EQ(count.remainCoolSec(), 40.0f) << "at the default no cool-down is computed";
    EXPECT_EQ(Zendra::EncryptPrefs::GetInt("AD_COUNT"), 5) << "the fall back is written locally";

    // Without a cool-down, only the day counts.
    CloudDailyObEncInt plain("PLAIN", CloudMergeRule::Latest, 3, 3, timer, 0.0f);
    Registry::ReqPullLocal();
    plain.SetValue(1);
    now = DateTime(2026, 3, 10, 0, 1, 30);
    plain.Update();
    EXPECT_EQ(plain.remainCoolSec(), 0.0f);
    EXPECT_EQ(plain.value(), 1);
}

TEST_F(CloudTimedValueTest, AGeneratorFillsUpOnePointPerPeriod) {
    CloudGenPoint gen("GEN", 5, 60.0f, true);
    Registry::ReqPullLocal();
    EXPECT_EQ(gen.point(), 0);
    gen.Update();
    EXPECT_EQ(gen.point(), 5) << "a period never started fills up at once";

    ASSERT_TRUE(gen.UsePoint(2));
    EXPECT_EQ(gen.point(), 3);
    EXPECT_EQ(Zendra::EncryptPrefs::GetInt("GEN"), 3);
    EXPECT_EQ(Zendra::EncryptPrefs::GetLong("GEN_DATE"), Zendra::TimeManager::Now().Ticks()) << "a period starts";

    EXPECT_FALSE(gen.UsePoint(0));
    EXPECT_FALSE(gen.UsePoint(4));
    EXPECT_FALSE(gen.AddPoint(-1));
    EXPECT_EQ(gen.point(), 3);

    Advance(130);
    gen.Update();
    EXPECT_EQ(gen.point(), 5);
    EXPECT_FLOAT_EQ(gen.remainTime(), 50.0f);
    EXPECT_EQ(gen.remainSeconds().Value(), 50);
    EXPECT_EQ(Zendra::EncryptPrefs::GetLong("GEN_DATE"), Zendra::TimeManager::Now().Ticks());
    gen.Update();
    EXPECT_EQ(gen.remainTime(), 0.0f);
    EXPECT_EQ(gen.remainSeconds().Value(), 0);

    ASSERT_TRUE(gen.AddPoint(10));
    EXPECT_EQ(gen.point(), 15) << "no cap at the maximum";
    Advance(600);
    gen.Update();
    EXPECT_EQ(gen.point(), 15);
    EXPECT_EQ(gen.remainTime(), 0.0f);
    EXPECT_FALSE(gen.AddPoint(2147483647)) << "a sum the counter cannot hold is refused";
    EXPECT_EQ(gen.point(), 15);
}

TEST_F(CloudTimedValueTest, APartOfAPeriodShowsAsTheRemainingTime) {
    struct Case {
        double elapsed;
        int points;
        float remain;
    };
    const Case cases[] = {{70, 4, 50.0f}, {30, 3, 30.0f}, {60, 4, 60.0f}, {0, 3, 60.0f}};
    for (const Case& c : cases) {
        const std::string key = "GEN_" + std::to_string(static_cast<int>(c.elapsed));
        CloudGenPoint gen(key, 5, 60.0f, false);
        Registry::ReqPullLocal();
        gen.Update();
        ASSERT_TRUE(gen.UsePoint(2));
        Advance(c.elapsed);
        gen.Update();
        EXPECT_EQ(gen.point(), c.points) << c.elapsed;
        EXPECT_FLOAT_EQ(gen.remainTime(), c.remain) << c.elapsed;
    }
}

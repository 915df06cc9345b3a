/*
 * Tests keyed data tables layer by layer: a lookup over a list of levels, a dictionary filled by a
 * caller's loader, a dictionary deserialized from an asset, and a manager that runs registered
 * loaders in order. The dictionaries and the manager's status are reached through the type, so
 * they outlive a single object. For that reason the asset fixture clears its table before and
 * after a test, and the manager tests use separate template instances. Failures are checked both
 * by the returned value or status and by the text that reaches the captured log.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tables/BaseData.h"
#include "core/tables/DataManager.h"
#include "core/tables/LevelData.h"
#include "core/tables/ManagedData.h"
#include "engine/serialization/BinaryFormatter.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

struct Step : ILevelData {
    int m_level = 0;
    std::string m_name;
    Step(int level, std::string name) : m_level(level), m_name(std::move(name)) {}
    int level() const override { return m_level; }
};

TEST(LevelDataTest, FindsTheFirstLevelAboveTheAskedOneElseTheLast) {
    LevelData<Step> table;
    EXPECT_EQ(table.GetData(3), nullptr);
    table.m_data = {{1, "one"}, {5, "five"}, {10, "ten"}};
    // The match is the first row whose level is strictly greater than the asked one. Asking 3
    // gives the row of level 5, asking exactly 5 skips that row and gives level 10, and 12 lies
    // past the end and falls back to the last row.
    const std::vector<std::pair<int, const char*>> cases{{0, "one"}, {3, "five"}, {5, "ten"}, {12, "ten"}};
    for (auto [asked, expected] : cases) {
        const Step* step = table.GetData(asked);
        ASSERT_NE(step, nullptr) << asked;
        EXPECT_EQ(step->m_name, expected) << asked;
    }
}

struct Words : BaseData<int, std::string> {
    // Writes straight into the class-level dictionary, so lookups can be tested without a loader.
    // The entry stays there after the test ends.
    static void Put(int key, std::string value) { s_dicData[key] = std::move(value); }
};

TEST(BaseDataTest, LooksUpByKeyAndLoadsThroughTheGivenLoader) {
    Words::Put(1, "one");
    EXPECT_EQ(Words::GetData(1), "one");
    // A missing key yields a default-made value, so the result alone does not tell it from a
    // stored empty string.
    EXPECT_EQ(Words::GetData(2), "");
    std::string seen;
    // The loader gets the text unchanged, and its result becomes the result of LoadData. It runs
    // before LoadData returns, as the check of seen relies on.
    EXPECT_TRUE(Words::LoadData("a,b", EventEx::Check<bool, std::string>([&](const std::string& text) {
                                    seen = text;
                                    return true;
                                })));
    EXPECT_EQ(seen, "a,b");
    EXPECT_FALSE(Words::LoadData("a,b", nullptr));
}

using Prices = ManagedDataCSV<int, int>;

class TableAssetTest : public ::testing::Test {
protected:
    // Routes asset requests to the maps of this fixture. The table is cleared as well, because it
    // is shared by every user of the Prices type.
    TableAssetTest() {
        TableAssetSource::Install(
            [this](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
                auto it = assets.find(name);
                // No value means that the asset does not exist, which is a different case from an
                // asset with bad bytes.
                if (it == assets.end()) return std::nullopt;
                return it->second;
            },
            [this](const std::string& name) { unloaded.push_back(name); });
        Prices::ClearData();
    }
    ~TableAssetTest() override {
        // The installed callbacks hold this, so they are removed here, while assets and unloaded
        // still exist.
        TableAssetSource::Uninstall();
        Prices::ClearData();
    }

    static std::vector<std::uint8_t> Bytes(const std::map<int, int>& map) {
        std::vector<std::uint8_t> bytes;
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(engine::BinaryFormatter().Serialize(map, bytes));
        return bytes;
    }

    LogCapture log;
    std::map<std::string, std::vector<std::uint8_t>> assets;
    // Names in the order of release, so a test can check that an asset was given back, and which
    // one was last.
    std::vector<std::string> unloaded;
};

TEST_F(TableAssetTest, LoadsTheMapFromItsAssetAndReleasesTheAsset) {
    assets["tables/prices"] = Bytes({{1, 100}, {2, 250}});
    ASSERT_TRUE(Prices::LoadData("tables/prices"));
    EXPECT_EQ(Prices::dataDictionary().size(), 2u);
    EXPECT_EQ(Prices::GetData(2), 250);
    EXPECT_EQ(unloaded, std::vector<std::string>{"tables/prices"});
    // A missing key gives the default value 0 and logs an error that names the key.
    EXPECT_EQ(Prices::GetData(7), 0);
    EXPECT_TRUE(log.Contains("GetData('7') is failed", engine::LogLevel::Error));
}

TEST_F(TableAssetTest, MissingOrDamagedAssetsFailWithTheirMessages) {
    EXPECT_FALSE(Prices::LoadData("tables/none"));
    EXPECT_TRUE(log.Contains("Not Found Table : tables/none", engine::LogLevel::Error));
    // An asset that was not found is not released either, since there is nothing to give back.
    EXPECT_TRUE(unloaded.empty());

    assets["tables/prices"] = Bytes({{1, 100}});
    ASSERT_TRUE(Prices::LoadData("tables/prices"));
    // Four bytes that do not form a serialized map. A good table is loaded just before, to show
    // that a damaged one empties the dictionary instead of leaving the old rows, and that its
    // asset is still released.
    assets["tables/bad"] = {1, 2, 3, 4};
    EXPECT_FALSE(Prices::LoadData("tables/bad"));
    EXPECT_TRUE(log.Contains("LoadDatabase is failed!!! database is null", engine::LogLevel::Error));
    EXPECT_TRUE(Prices::dataDictionary().empty());
    EXPECT_EQ(unloaded.back(), "tables/bad");

    std::map<int, int> kept{{3, 3}};
    // A null buffer is refused before the target map is touched, so the row in kept survives. The
    // extra parentheses keep the comma between the template arguments from splitting the macro's
    // arguments.
    EXPECT_FALSE((ManagedDatabaseCSV<int, int>::LoadDatabase(nullptr, kept)));
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_TRUE(log.Contains("LoadDatabase is failed!!! buffer is null", engine::LogLevel::Error));
}

struct PriceTable : ManagedDatabaseCSV<int, int> {};

TEST(ManagedDatabaseTest, AddDataOfAKeyTwiceKeepsTheFirstValue) {
    LogCapture log;
    PriceTable table;
    table.AddData(1, 10);
    // The second add is dropped and logged, so key 1 still answers 10 and not 20.
    table.AddData(1, 20);
    EXPECT_EQ(table.GetData(1), 10);
    EXPECT_TRUE(log.Contains("is failed. the key '1' is already exist.", engine::LogLevel::Error));
    table.ClearDatabase();
    EXPECT_TRUE(table.dictionary().empty());
}

// A manager whose loaders are set by the test; one type per test, as the single instance is per type.
template <int N>
class TestTables : public DataManager<TestTables<N>> {
public:
    // Filled by a test before it adds the component, so the list is ready whenever InitOnApp reads
    // it.
    static inline std::vector<std::pair<std::string, EventEx::Check<bool>>> s_loaders;
    static inline int s_postProcessed = 0;

protected:
    void InitOnApp() override {
        // The base depends on the template parameter, so its member is found only through this.
        for (auto& [name, loader] : s_loaders) this->RegisterTable(name, loader);
    }
    // Counts the calls, which lets a test prove that the step runs once after a full run and not
    // at all after a failed one.
    void PostProcessOnLoadTables() override { ++s_postProcessed; }
};

using DataManagerTest = EngineTest;

TEST_F(DataManagerTest, AFailingLoaderStopsTheRunWithError) {
    using Tables = TestTables<1>;
    std::vector<std::string> ran;
    // Builds a loader that notes its name and returns a chosen result. The name and result are
    // copied, since they end with this call, while ran is shared by reference so that the loaders
    // write to one list.
    auto loader = [&](std::string name, bool result) {
        return EventEx::Check<bool>([&ran, name, result] {
            ran.push_back(name);
            return result;
        });
    };
    Tables::s_loaders = {{"A", loader("A", true)}, {"B", loader("B", false)}, {"C", loader("C", true)}};
    auto* tables = engine::Entity::Create("tables")->AddComponent<Tables>();
    tables->LoadTables();
    // A succeeds and is counted, B fails and stops the run: the count stays at 1, the loading name
    // stays at B, C is not called and the post-process step is skipped.
    EXPECT_EQ(Tables::currentStatus(), Tables::STATUS::ERROR);
    EXPECT_EQ(Tables::loadingTableName(), "B");
    EXPECT_EQ(tables->curLoadCount(), 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Tables::s_postProcessed, 0);
}

TEST_F(DataManagerTest, AnAbsentLoaderCountsAndTheRunFinishes) {
    using Tables = TestTables<2>;
    Tables::s_loaders = {{"A", EventEx::Check<bool>([] { return true; })}, {"B", nullptr}};
    auto* tables = engine::Entity::Create("tables")->AddComponent<Tables>();
    EXPECT_EQ(Tables::currentStatus(), Tables::STATUS::NONE);
    tables->LoadTables();
    EXPECT_EQ(Tables::currentStatus(), Tables::STATUS::FINISHED);
    EXPECT_EQ(tables->curLoadCount(), 2);
    EXPECT_EQ(tables->maxLoadCount(), 2);
    // The null loader of B raises the count to 2 of 2 but does not become the loading name, which
    // still shows A.
    EXPECT_EQ(Tables::loadingTableName(), "A");
    EXPECT_EQ(Tables::s_postProcessed, 1);
}

TEST_F(DataManagerTest, ALoaderThatThrowsFailsTheRunWithoutLeavingIt) {
    using Tables = TestTables<3>;
    // The return type is spelled out because a body that only throws would be deduced as void.
    Tables::s_loaders = {{"A", EventEx::Check<bool>([]() -> bool { throw std::runtime_error("broken"); })}};
    auto* tables = engine::Entity::Create("tables")->AddComponent<Tables>();
    // The manager catches the exception, turns it into the ERROR status and puts the exception's
    // message at the end of the log line.
    EXPECT_NO_THROW(tables->LoadTables());
    EXPECT_EQ(Tables::currentStatus(), Tables::STATUS::ERROR);
    EXPECT_TRUE(log.Contains("loading 'A' is failed. broken", engine::LogLevel::Error));
}

}  // namespace

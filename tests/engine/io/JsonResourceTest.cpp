/*
 * Writes small JSON files into a temporary data folder, loads them by relative name into a record,
 * and checks the result together with the log. A load ends either in a filled optional with no
 * error logged, or in an empty one and an error line that names the reader and the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/io/JsonResource.h"
#include "engine/math/Vector2Json.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

struct Layout {
    engine::Vector2 m_vSize;
    std::vector<engine::Vector2> m_lstPoints;
};
JSON_FIELDS(Layout, m_vSize, m_lstPoints)

// A data folder of the test's own, with the log captured.
class JsonResourceTest : public ::testing::Test {
protected:
    // The data path is shared by the whole process. It is set once the folder member exists and
    // cleared before that member is destroyed.
    JsonResourceTest() { engine::Application::SetDataPath(data.path().string()); }
    ~JsonResourceTest() override { engine::Application::SetDataPath(""); }

    testing_support::TempFolder data;
    testing_support::LogCapture log;
};

TEST_F(JsonResourceTest, ADataFileReadsAsItsRecordWithVectorsAsXAndY) {
    data.Write("game/layout.json",
               R"({"m_vSize": {"x": 60, "y": 96.5}, "m_lstPoints": [{"x": -1}, {"y": 2}]})");
    const std::optional<Layout> layout = engine::LoadJsonResource<Layout>("game/layout.json", "LayoutReader");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->m_vSize, engine::Vector2(60.0f, 96.5f));
    ASSERT_EQ(layout->m_lstPoints.size(), 2u);
    // A coordinate missing from the file reads as 0.
    EXPECT_EQ(layout->m_lstPoints[0], engine::Vector2(-1.0f, 0.0f));
    EXPECT_EQ(layout->m_lstPoints[1], engine::Vector2(0.0f, 2.0f));
    // Writing keeps a whole number recognisable as a float: -2 becomes -2.0.
    EXPECT_EQ(engine::JsonRecord::ToJson(engine::Vector2(1.5f, -2.0f)), R"({"x":1.5,"y":-2.0})");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(JsonResourceTest, AMissingOrMalformedFileIsNoneWithALineNamingTheReaderAndTheFile) {
    EXPECT_FALSE(engine::LoadJsonResource<Layout>("game/none.json", "LayoutReader"));
    EXPECT_TRUE(log.Contains("LayoutReader: data 'game/none.json' is missing", engine::LogLevel::Error));
    // Text stands where a number belongs, and the error gives the path down to the nested value,
    // m_vSize.x.
    data.Write("game/bad.json", R"({"m_vSize": {"x": "wide"}})");
    EXPECT_FALSE(engine::LoadJsonResource<Layout>("game/bad.json", "LayoutReader"));
    EXPECT_TRUE(
        log.Contains("LayoutReader: data 'game/bad.json' is malformed: m_vSize.x", engine::LogLevel::Error));
}

}  // namespace

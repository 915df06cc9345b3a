// The drawing settings of the data folder, with numbers out of their ranges.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// Each case writes its own render.json, loads it and compares all three numbers. A field left out
// of the JSON takes its default as well, so most cases expect nothing but defaults.
TEST(RenderSettingsTest, NumbersOutOfRangeTakeTheirDefaultsWithALineNamingThem) {
    testing_support::TempFolder data;
    // Load reads from the data path, so this has to point at the temporary folder first.
    engine::Application::SetDataPath(data.path().string());
    const engine::RenderSettings defaults;
    struct Case {
        std::string json;
        int width, height;
        float scale;
        // The field the error line must name, or null when no error may be logged.
        const char* named;
    };
    // In the last case both sizes fall back to their defaults, but only the line about the height
    // is asked for.
    const Case cases[] = {
        {R"({"m_iWidth": 360, "m_iHeight": 640, "m_fWindowScale": 1.5})", 360, 640, 1.5f, nullptr},
        {R"({"m_fWindowScale": 1e30})", defaults.m_iWidth, defaults.m_iHeight, defaults.m_fWindowScale,
         "m_fWindowScale"},
        {R"({"m_fWindowScale": -1})", defaults.m_iWidth, defaults.m_iHeight, defaults.m_fWindowScale,
         "m_fWindowScale"},
        {R"({"m_fWindowScale": 0})", defaults.m_iWidth, defaults.m_iHeight, defaults.m_fWindowScale,
         "m_fWindowScale"},
        {R"({"m_iWidth": 2147483647})", defaults.m_iWidth, defaults.m_iHeight, defaults.m_fWindowScale,
         "m_iWidth"},
        {R"({"m_iHeight": -2147483648})", defaults.m_iWidth, defaults.m_iHeight, defaults.m_fWindowScale,
         "m_iHeight"},
        {R"({"m_iWidth": 0, "m_iHeight": 8193})", defaults.m_iWidth, defaults.m_iHeight,
         defaults.m_fWindowScale, "m_iHeight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case, so an error from an earlier file cannot pass for this
        // one's.
        testing_support::LogCapture log;
        data.Write("render.json", c.json);
        const engine::RenderSettings settings = engine::RenderSettings::Load();
        EXPECT_EQ(settings.m_iWidth, c.width);
        EXPECT_EQ(settings.m_iHeight, c.height);
        // Exact comparison holds here: 1.5 has an exact float value, and the other cases expect
        // the default itself.
        EXPECT_EQ(settings.m_fWindowScale, c.scale);
        if (c.named)
            EXPECT_TRUE(log.Contains(std::string("render.json ") + c.named, engine::LogLevel::Error));
        else
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    // The path is set by a static call and would outlast the test, while the folder goes with it.
    engine::Application::SetDataPath("");
}

}  // namespace

// The screenshot mode of the program, run as a child process on a fresh player's data folder: the frames
// are counted from the player's data, so the picture shows a dealt hand.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/CardFacePainter.h"
#include "tests/app/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// Pixels of the picture that show a card: a month's colour (a face's band and edge) or the back's red.
struct CardPixels {
    int faces = 0;
    int backs = 0;
};

// Counts card pixels in the rows [top, bottom) of a PNG, rows counted from the top.
std::vector<CardPixels> CountBands(const std::string& path, const std::vector<std::pair<int, int>>& bands) {
    std::vector<CardPixels> counts(bands.size());
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        ADD_FAILURE() << "cannot read " << path << ": " << IMG_GetError();
        return counts;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<engine::Color32> months;
    for (int month = 0; month <= 12; ++month) months.emplace_back(engine::CardFacePainter::MonthColor(month));
    for (std::size_t b = 0; b < bands.size(); ++b) {
        for (int y = bands[b].first; y < bands[b].second && y < image->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
            for (int x = 0; x < image->w; ++x) {
                const engine::Color32 c{static_cast<std::uint8_t>(row[x] >> 16),
                                        static_cast<std::uint8_t>(row[x] >> 8),
                                        static_cast<std::uint8_t>(row[x]), 255};
                for (const engine::Color32& m : months)
                    if (c.r == m.r && c.g == m.g && c.b == m.b) ++counts[b].faces;
                if (c.r > 150 && c.g < 60 && c.b < 60) ++counts[b].backs;
            }
        }
    }
    SDL_FreeSurface(image);
    return counts;
}

TEST(ScreenshotTest, TheScreenshotOfFrame900ShowsBothHandsAndTheFloor) {
    testing_support::TempFolder folder;
    const std::string shot = (folder.path() / "frame900.png").string();
    testing_support::ChildProcess run(GOSTOP_PROGRAM, {"--frames", "900", "--screenshot", shot},
                                      {"GOSTOP_PERSISTENT_DIR=" + (folder.path() / "data").string(),
                                       "GOSTOP_CLOUD_DIR=" + (folder.path() / "cloud").string()});
    ASSERT_TRUE(run.started());
    while (run.ReadLine()) {
    }
    ASSERT_EQ(run.Wait(), 0);
    // The board of 720 x 1280 from the top: the computer's hand, the floor, the player's hand.
    const std::vector<CardPixels> counts = CountBands(shot, {{0, 180}, {340, 820}, {950, 1280}});
    EXPECT_GT(counts[0].backs, 20000) << "the computer's hand shows its backs";
    EXPECT_GT(counts[1].faces, 2000) << "cards lie on the floor";
    EXPECT_GT(counts[2].faces, 5000) << "the player's hand shows its faces";
}

}  // namespace

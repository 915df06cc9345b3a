#pragma once
// The drawing settings the data folder holds (render.json): the window's title and size, the text
// font's file and its size when a label names none.
#include <optional>
#include <string>

namespace engine {

struct RenderSettings {
    static constexpr const char* PATH = "render.json";
    // The ranges Load holds the numbers to: a frame side in pixels, the window's fraction of the frame.
    static constexpr int MAX_SIZE = 8192;
    static constexpr float MIN_WINDOW_SCALE = 0.05f;
    static constexpr float MAX_WINDOW_SCALE = 4.0f;

    std::string m_szTitle = "Go-Stop";
    int m_iWidth = 720;
    int m_iHeight = 1280;
    // The window is this fraction of the frame's size, so a tall frame fits a desktop screen.
    float m_fWindowScale = 0.6f;
    std::string m_szFontPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    std::string m_szBoldFontPath = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

    // The settings of the data folder; the defaults above (with an error log line) when the file is
    // missing or malformed. A number outside its range (sides 1..MAX_SIZE, window scale
    // MIN_WINDOW_SCALE..MAX_WINDOW_SCALE) takes its default, with an error log line naming it.
    static RenderSettings Load(const std::string& path = PATH);
};

}  // namespace engine

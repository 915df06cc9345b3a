/*
 * Reads the drawing settings from JSON and checks each number against its range separately, so a
 * bad value costs only itself.
 */
#include "engine/render/RenderSettings.h"

#include "engine/io/JsonResource.h"
#include "engine/io/SettingRange.h"
#include "engine/text/JsonRecord.h"

namespace engine {

JSON_FIELDS(RenderSettings, m_szTitle, m_iWidth, m_iHeight, m_fWindowScale, m_szFontPath, m_szBoldFontPath)

RenderSettings RenderSettings::Load(const std::string& path) {
    std::optional<RenderSettings> loaded = LoadJsonResource<RenderSettings>(path, "RenderSettings");
    if (!loaded) return RenderSettings{};
    // A fresh object supplies the fallback values, so the defaults are written only in the struct.
    const RenderSettings defaults;
    // With the default path, the width is named "render.json m_iWidth" in the check below.
    const std::string file = path + " ";
    loaded->m_iWidth = SettingInRange(loaded->m_iWidth, 1, MAX_SIZE, defaults.m_iWidth, file + "m_iWidth");
    loaded->m_iHeight =
        SettingInRange(loaded->m_iHeight, 1, MAX_SIZE, defaults.m_iHeight, file + "m_iHeight");
    loaded->m_fWindowScale = SettingInRange(loaded->m_fWindowScale, MIN_WINDOW_SCALE, MAX_WINDOW_SCALE,
                                            defaults.m_fWindowScale, file + "m_fWindowScale");
    return *loaded;
}

}  // namespace engine

#include "engine/render/RenderSettings.h"

#include "engine/io/JsonResource.h"
#include "engine/text/JsonRecord.h"

namespace engine {

JSON_FIELDS(RenderSettings, m_szTitle, m_iWidth, m_iHeight, m_fWindowScale, m_szFontPath, m_szBoldFontPath)

RenderSettings RenderSettings::Load(const std::string& path) {
    std::optional<RenderSettings> loaded = LoadJsonResource<RenderSettings>(path, "RenderSettings");
    return loaded ? *loaded : RenderSettings{};
}

}  // namespace engine

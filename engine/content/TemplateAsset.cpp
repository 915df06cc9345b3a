/*
 * Reads a template's name out of JSON text and later asks the running engine for a copy of that
 * template. The engine is looked up at each instantiation, so the asset can be loaded before its
 * template is registered.
 */
#include "engine/content/TemplateAsset.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/text/Utf8.h"

namespace engine {

std::unique_ptr<TemplateAsset> TemplateAsset::FromBytes(std::string path, std::vector<std::uint8_t> bytes) {
    // With exceptions off, malformed text gives a discarded value, which the object test below
    // turns away.
    const nlohmann::json json = nlohmann::json::parse(Utf8::DecodeText(bytes), nullptr, false);
    if (!json.is_object()) return nullptr;
    auto name = json.find("template");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty()) return nullptr;
    return std::make_unique<TemplateAsset>(std::move(path), std::move(bytes), name->get<std::string>());
}

Entity* TemplateAsset::Instantiate(Entity* parent) const {
    Engine* engine = Engine::Current();
    if (!engine || !engine->HasTemplate(m_templateName)) return nullptr;
    return engine->Instantiate(m_templateName, parent);
}

}  // namespace engine

#pragma once
// An entity template stored as content: a ".template" file whose JSON {"template": "<name>"} names a
// template registered with the engine; instantiating it copies that template.
#include <string>

#include "engine/content/ContentAsset.h"

namespace engine {

class Entity;

class TemplateAsset : public ContentAsset {
public:
    TemplateAsset(std::string path, std::vector<std::uint8_t> bytes, std::string templateName)
        : ContentAsset(std::move(path), std::move(bytes)), m_templateName(std::move(templateName)) {}

    // The engine template's name; none when the text names none.
    static std::unique_ptr<TemplateAsset> FromBytes(std::string path, std::vector<std::uint8_t> bytes);

    const std::string& templateName() const { return m_templateName; }
    // A new copy of the template under `parent` in the running engine; none without an engine or when
    // the engine has no such template.
    Entity* Instantiate(Entity* parent = nullptr) const;

private:
    std::string m_templateName;
};

}  // namespace engine

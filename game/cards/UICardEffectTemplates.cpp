/*
 * Turns the effect table into engine templates and a list of kind and name pairs. Load checks
 * every entry before it registers the first; each registered builder then makes a sized picture
 * with a UICardEffect when the engine instantiates it. Assign hands the names to a manager, which
 * plays the effects by name, so Load has to succeed first.
 */
#include "game/cards/UICardEffectTemplates.h"

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/io/JsonResource.h"
#include "engine/math/Vector2Json.h"
#include "engine/text/JsonRecord.h"
#include "engine/ui/Image.h"
#include "game/cards/UICardEffect.h"

namespace Moonfield {

namespace {

struct EffectRecord {
    std::string m_eType;
    std::string m_szTemplate;
    std::string m_szSprite;
};
JSON_FIELDS(EffectRecord, m_eType, m_szTemplate, m_szSprite)

struct EffectTableRecord {
    engine::Vector2 m_vSize;
    std::vector<EffectRecord> m_lstEffects;
};
JSON_FIELDS(EffectTableRecord, m_vSize, m_lstEffects)

std::optional<UICardEffectManager::TYPE> ParseType(const std::string& name) {
    using TYPE = UICardEffectManager::TYPE;
    if (name == "LANDING") return TYPE::LANDING;
    if (name == "KISS") return TYPE::KISS;
    if (name == "DOUBLE") return TYPE::DOUBLE;
    if (name == "SHIT") return TYPE::SHIT;
    if (name == "GET_SELF_SHIT") return TYPE::GET_SELF_SHIT;
    return std::nullopt;
}

}  // namespace

std::optional<UICardEffectTemplates> UICardEffectTemplates::Load(const std::string& table) {
    engine::Engine* running = engine::Engine::Current();
    if (!running) return std::nullopt;
    const std::optional<EffectTableRecord> record =
        engine::LoadJsonResource<EffectTableRecord>(table, "UICardEffectTemplates");
    if (!record) return std::nullopt;
    UICardEffectTemplates templates;
    // A bad entry stops here with nothing registered: with three entries and the third of an
    // unknown kind, the first two are not registered either.
    for (const EffectRecord& effect : record->m_lstEffects) {
        const std::optional<UICardEffectManager::TYPE> eType = ParseType(effect.m_eType);
        if (!eType || effect.m_szTemplate.empty()) {
            Zendra::Debug::LogErrorFormat(
                "UICardEffectTemplates: table '{0}' has an effect of kind '{1}' named '{2}'", table,
                effect.m_eType, effect.m_szTemplate);
            return std::nullopt;
        }
        templates.m_lstTemplates.emplace_back(*eType, effect.m_szTemplate);
    }
    const engine::Vector2 size = record->m_vSize;
    for (const EffectRecord& effect : record->m_lstEffects) {
        const std::string name = effect.m_szTemplate;
        const std::string sprite = effect.m_szSprite;
        // Captured by value: the builder can run after Load has returned and the record is gone.
        running->RegisterTemplate(name, [name, sprite, size](engine::Entity* parent) {
            engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
            static_cast<engine::RectTransform*>(made->transform())->setSizeDelta(size);
            made->AddComponent<engine::Image>()->setSprite(sprite);
            // UICardEffectExtension::PlayEffect looks for this component and destroys an instance
            // without it.
            made->AddComponent<UICardEffect>();
            return made;
        });
    }
    return templates;
}

void UICardEffectTemplates::Assign(UICardEffectManager& manager) const {
    // In table order, so a kind listed twice ends with its later name, and a kind the table lacks
    // keeps what the manager had.
    for (const auto& [eType, name] : m_lstTemplates) manager.SetTemplate(eType, name);
}

}  // namespace Moonfield

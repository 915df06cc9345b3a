// The card-effect table (game/card_effects.json): every template of a table the loader accepts makes its
// effect.
#include "engine/Entity.h"
#include "game/cards/UICardEffect.h"
#include "game/cards/UICardEffectTemplates.h"
#include "tests/fuzz/FuzzData.h"
#include "tests/fuzz/FuzzInput.h"

using Moonfield::UICardEffectTemplates;

// Each run replaces the table's file in the data folder and loads it from there, then instantiates
// each template by name and destroys the result at once. The engine is shared by all runs, so
// whatever a run makes must be gone before the next one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::Engine& running = fuzz::HeadlessEngine();
    fuzz::DataFolder::Get().Write(UICardEffectTemplates::EFFECT_TABLE, fuzz::Text(data, size));
    const std::optional<UICardEffectTemplates> templates = UICardEffectTemplates::Load();
    if (!templates) return 0;
    for (const auto& [kind, name] : templates->m_lstTemplates) {
        engine::Entity* made = running.Instantiate(name);
        fuzz::Check(made && made->GetComponent<Moonfield::UICardEffect>(), "every template makes its effect");
        running.DestroyImmediate(made);
    }
    return 0;
}

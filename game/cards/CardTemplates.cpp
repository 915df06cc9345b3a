#include "game/cards/CardTemplates.h"

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/io/JsonResource.h"
#include "engine/math/Vector2Json.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/cards/Card.h"
#include "game/cards/CardBomb.h"
#include "game/cards/UICardGuide.h"
#include "game/defines/Defines.h"

namespace Moonfield {

namespace {

struct CardRecord {
    int m_iNumber = 0;
    std::string m_eType;
    int m_iPeeScore = 0;
    std::string m_szSprite;
};
JSON_FIELDS(CardRecord, m_iNumber, m_eType, m_iPeeScore, m_szSprite)

struct CardTableRecord {
    engine::Vector2 m_vCardSize;
    std::string m_szBackSprite;
    float m_fOpenClipLength = 0;
    float m_fHideClipLength = 0;
    std::vector<CardRecord> m_lstCards;
    CardRecord m_bombCard;
};
JSON_FIELDS(CardTableRecord, m_vCardSize, m_szBackSprite, m_fOpenClipLength, m_fHideClipLength, m_lstCards,
            m_bombCard)

struct BonusTableRecord {
    std::vector<CardRecord> m_lstBonusCards;
};
JSON_FIELDS(BonusTableRecord, m_lstBonusCards)

// The guide marker's own sorting order, above the cards' canvas.
constexpr int GUIDE_BASE_SORT_ORDER = 10;

engine::Entity* MakeRect(const std::string& name, engine::Entity* parent, engine::Vector2 size) {
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    static_cast<engine::RectTransform*>(made->transform())->setSizeDelta(size);
    return made;
}

// A rectangle that fills its parent's, so a card's back and marks follow the card when a layout resizes it.
engine::Entity* MakeFill(const std::string& name, engine::Entity* parent) {
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(made->transform());
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setSizeDelta({0, 0});
    return made;
}

struct CardLook {
    engine::Vector2 size;
    std::string backSprite;
    float openLength = 0;
    float hideLength = 0;
};

std::shared_ptr<const CardTemplate> RegisterCard(engine::Engine& running, const CardRecord& record,
                                                 const CardLook& look, bool bBomb) {
    std::optional<ICard::TYPE> type = ICard::ParseType(record.m_eType);
    if (!type) {
        Zendra::Debug::LogErrorFormat("CardTemplates: card {0} has the unknown kind '{1}'", record.m_iNumber,
                                      record.m_eType);
        return nullptr;
    }
    const std::string name =
        bBomb ? std::string("CardBomb") : "Card_" + std::to_string(ICard::MakeID(record.m_iNumber, *type));
    running.RegisterTemplate(name, [record, look, type = *type, bBomb, name](engine::Entity* parent) {
        engine::Entity* root = MakeRect(name, parent, look.size);
        root->AddComponent<engine::Image>()->setSprite(record.m_szSprite);
        auto* animator = root->AddComponent<engine::Animator>();
        animator->AddClip(CardTemplates::CLIP_OPEN, look.openLength);
        animator->AddClip(CardTemplates::CLIP_HIDE, look.hideLength);
        animator->BindBool(Defines::Animation::Hash::isOpen, true, CardTemplates::CLIP_OPEN);
        animator->BindBool(Defines::Animation::Hash::isOpen, false, CardTemplates::CLIP_HIDE);
        engine::Entity* back = MakeFill("Back", root);
        auto* backImage = back->AddComponent<engine::Image>();
        backImage->setSprite(look.backSprite);
        Card* card = bBomb ? root->AddComponent<CardBomb>() : root->AddComponent<Card>();
        card->SetCardData(record.m_iNumber, type, record.m_iPeeScore);
        card->SetBackImage(backImage);
        // The card is found through its entity: a card reused for a later hand is a new one to handles.
        engine::Ref<engine::Entity> rootRef(root);
        engine::Ref<engine::Entity> backRef(back);
        auto* button = root->AddComponent<engine::Button>();
        button->onClick().AddPlacedListener([rootRef] {
            if (Card* live = rootRef ? rootRef->GetComponent<Card>() : nullptr) live->OnClickCard();
        });
        // The clips' end events: the open flip finishes the card; the hide flip leaves the back showing.
        animator->onClipEnd().AddPlacedListener([rootRef, backRef](const std::string& clip) {
            Card* live = rootRef ? rootRef->GetComponent<Card>() : nullptr;
            if (clip == CardTemplates::CLIP_OPEN && live) live->FinishOpen();
            if (clip == CardTemplates::CLIP_HIDE && backRef) backRef->SetActive(true);
        });
        return root;
    });
    return std::make_shared<const CardTemplate>(name, record.m_iNumber, *type, record.m_iPeeScore);
}

}  // namespace

std::string CardTemplates::RegisterGuideTemplate() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) return {};
    running->RegisterTemplate(GUIDE_TEMPLATE, [](engine::Entity* parent) {
        const engine::Vector2 size{90, 140};
        engine::Entity* made = MakeFill(GUIDE_TEMPLATE, parent);
        auto* canvas = made->AddComponent<engine::Canvas>();
        canvas->setOverrideSorting(true);
        canvas->setSortingOrder(GUIDE_BASE_SORT_ORDER);
        UICardGuide::Parts parts;
        parts.root = MakeFill("Root", made);
        static const char* stateNames[] = {"None", "Available", "Bomb", "Shake", "FixedAvailable", "Fixed"};
        for (const char* state : stateNames) {
            engine::Entity* mark = MakeFill(std::string("State_") + state, parts.root);
            mark->AddComponent<engine::Image>()->setSprite(std::string("guide/state_") + state);
            mark->SetActive(false);
            parts.states.push_back(mark);
        }
        parts.combiProp = MakeFill("CombiProp", parts.root);
        auto makeProp = [&](const char* name) {
            UICardGuide::CombiProp prop;
            engine::Entity* propRoot = MakeRect(name, parts.combiProp, {size.x, 20});
            prop.m_objRoot = propRoot;
            prop.m_txtProp = propRoot->AddComponent<engine::Label>();
            return prop;
        };
        parts.kiss = makeProp("Kiss");
        parts.doubled = makeProp("Double");
        parts.shit = makeProp("Shit");
        parts.canvas = canvas;
        parts.enemyShake = MakeFill("EnemyShake", parts.root);
        parts.enemyShake->AddComponent<engine::Image>()->setSprite("guide/enemy_shake");
        parts.enemyShake->SetActive(false);
        made->AddComponent<UICardGuide>()->SetParts(parts);
        return made;
    });
    return GUIDE_TEMPLATE;
}

std::optional<CardTemplates> CardTemplates::Load(const std::string& cardTable,
                                                 const std::string& bonusTable) {
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        Zendra::Debug::LogError("CardTemplates: no engine runs");
        return std::nullopt;
    }
    std::optional<CardTableRecord> cards =
        engine::LoadJsonResource<CardTableRecord>(cardTable, "CardTemplates");
    std::optional<BonusTableRecord> bonus =
        engine::LoadJsonResource<BonusTableRecord>(bonusTable, "CardTemplates");
    if (!cards || !bonus) return std::nullopt;
    const CardLook look{{cards->m_vCardSize.x, cards->m_vCardSize.y},
                        cards->m_szBackSprite,
                        cards->m_fOpenClipLength,
                        cards->m_fHideClipLength};
    CardTemplates result;
    for (const CardRecord& record : cards->m_lstCards)
        if (auto made = RegisterCard(*running, record, look, false))
            result.m_lstCardTemplates.push_back(made);
    for (const CardRecord& record : bonus->m_lstBonusCards)
        if (auto made = RegisterCard(*running, record, look, false))
            result.m_lstBonusCardTemplates.push_back(made);
    result.m_templateBombCard = RegisterCard(*running, cards->m_bombCard, look, true);
    result.m_templateCardGuide = RegisterGuideTemplate();
    return result;
}

}  // namespace Moonfield

/*
 * Turns two JSON tables, the regular cards with the bomb placeholder and the bonus cards, into
 * templates the engine can build cards from. Load reads the texts and hands them to Parse, which
 * needs a running engine and decodes and checks both tables before it registers anything, so a
 * refused table leaves no templates behind. RegisterCard then gives the engine a builder for each
 * record and returns the matching CardTemplate. The builders run later, from their own copies of
 * the table data. RegisterGuideTemplate adds the hint marker last.
 */
#include "game/cards/CardTemplates.h"

#include <map>
#include <set>
#include <utility>

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/io/Resources.h"
#include "engine/math/Vector2Json.h"
#include "engine/text/JsonRecord.h"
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

// One card as the tables write it. The kind stays text here; TableCheck::Entry tests that it
// parses, and later code dereferences ParseType's result on the strength of that.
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

// The checks a table passes before any of its templates is registered; each failure is logged with the
// file and the card at fault.
class TableCheck {
public:
    explicit TableCheck(std::string source) : m_source(std::move(source)) {}

    // Returns false in every case, so a check can log and refuse in one return statement.
    bool Fail(const std::string& what) const {
        Zendra::Debug::LogErrorFormat("CardTemplates: table '{0}' is refused: {1}", m_source, what);
        return false;
    }

    // A card's kind, month and junk value; `months` says which months the table allows.
    template <class AllowedMonth>
    bool Entry(const CardRecord& record, const std::string& place, AllowedMonth allowed,
               const char* months) const {
        // The tests stop at the first failure, and so do the callers, so a refused table logs one
        // fault.
        if (!ICard::ParseType(record.m_eType))
            return Fail(place + " has the unknown kind '" + record.m_eType + "'");
        if (!allowed(record.m_iNumber))
            return Fail(place + " has the month " + std::to_string(record.m_iNumber) + ", outside " + months);
        if (record.m_iPeeScore < 0 || record.m_iPeeScore > CardTemplates::MAX_PEE_SCORE)
            return Fail(place + " has the junk value " + std::to_string(record.m_iPeeScore) +
                        ", outside 0.." + std::to_string(CardTemplates::MAX_PEE_SCORE));
        return true;
    }

    // Each card's month and kind once.
    bool DistinctIds(const std::vector<CardRecord>& records) const {
        std::set<int> ids;
        for (const CardRecord& record : records) {
            // ParseType is dereferenced untested, so Entry must have accepted the records first.
            // The ID also names the engine template in RegisterCard, where a duplicate would
            // register one name twice.
            const int id = ICard::MakeID(record.m_iNumber, *ICard::ParseType(record.m_eType));
            if (!ids.insert(id).second) return Fail("the card " + std::to_string(id) + " is listed twice");
        }
        return true;
    }

private:
    std::string m_source;
};

bool IsRegularMonth(int iNumber) {
    return iNumber >= 1 && iNumber <= Defines::Card::Count::MAX_CARD_NUMBER;
}

// Bonus months start right after the regular ones and skip the placeholder's, which keeps the
// three groups apart: 13 and 99 pass, while 12, 20 and 100 fail.
bool IsBonusMonth(int iNumber) {
    return iNumber > Defines::Card::Count::MAX_CARD_NUMBER && iNumber <= CardTemplates::MAX_CARD_NUMBER &&
           iNumber != Defines::Card::Number::BOMB;
}

// Accepts only a complete regular deck. Entry has to run before DistinctIds and the junk check,
// since both dereference the parsed kind.
bool CheckCardTable(const CardTableRecord& table, const std::string& source) {
    const TableCheck check(source);
    constexpr int months = Defines::Card::Count::MAX_CARD_NUMBER;
    constexpr int perMonth = Defines::Card::Count::MAX_CARD_IN_NUMBER;
    const std::vector<CardRecord>& cards = table.m_lstCards;
    if (cards.size() != static_cast<std::size_t>(months * perMonth))
        return check.Fail("it lists " + std::to_string(cards.size()) + " cards, not " +
                          std::to_string(months * perMonth));
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!check.Entry(cards[i], "card " + std::to_string(i), IsRegularMonth, "1..12")) return false;
    if (!check.DistinctIds(cards)) return false;
    // The total is already right and the months are in range, so a miscount means one month has
    // too many cards and another too few; the lowest such month is logged. Reading count[month]
    // gives 0 for a month without cards.
    std::map<int, int> count;
    for (const CardRecord& record : cards) ++count[record.m_iNumber];
    for (int month = 1; month <= months; ++month)
        if (count[month] != perMonth)
            return check.Fail("month " + std::to_string(month) + " has " + std::to_string(count[month]) +
                              " cards, not " + std::to_string(perMonth));
    // Only junk counts as junk; the double-use animal carries the value it counts once taken as junk.
    for (const CardRecord& record : cards) {
        // A throwaway template without a name, made so the record can be passed to
        // Card::IsTypeSelectable as a card.
        const CardTemplate card({}, record.m_iNumber, *ICard::ParseType(record.m_eType), record.m_iPeeScore);
        const bool junk = card.type() == ICard::TYPE::PEE_A || card.type() == ICard::TYPE::PEE_B ||
                          card.type() == ICard::TYPE::PEE_DOUBLE;
        // A junk card may hold any value Entry allows, even 0; another kind must hold 0 unless
        // IsTypeSelectable accepts it.
        if (!junk && card.peeScore() != 0 && !Card::IsTypeSelectable(&card))
            return check.Fail("the card " + std::to_string(card.ID()) + " is no junk yet has a junk value");
    }
    // An absent placeholder reads as a record of month 0 and no kind.
    const auto isBomb = [](int iNumber) { return iNumber == Defines::Card::Number::BOMB; };
    // Month 0 is not the bomb's month, so a table without the placeholder is refused here at the
    // latest.
    if (!check.Entry(table.m_bombCard, "the bomb placeholder", isBomb, "20")) return false;
    const engine::Vector2 size = table.m_vCardSize;
    // The range is tested in negated form so that a NaN, for which every comparison is false, is
    // refused too.
    if (!(size.x > 0 && size.y > 0 && size.x <= CardTemplates::MAX_CARD_SIZE &&
          size.y <= CardTemplates::MAX_CARD_SIZE))
        return check.Fail("the card size is not above 0 and at most " +
                          std::to_string(static_cast<int>(CardTemplates::MAX_CARD_SIZE)));
    // Unlike the card size, a length of 0 is accepted; the negated form again turns NaN away.
    for (float length : {table.m_fOpenClipLength, table.m_fHideClipLength})
        if (!(length >= 0 && length <= CardTemplates::MAX_CLIP_SECONDS))
            return check.Fail("a flip lasts " + std::to_string(length) + " s, outside 0.." +
                              std::to_string(static_cast<int>(CardTemplates::MAX_CLIP_SECONDS)));
    return true;
}

bool CheckBonusTable(const BonusTableRecord& table, const std::string& source) {
    const TableCheck check(source);
    const std::vector<CardRecord>& cards = table.m_lstBonusCards;
    // An empty list passes, so the bonus table may offer no cards at all, and exactly
    // MAX_BONUS_CARDS is still accepted.
    if (cards.size() > CardTemplates::MAX_BONUS_CARDS)
        return check.Fail("it lists " + std::to_string(cards.size()) + " bonus cards, more than " +
                          std::to_string(CardTemplates::MAX_BONUS_CARDS));
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!check.Entry(cards[i], "bonus card " + std::to_string(i), IsBonusMonth, "13..99 but 20"))
            return false;
    return check.DistinctIds(cards);
}

// The guide marker's own sorting order, above the cards' canvas.
constexpr int GUIDE_BASE_SORT_ORDER = 10;

engine::Entity* MakeRect(const std::string& name, engine::Entity* parent, engine::Vector2 size) {
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    static_cast<engine::RectTransform*>(made->transform())->setSizeDelta(size);
    return made;
}

// A rectangle that fills its parent's, so a card's back and marks follow the card when a layout resizes it.
engine::Entity* MakeFill(const std::string& name, engine::Entity* parent) {
    // The anchors span the parent from corner to corner and the zero size delta adds nothing to
    // that span, so no size of its own has to be kept up to date.
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(made->transform());
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setSizeDelta({0, 0});
    return made;
}

// What the cards of one load share, bomb and bonus cards included.
struct CardLook {
    engine::Vector2 size;
    std::string backSprite;
    float openLength = 0;
    float hideLength = 0;
};

// A flip clip: the card turns about its upright axis from edge-on to flat over the clip, the side it ends
// on showing from the start (the back shown or hidden at once, behind the edge).
void AddFlip(engine::Animator& animator, const std::string& clip, float length, bool backShown) {
    using engine::Tween;
    animator.AddClip(clip, length);
    // The end value comes first and the start value second: the turn starts at 90 degrees and
    // reaches 0 after `length` seconds.
    animator.AddMotion(clip, {{},
                              Tween::Property::Rotation,
                              Tween::Value{0, 0, 0, 0},
                              Tween::Value{0, 90, 0, 0},
                              0,
                              length,
                              engine::Ease::OutQuad});
    // The clips hide the back by giving it width 0, not by switching its entity off. Both clips
    // have to set the width, because the hide flip must undo the 0 left by the open flip.
    const float backWidth = backShown ? 1.0f : 0.0f;
    animator.AddMotion(clip, {CardTemplates::BACK_NAME, Tween::Property::Scale,
                              Tween::Value{backWidth, 1, 1, 0}, std::nullopt, 0, 0, engine::Ease::Linear});
}

// Registers the builder of one card and returns the template that names it. `bBomb` picks the
// fixed name and the CardBomb component; other cards are named by their ID.
std::shared_ptr<const CardTemplate> RegisterCard(engine::Engine& running, const CardRecord& record,
                                                 const CardLook& look, bool bBomb) {
    // The tables were checked: every kind is known.
    const std::optional<ICard::TYPE> type = ICard::ParseType(record.m_eType);
    const std::string name =
        bBomb ? std::string("CardBomb") : "Card_" + std::to_string(ICard::MakeID(record.m_iNumber, *type));
    // The builder outlives this call, so it captures copies: `record` and `look` refer to data
    // that Parse drops when it returns.
    running.RegisterTemplate(name, [record, look, type = *type, bBomb, name](engine::Entity* parent) {
        engine::Entity* root = MakeRect(name, parent, look.size);
        root->AddComponent<engine::Image>()->setSprite(record.m_szSprite);
        auto* animator = root->AddComponent<engine::Animator>();
        AddFlip(*animator, CardTemplates::CLIP_OPEN, look.openLength, false);
        AddFlip(*animator, CardTemplates::CLIP_HIDE, look.hideLength, true);
        animator->BindBool(Defines::Animation::Hash::isOpen, true, CardTemplates::CLIP_OPEN);
        animator->BindBool(Defines::Animation::Hash::isOpen, false, CardTemplates::CLIP_HIDE);
        engine::Entity* back = MakeFill(CardTemplates::BACK_NAME, root);
        auto* backImage = back->AddComponent<engine::Image>();
        backImage->setSprite(look.backSprite);
        Card* card = bBomb ? root->AddComponent<CardBomb>() : root->AddComponent<Card>();
        // These are the values the returned CardTemplate also carries, so a built card agrees with
        // the template the shuffles worked on.
        card->SetCardData(record.m_iNumber, type, record.m_iPeeScore);
        card->SetBackImage(backImage);
        // The card is found through its entity: a card reused for a later hand is a new one to handles.
        engine::Ref<engine::Entity> rootRef(root);
        engine::Ref<engine::Entity> backRef(back);
        auto* button = root->AddComponent<engine::Button>();
        // The card is looked up at click time; a click does nothing when the entity is gone or has
        // no Card.
        button->onClick().AddPlacedListener([rootRef] {
            if (Card* live = rootRef ? rootRef->GetComponent<Card>() : nullptr) live->OnClickCard();
        });
        // The clips' end events: the open flip finishes the card; the hide flip leaves the back showing.
        animator->onClipEnd().AddPlacedListener([rootRef, backRef](const std::string& clip) {
            Card* live = rootRef ? rootRef->GetComponent<Card>() : nullptr;
            // Opening needs a live Card to finish, while hiding works on the back's entity alone
            // and so succeeds without one.
            if (clip == CardTemplates::CLIP_OPEN && live) live->FinishOpen();
            if (clip == CardTemplates::CLIP_HIDE && backRef) backRef->SetActive(true);
        });
        return root;
    });
    return std::make_shared<const CardTemplate>(name, record.m_iNumber, *type, record.m_iPeeScore);
}

}  // namespace

// Returns the name to store in the templates, or an empty string without a running engine; Parse
// tests for the engine before it calls this.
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
        // Each name yields an entity and a sprite, "Bomb" giving State_Bomb and guide/state_Bomb.
        // parts.states takes the marks in this order, so reordering the names changes the marks'
        // indexes.
        static const char* stateNames[] = {"None", "Available", "Bomb", "Shake", "FixedAvailable", "Fixed"};
        for (const char* state : stateNames) {
            engine::Entity* mark = MakeFill(std::string("State_") + state, parts.root);
            mark->AddComponent<engine::Image>()->setSprite(std::string("guide/state_") + state);
            mark->SetActive(false);
            parts.states.push_back(mark);
        }
        parts.combiProp = MakeFill("CombiProp", parts.root);
        // Builds one odds label, 90 wide and 20 high. It can capture `parts` and `size` by
        // reference because it is called only while this builder runs.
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
        // SetParts is handed the pointers gathered above, so every part has to be made by now.
        made->AddComponent<UICardGuide>()->SetParts(parts);
        return made;
    });
    return GUIDE_TEMPLATE;
}

std::optional<CardTemplates> CardTemplates::Load(const std::string& cardTable,
                                                 const std::string& bonusTable) {
    const std::optional<std::string> cards = engine::Resources::LoadText(cardTable);
    const std::optional<std::string> bonus = engine::Resources::LoadText(bonusTable);
    // The first missing text ends the load, so when both are missing only the card table is
    // logged. Past the loop both optionals hold a text.
    for (const auto& [text, path] : {std::pair{&cards, &cardTable}, std::pair{&bonus, &bonusTable}})
        if (!*text) {
            Zendra::Debug::LogErrorFormat("CardTemplates: table '{0}' is missing", *path);
            return std::nullopt;
        }
    return Parse(*cards, cardTable, *bonus, bonusTable);
}

// The source names serve only the log lines, so the texts need not come from files.
std::optional<CardTemplates> CardTemplates::Parse(const std::string& cardText, const std::string& cardSource,
                                                  const std::string& bonusText,
                                                  const std::string& bonusSource) {
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        Zendra::Debug::LogError("CardTemplates: no engine runs");
        return std::nullopt;
    }
    std::string error;
    const std::optional<CardTableRecord> cards =
        engine::JsonRecord::FromJson<CardTableRecord>(cardText, &error);
    if (!cards) {
        Zendra::Debug::LogErrorFormat("CardTemplates: table '{0}' is malformed: {1}", cardSource, error);
        return std::nullopt;
    }
    const std::optional<BonusTableRecord> bonus =
        engine::JsonRecord::FromJson<BonusTableRecord>(bonusText, &error);
    if (!bonus) {
        Zendra::Debug::LogErrorFormat("CardTemplates: table '{0}' is malformed: {1}", bonusSource, error);
        return std::nullopt;
    }
    // This must stay ahead of the first RegisterCard call, which relies on checked kinds. A fault
    // in the card table leaves the bonus table unchecked.
    if (!CheckCardTable(*cards, cardSource) || !CheckBonusTable(*bonus, bonusSource)) return std::nullopt;
    const CardLook look{{cards->m_vCardSize.x, cards->m_vCardSize.y},
                        cards->m_szBackSprite,
                        cards->m_fOpenClipLength,
                        cards->m_fHideClipLength};
    CardTemplates result;
    // Both lists keep the order of their tables.
    for (const CardRecord& record : cards->m_lstCards)
        result.m_lstCardTemplates.push_back(RegisterCard(*running, record, look, false));
    for (const CardRecord& record : bonus->m_lstBonusCards)
        result.m_lstBonusCardTemplates.push_back(RegisterCard(*running, record, look, false));
    result.m_templateBombCard = RegisterCard(*running, cards->m_bombCard, look, true);
    result.m_templateCardGuide = RegisterGuideTemplate();
    return result;
}

}  // namespace Moonfield

/*
 * Lays out a whole dealt table as one entity tree and returns its root. The templates are loaded
 * first, and without them nothing is created. A shuffled order of templates is then split by the
 * deck's position tables into two hands, the floor and the pile, and MakeCard turns each entry
 * into a card whose sprites are registered on the way. Cards are placed by seat, the engine is
 * ticked once, and only after that are the floor and the player's hand opened and the matches
 * marked. The computer's hand and the pile are not opened here.
 */
#include "app/DealtBoard.h"

#include <string>
#include <vector>

#include "app/CardSprites.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/render/SpriteBook.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/FloorLayout.h"
#include "game/cards/Card.h"
#include "game/cards/CardDeck.h"
#include "game/cards/CardTemplates.h"

namespace {

// The cast is unchecked, so the entity must have a RectTransform as its transform; all the placing
// helpers depend on this.
engine::RectTransform* RectOf(engine::Entity* entity) {
    return static_cast<engine::RectTransform*>(entity->transform());
}

// Places an entity's pivot at a point counted from its parent's lower-left corner.
void PlaceAt(engine::Entity* entity, engine::Vector2 at) {
    RectOf(entity)->setAnchorMin({0, 0});
    RectOf(entity)->setAnchorMax({0, 0});
    RectOf(entity)->setAnchoredPosition(at);
}

engine::Entity* Panel(const std::string& name, engine::Entity* parent, engine::Vector2 center,
                      engine::Vector2 size, engine::Color color) {
    engine::Entity* panel = engine::RectTransform::CreateEntity(name, parent);
    RectOf(panel)->setSizeDelta(size);
    PlaceAt(panel, center);
    panel->AddComponent<engine::Image>()->setColor(color);
    return panel;
}

engine::Entity* Text(const std::string& name, engine::Entity* parent, engine::Vector2 center,
                     engine::Vector2 size, const std::string& text) {
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    RectOf(made)->setSizeDelta(size);
    PlaceAt(made, center);
    auto* label = made->AddComponent<engine::Label>();
    label->setText(text);
    label->setColor({1.0f, 1.0f, 0.92f, 1.0f});
    // The font follows the box height, rounded down: a box 36 high gives 21, one 28 high gives 16.
    label->setFontSize(static_cast<int>(size.y * 0.6f));
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    return made;
}

// The four groups of a captured pile, each an empty tray with its kind's name.
void CapturedGroups(engine::Entity* board, const std::string& owner, float y, float width) {
    static const char* kinds[] = {"광", "열끗", "띠", "피"};
    // The width less 25 at either side is split in four. A width of 1050 gives trays of 250
    // centred at 150, 400, 650 and 900; each panel is drawn 10 narrower, which leaves the gap
    // between neighbours.
    const float tray = (width - 50) / 4;
    for (int i = 0; i < 4; ++i) {
        const engine::Vector2 center{25 + tray * i + tray / 2, y};
        engine::Entity* group =
            Panel(owner + "Captured" + kinds[i], board, center, {tray - 10, 96}, {0.0f, 0.0f, 0.0f, 0.25f});
        Text("Name", group, {(tray - 10) / 2, 78}, {tray - 10, 28}, std::string(kinds[i]) + " 0");
    }
}

// Returns null when the template cannot be instantiated or has no Card on it, and the callers skip
// such cards. Registering the sprites here means a card is known to the book as soon as it is
// made.
Moonfield::Card* MakeCard(engine::Engine& engine, engine::SpriteBook& sprites, const std::string& name,
                          engine::Entity* parent) {
    engine::Entity* made = engine.Instantiate(name, parent);
    auto* card = made ? made->GetComponent<Moonfield::Card>() : nullptr;
    if (card) CardSprites::RegisterCard(sprites, *card);
    return card;
}

}  // namespace

engine::Entity* DealtBoard::Build(engine::Engine& engine, engine::SpriteBook& sprites,
                                  engine::Vector2 screen) {
    std::optional<Moonfield::CardTemplates> templates = Moonfield::CardTemplates::Load();
    if (!templates) return nullptr;
    CardSprites::RegisterMarks(sprites);

    engine::Entity* board = engine::RectTransform::CreateEntity("Board");
    board->AddComponent<engine::Canvas>();
    RectOf(board)->setPivot({0, 0});
    RectOf(board)->setSizeDelta(screen);
    Panel("Felt", board, screen / 2.0f, screen, {0.08f, 0.32f, 0.20f, 1.0f});

    auto* deck = board->AddComponent<Moonfield::CardDeck>();
    // The deck needs its templates before it is asked for a shuffled order of them.
    deck->SetTemplates(*templates);
    const Moonfield::CardDeck::TemplateList order = deck->ShuffledPlain();

    // The computer's seat at the top, the player's at the bottom.
    Text("EnemyName", board, {screen.x / 2, screen.y - 24}, {screen.x, 36}, "상대");
    CapturedGroups(board, "Enemy", screen.y - 190, screen.x);
    CapturedGroups(board, "Player", 400, screen.x);
    Text("PlayerName", board, {screen.x / 2, 326}, {screen.x, 36}, "나");

    // The floor's spaces as the layout places them, around the pile in the middle.
    engine::Entity* floor = engine::RectTransform::CreateEntity("Floor", board);
    PlaceAt(floor, {screen.x / 2, screen.y / 2 + 40});
    std::vector<Moonfield::CardOpenSpace*> spaces = Moonfield::FloorLayout::Build(floor);
    engine::Entity* pile = engine::RectTransform::CreateEntity("Pile", floor);

    // Makes the cards at the given places of the shuffled order. Places past the end of the order
    // and cards that fail to be made are left out, so the result can be shorter than the list of
    // positions.
    auto take = [&](const std::vector<int>& positions) {
        std::vector<Moonfield::Card*> cards;
        for (int at : positions)
            if (at < static_cast<int>(order.size()))
                if (auto* card = MakeCard(engine, sprites, order[at]->templateName(), board))
                    cards.push_back(card);
        return cards;
    };
    std::vector<Moonfield::Card*> playerHand = take(Moonfield::CardDeck::FIRST_MOVER_POSITIONS);
    std::vector<Moonfield::Card*> enemyHand = take(Moonfield::CardDeck::SECOND_MOVER_POSITIONS);
    std::vector<Moonfield::Card*> floorCards = take(Moonfield::CardDeck::FLOOR_POSITIONS);
    // The order is walked backwards so that the first undealt card ends on top. With 48 templates
    // and a start of 28, the first card made is order[47] at the bottom and the last is order[28],
    // shifted by 19 * 0.6 = 11.4.
    for (int at = Moonfield::CardDeck::REST_START_INDEX; at < static_cast<int>(order.size()); ++at) {
        // The pile from the bottom up, each card a little above the one below.
        if (auto* card = MakeCard(
                engine, sprites,
                order[order.size() - 1 - (at - Moonfield::CardDeck::REST_START_INDEX)]->templateName(),
                pile)) {
            const float step = static_cast<float>(at - Moonfield::CardDeck::REST_START_INDEX) * 0.6f;
            card->transform()->setLocalPosition({step, step, 0});
        }
    }

    for (size_t i = 0; i < enemyHand.size(); ++i) {
        // Ten cards fill the row exactly: the first is centred 45 from the left edge, the tenth,
        // at i = 9, 45 from the right.
        PlaceAt(enemyHand[i]->entity(), {45 + static_cast<float>(i) * (screen.x - 90) / 9, screen.y - 90});
        enemyHand[i]->transform()->setLocalScale({0.6f, 0.6f, 1});
    }
    // Cards of one month share a regular space, each a step aside from the one below.
    std::vector<Moonfield::CardOpenSpace*> regular;
    for (Moonfield::CardOpenSpace* space : spaces)
        if (!space->isTemporarySpace()) regular.push_back(space);
    // An entry's index is also the index of its space in `regular`, so months take spaces in the
    // order they first appear. Months 3, 7, 3 put the first card in space 0, the second in space
    // 1, and the third back in space 0, moved by (12, -4).
    std::vector<std::pair<int, int>> used;  // month, cards so far, by space
    for (Moonfield::Card* card : floorCards) {
        size_t at = 0;
        while (at < used.size() && used[at].first != card->number()) ++at;
        if (at == used.size()) used.push_back({card->number(), 0});
        // With more months than regular spaces there is no space to index, so placing stops here.
        if (at >= regular.size()) break;
        const float step = static_cast<float>(used[at].second++);
        card->transform()->SetParent(regular[at]->transform(), false);
        card->transform()->setLocalPosition({12 * step, -4 * step, 0});
    }
    // Five cards of width 96 leave six equal gaps, counting both edges. A screen 720 wide gives
    // gaps of 40 and column centres from 88 to 632; the sixth card starts the second row, 150
    // lower.
    const float gap = (screen.x - 5 * 96) / 6;
    for (size_t i = 0; i < playerHand.size(); ++i) {
        const float column = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
        PlaceAt(playerHand[i]->entity(), {gap + 48 + column * (96 + gap), 228 - row * 150});
    }

    // One frame wakes and starts the cards; then the faces turn up and matching hand cards are marked.
    engine.Tick(0);
    for (Moonfield::Card* card : floorCards) {
        card->setIsOpened(true);
        card->FinishOpen();
    }
    for (Moonfield::Card* card : playerHand) {
        card->setIsOpened(true);
        card->FinishOpen();
        bool matches = false;
        // A hand card matches when any floor card has its number, that is, its month.
        for (Moonfield::Card* onFloor : floorCards) matches = matches || onFloor->number() == card->number();
        // Each hand card gets a guide, matching or not; the two calls below then decide whether it
        // shows and in which state.
        card->AddGuide(templates->m_templateCardGuide);
        card->ShowGuide(matches);
        card->SetGuideState(matches ? Moonfield::Card::GUIDE_STATE::AVAILABLE
                                    : Moonfield::Card::GUIDE_STATE::NONE);
    }
    return board;
}

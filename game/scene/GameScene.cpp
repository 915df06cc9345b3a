#include "game/scene/GameScene.h"

#include <optional>
#include <string>

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ai/AIPlayManager.h"
#include "game/board/CardGroup.h"
#include "game/board/FloorLayout.h"
#include "game/board/PlayBoard.h"
#include "game/board/UserHand.h"
#include "game/cards/CardDeck.h"
#include "game/cards/CardTemplates.h"
#include "game/cards/UICardEffectManager.h"
#include "game/cards/UICardEffectTemplates.h"
#include "game/play/PlayManager.h"
#include "game/scene/CapturedGroupLayout.h"
#include "game/scene/GameSceneOnline.h"
#include "game/scene/GameScenePopups.h"
#include "game/scene/GameServices.h"
#include "game/scoring/CombinationTable.h"
#include "game/scoring/EnemyDeck.h"
#include "game/scoring/PlayerDeck.h"
#include "game/scoring/UserDeckLayout.h"

namespace Moonfield {

namespace {

using engine::Vector2;
using SizeType = Defines::Card::Size::TYPE;

// The board in canvas units: the screen's centre is the origin, y up, the reference screen 720 x 1280.
namespace Layout {
// A hand's rows hang from its top, half a hand's height above its centre.
constexpr float ENEMY_HAND_Y = 440;
constexpr float ENEMY_PILE_Y = 380;
constexpr float PLAYER_PILE_Y = -244;
// Its second row ends 12 above the screen's bottom edge.
constexpr float PLAYER_HAND_Y = -476;
constexpr float ROW_SPACING = 2;
// The player's hand slides this far down, at the smaller size, while the computer moves.
constexpr float PLAYER_HAND_HIDE = -20;
// The computer's hand never shows: its hide offset is nothing.
constexpr float ENEMY_HAND_HIDE = 0;
constexpr float HAND_WIDTH = 700;
constexpr float HAND_HEIGHT = 340;
constexpr float PILE_HEIGHT = 120;
}  // namespace Layout

engine::RectTransform* RectOf(engine::Entity* entity) {
    return static_cast<engine::RectTransform*>(entity->transform());
}

engine::Entity* MakeRect(const char* name, engine::Entity* parent, Vector2 size) {
    engine::Entity* made = engine::RectTransform::CreateEntity(name, parent);
    RectOf(made)->setSizeDelta(size);
    return made;
}

// The cards' template size.
constexpr Vector2 CARD_SIZE{90, 140};

// A seat's hand with its card grid, arrival point and shown position: the open hand five cards to a
// row, the closed one all in one row.
UserHand* MakeHand(const char* name, engine::Entity* parent, bool bOpen, SizeType eSize, float fShownY,
                   float fHideOffset) {
    const Vector2 cell = Defines::Card::Size::GetSize(eSize, CARD_SIZE);
    // The closed row has room for the arrival cell beside a full hand.
    const int columns = bOpen ? 5 : Defines::Card::Count::MAX_CARD_IN_HAND + 1;
    // A card shows at its size's width squared over the template's: the closed hand's smaller cells
    // overlap so that the smaller cards stand a little apart.
    const float spacing = bOpen ? 6.0f : -10.0f;
    // Both hands stay centred as they empty; the closed row is as wide as its cells.
    const float width = bOpen ? Layout::HAND_WIDTH : columns * cell.x + (columns - 1) * spacing;

    engine::Entity* root = engine::RectTransform::CreateEntity(name, parent);
    root->transform()->setLocalPosition({0, fShownY, 0});
    engine::Entity* cards = MakeRect("Cards", root, {width, Layout::HAND_HEIGHT});
    // The closed row's arrival cell follows its last card: half a step to the right, the cards themselves
    // stand in the middle.
    if (!bOpen) RectOf(cards)->setAnchoredPosition({(cell.x + spacing) / 2, 0});
    engine::Entity* target = MakeRect("Target", cards, CARD_SIZE);
    auto* grid = cards->AddComponent<engine::GridLayout>();
    // The hand resizes its cells keeping this aspect.
    grid->setCellSize(cell);
    // From the top: the arrival point takes the cell after the last card, on a row of its own when the
    // rows are full.
    grid->setChildAlignment(engine::TextAnchor::UpperCenter);
    grid->setSpacing({spacing, Layout::ROW_SPACING});
    grid->setConstraint(engine::GridLayout::Constraint::FixedColumnCount);
    grid->setConstraintCount(columns);
    engine::Entity* shown = engine::Entity::Create("Shown", parent);
    shown->transform()->setLocalPosition({0, fShownY, 0});
    auto* hand = root->AddComponent<UserHand>();
    hand->SetLayout(eSize, bOpen, RectOf(cards), grid, RectOf(target));
    hand->SetShowPositions(shown->transform(), {0, fHideOffset});
    return hand;
}

// The counter in a tray's lower-right corner, over the tray's cards (it stays the tray's last child) and
// under everything drawn after the trays, the cards in flight among them.
engine::Label* MakeCounter(engine::Entity* tray) {
    engine::Entity* chip = MakeRect("Counter", tray, {56, 22});
    auto* rect = RectOf(chip);
    rect->setAnchorMin({1, 0});
    rect->setAnchorMax({1, 0});
    rect->setPivot({1, 0});
    rect->setAnchoredPosition({-2, 2});
    auto* back = chip->AddComponent<engine::Image>();
    back->setColor({0, 0, 0, 0.55f});
    back->setRaycastTarget(false);
    engine::Entity* text = MakeRect("Text", chip, {56, 22});
    auto* label = text->AddComponent<engine::Label>();
    label->setFontSize(15);
    label->setColor({1, 1, 0.9f, 1});
    label->setAlignment(engine::TextAnchor::MiddleCenter);
    label->setRaycastTarget(false);
    return label;
}

// One seat's captured pile along a band of the board: brights, animals, ribbons and junk side by side,
// each group a row of small overlapping cards (junk in two rows) on a faint tray.
void LayOutPile(UserDeck* deck, float fCentreY) {
    struct Place {
        float width;
        int columns;
        const char* name;
        bool junk;  // counts junk value, on two rows
    };
    // In the layout's group order; the junk group holds the most cards.
    static constexpr Place places[] = {
        {120, 5, "광", false}, {160, 9, "열끗", false}, {170, 10, "띠", false}, {250, 13, "피", true}};
    constexpr float GAP = 6;
    const Vector2 card = Defines::Card::Size::GetSize(SizeType::XX_SMALL, CARD_SIZE);
    deck->transform()->setLocalPosition({0, fCentreY, 0});
    float left = -Layout::HAND_WIDTH / 2;
    std::size_t index = 0;
    for (engine::Entity* child : deck->entity()->children()) {
        auto* group = child->GetComponent<CardGroup>();
        auto* rect = dynamic_cast<engine::RectTransform*>(child->transform());
        if (!group || !rect || index >= std::size(places)) continue;
        const Place& place = places[index++];
        rect->setSizeDelta({place.width - GAP, Layout::PILE_HEIGHT});
        rect->setLocalPosition({left + place.width / 2, 0, 0});
        left += place.width;
        child->AddComponent<engine::Image>()->setColor({0, 0, 0, 0.18f});
        engine::Entity* next = engine::Entity::Create("Next", child);
        const float step = (place.width - GAP - card.x) / static_cast<float>(place.columns - 1);
        const float rowStep = place.junk ? Layout::PILE_HEIGHT - card.y : 0;
        auto* captured = child->AddComponent<CapturedGroupLayout>();
        captured->SetLayout(card, {step, rowStep}, place.columns, next->transform());
        captured->SetCounter(MakeCounter(child), place.name, place.junk);
        group->setNextCardAnchor(next->transform());
        group->setDefaultSize(SizeType::XX_SMALL);
    }
}

}  // namespace

void GameScene::Register(engine::Engine& engine) {
    engine.RegisterScene(NAME, [] { Build(); });
}

bool GameScene::Build() {
    std::optional<CardTemplates> templates = CardTemplates::Load();
    std::optional<CombinationTable> table = CombinationTable::Load();
    std::optional<UserDeckLayout> layout = table ? UserDeckLayout::Load(*table) : std::nullopt;
    std::optional<FloorLayout> floor = FloorLayout::Load();
    if (!templates || !layout || !floor) {
        Zendra::Debug::LogError(
            "GameScene - the card templates, the scoring rules or the floor layout could not be read");
        return false;
    }
    // The manager lives across scene loads: a placed one stays.
    if (!engine::Engine::Current()->FindObjectOfType<PlayManager>()) {
        engine::Entity* manager = engine::Entity::Create("PlayManager");
        manager->AddComponent<AIPlayManager>();
        engine::Engine::Current()->DontDestroyOnLoad(manager);
    }

    // The board is one canvas scaled to the screen's width, its origin at the screen's centre.
    engine::Entity* root = MakeRect("Game", nullptr, {REFERENCE_WIDTH, REFERENCE_HEIGHT});
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({REFERENCE_WIDTH, REFERENCE_HEIGHT});
    scaler->setMatchWidthOrHeight(0);

    GameServices::Place(root);

    auto* effects = engine::Entity::Create("CardEffects", root)->AddComponent<UICardEffectManager>();
    if (std::optional<UICardEffectTemplates> effectTemplates = UICardEffectTemplates::Load())
        effectTemplates->Assign(*effects);

    // Later siblings draw over earlier ones: the piles and hands first, the board (with the cards in
    // flight) last.
    const UserDeckLayout::Decks decks =
        layout->Build(MakeRect("PlayerCaptured", root, {}), MakeRect("EnemyCaptured", root, {}));
    LayOutPile(decks.enemy, Layout::ENEMY_PILE_Y);
    LayOutPile(decks.player, Layout::PLAYER_PILE_Y);
    UserHand* enemyHand =
        MakeHand("EnemyHand", root, false, SizeType::XSMALL, Layout::ENEMY_HAND_Y, Layout::ENEMY_HAND_HIDE);
    UserHand* playerHand =
        MakeHand("PlayerHand", root, true, SizeType::MEDIUM, Layout::PLAYER_HAND_Y, Layout::PLAYER_HAND_HIDE);

    auto* pile = engine::Entity::Create("CardDeck", root)->AddComponent<CardDeck>();
    pile->SetTemplates(*templates);
    pile->setStackOffset({0.3f, 0.5f, 0});
    engine::Entity* open = engine::Entity::Create("OpenCard", pile->entity());
    open->transform()->setLocalPosition({0, 0, -10});
    pile->setOpenTransform(open->transform());

    // The floor spaces are the board's children; the board reads them when it wakes.
    engine::Entity* boardEntity = engine::Entity::Create("PlayBoard", root);
    const std::vector<CardOpenSpace*> spaces = floor->Place(boardEntity);
    auto* board = boardEntity->AddComponent<PlayBoard>();
    board->SetOpenSpaces(spaces);
    board->SetSeats(playerHand, decks.player, enemyHand, decks.enemy);
    board->SetCardDeck(pile);
    board->SetCardEffectManager(effects);
    if (placeScreens) placeScreens(root);
    GameScenePopups::Place(root);
    if (GameServices::placeServices) GameSceneOnline::Place(root);
    return true;
}

}  // namespace Moonfield

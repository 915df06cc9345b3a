#include "game/scene/GameScene.h"

#include <optional>

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/GridLayout.h"
#include "game/ai/AIPlayManager.h"
#include "game/board/FloorLayout.h"
#include "game/board/PlayBoard.h"
#include "game/board/UserHand.h"
#include "game/cards/CardDeck.h"
#include "game/cards/CardTemplates.h"
#include "game/cards/UICardEffectManager.h"
#include "game/play/PlayManager.h"
#include "game/scene/GameServices.h"
#include "game/scoring/CombinationTable.h"
#include "game/scoring/EnemyDeck.h"
#include "game/scoring/PlayerDeck.h"
#include "game/scoring/UserDeckLayout.h"

namespace Moonfield {

namespace {

// A seat's hand with its card grid, arrival point and shown position.
UserHand* MakeHand(const char* name, engine::Entity* parent, bool bOpen, float fShownY) {
    engine::Entity* root = engine::RectTransform::CreateEntity(name, parent);
    engine::Entity* cards = engine::RectTransform::CreateEntity("Cards", root);
    engine::Entity* target = engine::RectTransform::CreateEntity("Target", cards);
    auto* targetRect = static_cast<engine::RectTransform*>(target->transform());
    targetRect->setSizeDelta({90, 140});
    auto* grid = cards->AddComponent<engine::GridLayout>();
    engine::Entity* shown = engine::Entity::Create("Shown", root);
    shown->transform()->setPosition({0, fShownY, 0});
    auto* hand = root->AddComponent<UserHand>();
    hand->SetLayout(Defines::Card::Size::TYPE::MEDIUM, bOpen,
                    static_cast<engine::RectTransform*>(cards->transform()), grid, targetRect);
    hand->SetShowPositions(shown->transform(), {0, bOpen ? -200.0f : 200.0f});
    return hand;
}

}  // namespace

void GameScene::Register(engine::Engine& engine) {
    engine.RegisterScene(NAME, [] { Build(); });
}

bool GameScene::Build() {
    std::optional<CardTemplates> templates = CardTemplates::Load();
    std::optional<CombinationTable> table = CombinationTable::Load();
    std::optional<UserDeckLayout> layout = table ? UserDeckLayout::Load(*table) : std::nullopt;
    if (!templates || !layout) {
        Zendra::Debug::LogError("GameScene - the card templates or the scoring rules could not be read");
        return false;
    }
    // The manager lives across scene loads: a placed one stays.
    if (!engine::Engine::Current()->FindObjectOfType<PlayManager>()) {
        engine::Entity* manager = engine::Entity::Create("PlayManager");
        manager->AddComponent<AIPlayManager>();
        engine::Engine::Current()->DontDestroyOnLoad(manager);
    }

    engine::Entity* root = engine::Entity::Create("Game");
    GameServices::Place(root);
    auto* effects = engine::Entity::Create("CardEffects", root)->AddComponent<UICardEffectManager>();

    auto* pile = engine::Entity::Create("CardDeck", root)->AddComponent<CardDeck>();
    pile->SetTemplates(*templates);
    engine::Entity* open = engine::Entity::Create("OpenCard", pile->entity());
    open->transform()->setPosition({0, 0, -10});
    pile->setOpenTransform(open->transform());

    UserHand* playerHand = MakeHand("PlayerHand", root, true, -300);
    UserHand* enemyHand = MakeHand("EnemyHand", root, false, 300);
    const UserDeckLayout::Decks decks = layout->Build(nullptr, nullptr);

    // The floor spaces are the board's children; the board reads them when it wakes.
    engine::Entity* boardEntity = engine::Entity::Create("PlayBoard", root);
    const std::vector<CardOpenSpace*> spaces = FloorLayout::Build(boardEntity);
    auto* board = boardEntity->AddComponent<PlayBoard>();
    board->SetOpenSpaces(spaces);
    board->SetSeats(playerHand, decks.player, enemyHand, decks.enemy);
    board->SetCardDeck(pile);
    board->SetCardEffectManager(effects);
    return !spaces.empty();
}

}  // namespace Moonfield

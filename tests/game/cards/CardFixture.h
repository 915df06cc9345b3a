#pragma once
// A headless engine with the player's data in a fresh folder, the shipped card templates registered, and
// the card classes' shared state reset around each test.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/math/Random.h"
#include "game/board/PlayBoard.h"
#include "game/board/PlaySpeedControl.h"
#include "game/cards/Card.h"
#include "game/cards/CardDeck.h"
#include "game/cards/CardTemplates.h"
#include "game/cards/UICardGuide.h"
#include "game/play/PlayManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace game_testing {

// A play manager that records the requests a touch sends.
class RecordingPlayManager : public Moonfield::PlayManager {
public:
    std::vector<Moonfield::ICard*> thrown;
    std::vector<Moonfield::ICard*> shaken;

protected:
    void ProcThrowCard(Moonfield::ICard* card) override { thrown.push_back(card); }
    void ProcShake(Moonfield::ICard* card) override { shaken.push_back(card); }
};

class CardTest : public testing_support::EngineTest {
protected:
    CardTest() {
        ResetShared();
        templates = Moonfield::CardTemplates::Load();
    }
    ~CardTest() override { ResetShared(); }

    static void ResetShared() {
        Moonfield::Card::openSpeed = 1.0f;
        Moonfield::PlaySpeedControl::ResetState();
        Moonfield::PlayBoard::onChoiceShake.DeleteAll();
        Moonfield::CardDeck::isSeeThroughDeckCard.setValue(false);
        Moonfield::CardDeck::totalCardCount = 0;
        Moonfield::UICardGuide::SetShowProbability(false);
        // Stored values keep their cached value across folders, so each test sets the defaults.
        Moonfield::PlayManager::bonesPeeCount.setValue(Moonfield::PlayManager::DEFAULT_BONUS_CARD_COUNT);
        Moonfield::PlayManager::confirmShake.setValue(true);
    }

    // A card made from the shipped template of `id` (month x 100 + kind), woken and started.
    Moonfield::Card* MakeCard(int id, engine::Entity* parent = nullptr) {
        engine::Entity* made = engine.Instantiate("Card_" + std::to_string(id), parent);
        Frames(1);
        return made ? made->GetComponent<Moonfield::Card>() : nullptr;
    }

    // A pile with the shipped templates.
    Moonfield::CardDeck* MakeDeck() {
        auto* deck = engine::Entity::Create("CardDeck")->AddComponent<Moonfield::CardDeck>();
        deck->SetTemplates(*templates);
        return deck;
    }

    testing_support::PlayerDataFolder playerData;
    std::optional<Moonfield::CardTemplates> templates;
};

}  // namespace game_testing

/*
 * Plays short picture effects on a card and checks that they appear, last and go as asked. The
 * manager turns a kind into a template name, and PlayEffect returns a routine that the test steps
 * by hand, one engine frame between steps. The effect hangs under the card as a child while the
 * routine runs, which is how the helpers find it. Requests that cannot be met give an invalid
 * routine, so a test checks valid() before it steps one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "game/cards/Card.h"
#include "game/cards/UICardEffect.h"
#include "game/cards/UICardEffectExtension.h"
#include "game/cards/UICardEffectManager.h"
#include "game/cards/UICardEffectTemplates.h"
#include "tests/support/EngineFixture.h"

namespace Moonfield {
namespace {

using TYPE = UICardEffectManager::TYPE;

// A headless engine with the shipped effect templates registered, a manager holding them and one card.
class UICardEffectTest : public testing_support::EngineTest {
protected:
    UICardEffectTest() {
        templates = UICardEffectTemplates::Load();
        manager = engine::Entity::Create("effects")->AddComponent<UICardEffectManager>();
        // A failed load leaves the manager without templates instead of stopping here. The first
        // test asserts that the table did load, so the failure is reported there.
        if (templates) templates->Assign(*manager);
        card = engine::RectTransform::CreateEntity("card")->AddComponent<Card>();
        Frames(1);
    }

    // The live effects among the card's children.
    UICardEffect* EffectOnCard(int* count = nullptr) const {
        UICardEffect* first = nullptr;
        int n = 0;
        for (engine::Transform* child : card->transform()->children()) {
            UICardEffect* effect = child->entity()->GetComponent<UICardEffect>();
            if (!effect) continue;
            // The search goes on after the first effect so that the count covers them all, while
            // the one returned is the first in child order.
            if (!first) first = effect;
            ++n;
        }
        if (count) *count = n;
        return first;
    }
    int EffectsOnCard() const {
        int n = 0;
        EffectOnCard(&n);
        return n;
    }

    // Steps the routine one frame at a time; the frames it took until it ended.
    int RunToEnd(engine::Routine& routine, double seconds) {
        int frames = 0;
        while (routine.MoveNext()) {
            Frames(1, seconds);
            ++frames;
        }
        // One further frame after the end, so that an entity whose removal waits for the end of a
        // frame is gone before the caller counts children.
        Frames(1, seconds);
        return frames;
    }

    std::optional<UICardEffectTemplates> templates;
    UICardEffectManager* manager = nullptr;
    Card* card = nullptr;
};

TEST_F(UICardEffectTest, TheShippedTableGivesEveryKindATemplateWithItsEffect) {
    ASSERT_TRUE(templates);
    for (TYPE eType : {TYPE::LANDING, TYPE::KISS, TYPE::DOUBLE, TYPE::SHIT, TYPE::GET_SELF_SHIT}) {
        const std::string& name = manager->GetTemplate(eType);
        ASSERT_TRUE(engine.HasTemplate(name)) << static_cast<int>(eType);
        engine::Entity* made = engine.Instantiate(name);
        EXPECT_TRUE(made->GetComponent<UICardEffect>());
        ASSERT_TRUE(made->GetComponent<engine::Image>());
        EXPECT_FALSE(made->GetComponent<engine::Image>()->sprite().empty());
    }
    // The values 5 and -1 lie just outside the five kinds. They give an empty name and must not be
    // used as a position in a table.
    EXPECT_EQ(manager->GetTemplate(static_cast<TYPE>(5)), "");
    EXPECT_EQ(manager->GetTemplate(static_cast<TYPE>(-1)), "");
}

TEST_F(UICardEffectTest, AnEffectSitsOnTheCardForItsDurationOfGameTimeAndThenGoes) {
    engine::Routine routine = manager->PlayEffect(card, TYPE::KISS, 0.5f);
    ASSERT_TRUE(routine.valid());
    ASSERT_TRUE(routine.MoveNext());
    ASSERT_EQ(EffectsOnCard(), 1);
    UICardEffect* effect = EffectOnCard();
    EXPECT_EQ(effect->transform()->parent(), card->transform());
    // 0.5 s at 0.1 s a frame: about five more frames.
    const int frames = RunToEnd(routine, 0.1);
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);
    EXPECT_EQ(EffectsOnCard(), 0);
}

TEST_F(UICardEffectTest, NoEffectIsMadeWithoutDurationTemplateOrCard) {
    EXPECT_FALSE(manager->PlayEffect(card, TYPE::LANDING, 0.0f).valid());
    EXPECT_FALSE(manager->PlayEffect(card, TYPE::LANDING, -1.0f).valid());
    EXPECT_FALSE(manager->PlayEffect(nullptr, TYPE::LANDING, 1.0f).valid());
    EXPECT_FALSE(manager->PlayEffect(card, static_cast<TYPE>(9), 1.0f).valid());
    // An empty name and a name that was not registered are separate cases: the first means no
    // template is set, the second is noticed when the template is looked up. Both replace the
    // shipped KISS entry, so the order of these lines matters.
    manager->SetTemplate(TYPE::KISS, "");
    EXPECT_FALSE(manager->PlayEffect(card, TYPE::KISS, 1.0f).valid());
    manager->SetTemplate(TYPE::KISS, "NoSuchTemplate");
    EXPECT_FALSE(manager->PlayEffect(card, TYPE::KISS, 1.0f).valid());
    Frames(1);
    // Refused calls must leave no trace, so the card is checked after a frame in which a stray
    // effect could have appeared.
    EXPECT_EQ(EffectsOnCard(), 0);
}

TEST_F(UICardEffectTest, ATemplateWithoutItsEffectIsTakenOffTheCardAgain) {
    // This template makes a picture without the effect component, so the fault shows after the
    // entity has been created under the card.
    engine.RegisterTemplate("BarePicture", [](engine::Entity* parent) {
        engine::Entity* made = engine::Entity::Create(std::string("BarePicture"), parent);
        made->AddComponent<engine::Image>();
        return made;
    });
    EXPECT_FALSE(UICardEffectExtension::PlayEffect("BarePicture", card, 1.0f).valid());
    Frames(1);
    // All children are counted here, because EffectsOnCard looks for the effect component and
    // would overlook a bare picture left behind.
    EXPECT_EQ(card->transform()->childCount(), 0);
    EXPECT_TRUE(log.Contains("BarePicture", engine::LogLevel::Error));
}

TEST_F(UICardEffectTest, ACardDestroyedDuringItsEffectTakesTheEffectWithIt) {
    engine::Routine routine = manager->PlayEffect(card, TYPE::SHIT, 1.0f);
    ASSERT_TRUE(routine.MoveNext());
    // The card goes while its routine is under way. Later steps must notice this and end without
    // reaching for the card or the effect, and the test itself must not use the card pointer from
    // here on.
    engine.Destroy(card->entity());
    RunToEnd(routine, 0.25);
    EXPECT_TRUE(routine.done());
}

}  // namespace
}  // namespace Moonfield

/*
 * Sends out particles at known places, draws, and reads pixels where they should and should not
 * be. Effect builds an emitter that sends nothing by itself, so each test decides with Emit, or
 * with a rate and Frames, what there is to see. Simulate and Frames move the particles on in time;
 * Draw and Drawn paint the state they find.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Color.h"
#include "tests/engine_render/RenderFixture.h"

using engine::Color;
using engine::Color32;
using engine::Entity;

namespace {

using testing_support::RectOf;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

class ParticlePainterTest : public testing_support::RendererTest {
protected:
    // An effect whose particles stand still where they are sent out, 10 pixels wide, red.
    engine::ParticleSystem* Effect(Entity* parent, float x, float y) {
        Entity* at = Box("Fx", parent, x, y, 1, 1);
        auto* system = at->AddComponent<engine::ParticleSystem>();
        system->setStartSpeed(0.0f);
        system->setStartSize(10.0f);
        system->setStartLifetime(1.0f);
        system->setStartColor(Color::red());
        // With a rate of 0 only Emit sends particles, so a test knows their number.
        system->setRateOverTime(0.0f);
        return system;
    }
    static bool Near(Color32 a, Color32 b) {
        // Two steps leave room for rounding in the blending; alpha is not compared.
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    }
};

TEST_F(ParticlePainterTest, AParticleIsDrawnWhereItsEntityPlacesIt) {
    // The disc reaches 5 pixels from (50, 50), so x 52 is inside it and x 60 outside.
    Effect(canvas, 50, 50)->Emit(1);
    // Sent out 5 units up its entity's y, in an entity twice as large: 10 pixels up, 20 wide.
    auto* moved = Effect(canvas, 120, 30);
    RectOf(moved->entity())->setLocalScale({2, 2, 1});
    moved->setStartSpeed(10.0f);
    moved->setConeAngle(0.0f);
    moved->Emit(1);
    // Half a second at speed 10 makes 5 units, doubled by the scale to 10 pixels: from (120, 30)
    // to (120, 40). With a radius of 10 the disc begins at y 30, so y 27 stays black.
    moved->Simulate(0.5f, true, false);
    renderer->Draw(engine);
    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_EQ(At(52, 50), kRed);
    EXPECT_EQ(At(60, 50), kBlack);
    EXPECT_EQ(At(120, 40), kRed);
    EXPECT_EQ(At(124, 40), kRed);
    EXPECT_EQ(At(120, 27), kBlack);  // below it, where the entity stands
    EXPECT_EQ(At(50, 60), kBlack);
}

TEST_F(ParticlePainterTest, StoppedClearedOrInactiveEffectsDrawNothing) {
    auto* system = Effect(canvas, 50, 50);
    system->setRateOverTime(10.0f);
    system->setLoop(true);
    system->Play();
    // 0.75 seconds at 10 a second send several particles, all on the same spot and all younger
    // than their lifetime of 1 second.
    Frames(3, 0.25);
    EXPECT_EQ(Drawn(50, 50), kRed);
    system->Clear();
    EXPECT_EQ(Drawn(50, 50), kBlack);

    // Clear took the living particles but did not stop the effect, so two more frames fill the
    // spot again.
    Frames(2, 0.25);
    EXPECT_EQ(Drawn(50, 50), kRed);
    system->entity()->SetActive(false);
    EXPECT_EQ(Drawn(50, 50), kBlack);
    system->entity()->SetActive(true);
    // Outside every canvas, as a graphic there, it is not drawn.
    system->transform()->SetParent(nullptr);
    EXPECT_EQ(Drawn(50, 50), kBlack);
    system->transform()->SetParent(canvas->transform());
    // No frame has run since the last change, so particles show again as soon as the entity is
    // back under the canvas.
    EXPECT_EQ(Drawn(50, 50), kRed);
    system->Stop();
    // Four frames of 0.25 seconds add up to the lifetime of 1 second, and Stop lets no new
    // particles follow.
    Frames(4, 0.25);  // the last particles die
    EXPECT_EQ(Drawn(50, 50), kBlack);
}

TEST_F(ParticlePainterTest, AlphaBlendingAndSpritesAsTheEffectAsks) {
    renderer->sprites().Register("spark", [](engine::Painter& painter, const engine::Rect& rect,
                                             const Color& tint) { painter.Fill(rect, tint); });
    Filled("Blue", canvas, 0, 0, 200, 100, Color::blue());
    struct Case {
        const char* name;
        Color color;
        bool additive;
        const char* sprite;
        Color32 centre;
        Color32 corner;  // 4 pixels right and up of the centre: outside the disc's opaque middle
    };
    // Over blue, half of red gives 128 of each, added red keeps the blue whole, and the opaque
    // sprite covers it.
    const Case cases[] = {
        {"half see-through", Color(1, 0, 0, 0.5f), false, "", Color32(128, 0, 128, 255),
         Color32(0, 0, 255, 255)},
        {"added", Color::red(), true, "", Color32(255, 0, 255, 255), Color32(0, 0, 255, 255)},
        {"sprite", Color::green(), false, "spark", Color32(0, 255, 0, 255), Color32(0, 255, 0, 255)},
    };
    // Earlier effects stay in the scene, so each stands 40 pixels further on, at x 20, 60 and 100,
    // and particles 10 wide cannot touch.
    float x = 20;
    for (const Case& c : cases) {
        auto* system = Effect(canvas, x, 50);
        system->setStartColor(c.color);
        system->setAdditive(c.additive);
        system->setSprite(c.sprite);
        system->Emit(1);
        renderer->Draw(engine);
        const int cx = static_cast<int>(x);
        EXPECT_TRUE(Near(At(cx, 50), c.centre)) << c.name;
        // 4 right and 4 up is about 5.7 from the centre, past the disc's radius of 5, so the blue
        // below shows. The sprite fills its whole square and is still green there.
        EXPECT_TRUE(Near(At(cx + 4, 54), c.corner)) << c.name;
        x += 40;
    }
}

}  // namespace

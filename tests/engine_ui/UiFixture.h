#pragma once
// A headless engine with a 400 x 400 screen, a root canvas over it, boxes placed by their lower-left
// corner, and the pointer input, for tests of widgets and input.
#include <string>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/device/DisplaySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class UiTest : public EngineTest {
protected:
    UiTest() {
        engine::DisplaySettings::Reset();
        engine::DisplaySettings::SetResolution(400, 400, false);
        engine::Input::Reset();
        root = engine::RectTransform::CreateEntity("Canvas");
        root->AddComponent<engine::Canvas>();
    }
    ~UiTest() override {
        engine::DisplaySettings::Reset();
        engine::Input::Reset();
    }

    // A box of `size` with an image, its lower-left corner at (x, y) from its parent's lower-left corner.
    engine::Entity* Box(const std::string& name, float x, float y, engine::Vector2 size = {100, 100},
                        engine::Entity* parent = nullptr) {
        engine::Entity* e = engine::RectTransform::CreateEntity(name, parent ? parent : root);
        engine::RectTransform* r = Rect(e);
        r->setAnchorMin({0, 0});
        r->setAnchorMax({0, 0});
        r->setPivot({0, 0});
        r->setSizeDelta(size);
        r->setAnchoredPosition({x, y});
        e->AddComponent<engine::Image>();
        return e;
    }
    static engine::RectTransform* Rect(engine::Entity* e) {
        return static_cast<engine::RectTransform*>(e->transform());
    }

    engine::Entity* root;
    engine::EventSystem events;
};

}  // namespace testing_support

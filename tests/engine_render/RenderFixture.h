#pragma once
// An offscreen frame of 200 x 100 pixels on a canvas of the same size whose lower-left corner is the
// origin, so a child's anchored position from the lower left is its pixel position (y upwards).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

inline engine::RectTransform* RectOf(engine::Entity* entity) {
    return static_cast<engine::RectTransform*>(entity->transform());
}

class RendererTest : public EngineTest {
protected:
    RendererTest() {
        std::string error;
        renderer = engine::Renderer::CreateOffscreen(200, 100, engine::RenderSettings{}, &error);
        EXPECT_TRUE(renderer) << error;
        renderer->setBackground(engine::Color::black());
        canvas = engine::RectTransform::CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        RectOf(canvas)->setPivot({0, 0});
        RectOf(canvas)->setSizeDelta({200, 100});
    }

    // A rectangle from (x, y) with the given size, its lower left corner on its parent's lower left.
    engine::Entity* Box(const std::string& name, engine::Entity* parent, float x, float y, float w, float h) {
        engine::Entity* box = engine::RectTransform::CreateEntity(name, parent);
        RectOf(box)->setAnchorMin({0, 0});
        RectOf(box)->setAnchorMax({0, 0});
        RectOf(box)->setPivot({0, 0});
        RectOf(box)->setSizeDelta({w, h});
        RectOf(box)->setAnchoredPosition({x, y});
        return box;
    }
    engine::Entity* Filled(const std::string& name, engine::Entity* parent, float x, float y, float w,
                           float h, engine::Color color) {
        engine::Entity* box = Box(name, parent, x, y, w, h);
        box->AddComponent<engine::Image>()->setColor(color);
        return box;
    }
    // The pixel at (x, y) counted from the lower left, as the layout counts.
    engine::Color32 At(int x, int y) { return renderer->PixelAt(x, 99 - y); }
    engine::Color32 Drawn(int x, int y) {
        renderer->Draw(engine);
        return At(x, y);
    }

    std::unique_ptr<engine::Renderer> renderer;
    engine::Entity* canvas;
};

}  // namespace testing_support

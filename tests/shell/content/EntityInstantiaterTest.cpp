/*
 * Builds entities from registered templates to check when an instantiater creates the children
 * named in its two lists. The wake list is made when the holder becomes active and the start list
 * on the first frame after that, both as children of the holder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/math/Vector3.h"
#include "shell/content/EntityInstantiater.h"
#include "tests/support/EngineFixture.h"

using Zendra::EntityInstantiater;

namespace {

class EntityInstantiaterTest : public testing_support::EngineTest {
protected:
    EntityInstantiaterTest() {
        for (const std::string name : {"first", "second", "late"}) {
            // The name is captured by value because the template is called long after the loop
            // variable is gone.
            engine.RegisterTemplate(name, [name](engine::Entity* parent) {
                auto* made = engine::Entity::Create(name, parent);
                made->transform()->setLocalPosition({1, 0, 0});
                return made;
            });
        }
    }
    static std::vector<std::string> ChildNames(engine::Entity* entity) {
        std::vector<std::string> names;
        for (auto* child : entity->children()) names.push_back(child->name());
        return names;
    }
};

TEST_F(EntityInstantiaterTest, CreatesTheWakeListAtWakeAndTheStartListAtStart) {
    auto* holder = engine::Entity::Create("holder");
    // Off the origin, so that the child's local x of 1 and its world x of 10 + 1 = 11 can be told
    // apart.
    holder->transform()->setPosition({10, 0, 0});
    // Kept inactive until both lists are set, since the wake list is read at the moment of waking.
    holder->SetActive(false);
    auto* instantiater = holder->AddComponent<EntityInstantiater>();
    instantiater->setAwakeTemplates({"first", "", "unknown", "second"});
    instantiater->setStartTemplates({"late"});
    holder->SetActive(true);
    // The empty and the unregistered name make no child and do not stop "second", which comes
    // after them.
    EXPECT_EQ(ChildNames(holder), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log.Contains("unknown"));
    Frames(1);
    EXPECT_EQ(ChildNames(holder), (std::vector<std::string>{"first", "second", "late"}));
    // The template's own placement is kept relative to the holder.
    EXPECT_FLOAT_EQ(holder->children().back()->transform()->position().x, 11.0f);
}

}  // namespace

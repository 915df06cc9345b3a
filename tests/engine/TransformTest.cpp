/*
 * Checks how transforms combine along a parent chain and what moving one to another parent
 * preserves. Local values are set on small hierarchies, then world values are compared with
 * results worked out by hand. Rotations of 90 degrees keep those results on the axes, so a wrong
 * order of scale, rotation and offset shows up as a clearly different point.
 */
#include "engine/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

using TransformTest = testing_support::EngineTest;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_TRUE(Vector3::Approximately(a, b))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST_F(TransformTest, WorldPlacementFollowsTheParentChain) {
    Transform* parent = Entity::Create("parent")->transform();
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->setLocalScale({2, 2, 2});
    Transform* child = Entity::Create("child", parent->entity())->transform();
    // Scale makes this (0,0,2), the parent's turn makes it (2,0,0), and its position brings it to
    // (12,0,0).
    child->setLocalPosition({0, 0, 1});
    // Forward of the parent is world right; its scale doubles the offset.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    // The way back undoes the same steps: (10,4,0) less (10,0,0) is (0,4,0), the turn about Y
    // leaves it alone, and halving gives (0,2,0).
    child->setPosition({10, 4, 0});
    ExpectNear(child->localPosition(), {0, 2, 0});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    Transform* a = Entity::Create("a")->transform();
    a->setPosition({5, 0, 0});
    a->setRotation(Quaternion::Euler(0, 0, 90));
    Transform* b = Entity::Create("b")->transform();
    b->setPosition({1, 1, 1});

    b->SetParent(a, true);
    ExpectNear(b->position(), {1, 1, 1});
    EXPECT_TRUE(Quaternion::Approximately(b->rotation(), Quaternion::identity()));
    EXPECT_EQ(b->entity()->parent(), a->entity());

    Transform* c = Entity::Create("c")->transform();
    c->setLocalPosition({1, 0, 0});
    // Keeping local values moves c in the world: a's quarter turn about Z takes (1,0,0) to
    // (0,1,0), and a's position makes it (5,1,0).
    c->SetParent(a, false);
    ExpectNear(c->localPosition(), {1, 0, 0});
    ExpectNear(c->position(), {5, 1, 0});

    // With no second argument the world placement is kept.
    c->SetParent(nullptr);
    ExpectNear(c->position(), {5, 1, 0});
    EXPECT_EQ(c->parent(), nullptr);
    // A transform can't become a child of its own child.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndActiveFlagsFollowTheParent) {
    Entity* root = Entity::Create("root");
    Entity* x = Entity::Create("x", root);
    Entity* y = Entity::Create("y", root);
    Entity* z = Entity::Create("z", root);
    EXPECT_EQ(z->transform()->GetSiblingIndex(), 2);
    z->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->children(), (std::vector<Entity*>{z, x, y}));
    // An index past the end is clamped, so x becomes the last child.
    x->transform()->SetSiblingIndex(99);
    EXPECT_EQ(root->children(), (std::vector<Entity*>{z, y, x}));

    // The entity's own flag stays on while the inactive root hides it, which is why detaching is
    // enough to make it active again.
    root->SetActive(false);
    Entity* loose = Entity::Create("loose");
    loose->transform()->SetParent(root->transform());
    EXPECT_FALSE(loose->activeInHierarchy());
    loose->transform()->SetParent(nullptr);
    EXPECT_TRUE(loose->activeInHierarchy());
}

}  // namespace

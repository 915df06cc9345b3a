#pragma once
// Actors assembled in the test's engine: a template of a controller entity with its model and society
// components (the tree wakes once it is built, as a pool instance does), and actor data of the test's own.
#include <memory>
#include <string>

#include "actors/controller/ActorController.h"
#include "actors/controller/IActorData.h"
#include "actors/model/ActorModel.h"
#include "actors/registry/ActorSociety.h"
#include "engine/Engine.h"
#include "engine/Entity.h"

namespace testing_support {

struct TestActorData : Zendra::IActorData {
    std::string m_name = "actor";
    std::string m_modelPath;
    float m_modelScale = 1;
    float m_speed = 1;
    float m_weight = 0;
    bool m_throwable = true;

    std::string name() const override { return m_name; }
    std::string modelPath() const override { return m_modelPath; }
    float modelScale() const override { return m_modelScale; }
    float fActorSpeed() const override { return m_speed; }
    float fActorWeight() const override { return m_weight; }
    bool bThrowable() const override { return m_throwable; }
};

inline void RegisterActorTemplate(engine::Engine& engine, const std::string& name = "Actor") {
    engine.RegisterTemplate(name, [](engine::Entity* parent) {
        engine::Entity* actor = engine::Entity::Create("actor", parent);
        actor->AddComponent<Zendra::ActorController>();
        actor->AddComponent<Zendra::ActorModel>();
        actor->AddComponent<Zendra::ActorSociety>();
        return actor;
    });
}

inline Zendra::ActorController* MakeActor(engine::Engine& engine, const engine::Vector3& at,
                                          const std::string& name = "Actor") {
    engine::Entity* entity = engine.Instantiate(name);
    if (!entity) return nullptr;
    entity->transform()->setPosition(at);
    return entity->GetComponent<Zendra::ActorController>();
}

}  // namespace testing_support

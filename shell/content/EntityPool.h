#pragma once
// A pool of copies of one template component T (a PoolBehaviour<T>), registered under its pool name so
// that its instances find it. The template is an engine template whose root carries a T; the pool builds
// one copy as its template object and the instances from the same template.
#include <algorithm>
#include <string>
#include <vector>

#include "core/behaviours/RegisteredBehaviour.h"
#include "engine/Engine.h"
#include "engine/Entity.h"

namespace Zendra {

template <class T>
class EntityPool : public RegisteredBehaviour {
public:
    std::string m_szPoolName = "edit pool name";
    bool m_bCreateAtRoot = false;
    // The registered engine template the instances are built from.
    std::string m_szTemplateName;
    int m_iPoolSize = 20;

    std::string BehaviourKey() const override { return m_szPoolName; }
    int activeCount() const { return static_cast<int>(m_lstActives.size()); }
    int inactiveCount() const { return static_cast<int>(m_stackInactives.size()); }
    T* templateObject() const { return m_templateObject.get(); }

    T* CreateInstance() {
        engine::Engine* engine = engine::Engine::Current();
        if (!m_templateObject || !engine) return nullptr;
        engine::Entity* created = engine->Instantiate(m_szTemplateName, m_bCreateAtRoot ? nullptr : entity());
        T* instance = created ? created->GetComponent<T>() : nullptr;
        if (!instance) {
            if (created) engine->Destroy(created);
            return nullptr;
        }
        instance->InitInstance(BehaviourKey());
        return instance;
    }

    T* PopInstance() {
        T* instance = nullptr;
        while (!instance && !m_stackInactives.empty()) {
            instance = m_stackInactives.back().get();
            m_stackInactives.pop_back();
        }
        if (!instance) instance = CreateInstance();
        if (!instance) return nullptr;
        instance->entity()->SetActive(true);
        m_lstActives.emplace_back(instance);
        return instance;
    }

    void PushInstance(T* poolInstance) {
        if (!Erase(m_lstActives, poolInstance)) return;
        m_stackInactives.emplace_back(poolInstance);
        poolInstance->RestoreInstance(m_templateObject.get());
    }

    void PushAllInstances() {
        auto actives = std::move(m_lstActives);
        m_lstActives.clear();
        for (auto& ref : actives)
            if (T* instance = ref.get()) {
                m_stackInactives.emplace_back(instance);
                instance->RestoreInstance(m_templateObject.get());
            }
    }

    void RemoveInstance(T* poolInstance) {
        if (!Erase(m_lstActives, poolInstance)) Erase(m_stackInactives, poolInstance);
    }

    virtual void Initialize(T* templateObject) {
        m_templateObject = templateObject;
        setRegistered(true);
        if (!m_templateObject) return;
        while (inactiveCount() < m_iPoolSize) {
            T* instance = CreateInstance();
            if (!instance) break;
            m_stackInactives.emplace_back(instance);
            instance->RestoreInstance(nullptr);
        }
    }

protected:
    // Registers under the pool name before any instance looks for it.
    void Awake() override {
        setRegistered(true);
        RegisteredBehaviour::Awake();
    }
    void Start() override {
        if (!m_templateObject && !m_szTemplateName.empty()) m_templateObject = BuildTemplateObject();
        Initialize(m_templateObject.get());
    }

private:
    // One inactive copy under the pool, kept as the template object.
    T* BuildTemplateObject() {
        engine::Engine* engine = engine::Engine::Current();
        engine::Entity* built = engine ? engine->Instantiate(m_szTemplateName, entity()) : nullptr;
        if (!built) return nullptr;
        built->SetActive(false);
        return built->GetComponent<T>();
    }

    static bool Erase(std::vector<engine::Ref<T>>& list, T* instance) {
        auto it = std::find(list.begin(), list.end(), instance);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }

    engine::Ref<T> m_templateObject;
    std::vector<engine::Ref<T>> m_stackInactives;
    std::vector<engine::Ref<T>> m_lstActives;
};

}  // namespace Zendra

#pragma once
// Small scenes built in code: an engine with an active scene, objects with colliders, and a component that
// writes every trigger event it hears into a journal shared by the whole test (it outlives destroyed
// objects).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using Journal = std::vector<std::string>;

// Writes "<own object>:<enter|stay|exit>:<other object>".
class TriggerLog : public eng::Component {
  public:
    Journal* journal = nullptr;
    // Runs after recording; may do anything to the scene.
    std::function<void(const std::string& kind, eng::Collider& other)> react;
    // A copy writes to the same journal.
    void CopyRuntimeFrom(const TriggerLog& original) { journal = original.journal; }

    void OnTriggerEnter(eng::Collider& other) override { Record("enter", other); }
    void OnTriggerStay(eng::Collider& other) override { Record("stay", other); }
    void OnTriggerExit(eng::Collider& other) override { Record("exit", other); }

  private:
    void Record(const std::string& kind, eng::Collider& other) {
        journal->push_back(gameObject().Name() + ":" + kind + ":" + other.gameObject().Name());
        if (react) react(kind, other);
    }
};

class PhysicsTest : public ::testing::Test {
  public:
    PhysicsTest() { engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1)); }

    eng::Scene& scene() { return *engine.ActiveScene(); }

    eng::GameObject* Object(const std::string& name, eng::Vec3 position, int layer = 0,
                            eng::GameObject* parent = nullptr) {
        eng::GameObject* o = scene().CreateObject(name, parent);
        o->SetLayer(layer);
        if (parent)
            o->transform().SetLocalPosition(position);
        else
            o->transform().SetPosition(position);
        return o;
    }
    // A box volume with its base at the object's height (most scene volumes stand on the floor).
    eng::BoxCollider* Box(eng::GameObject* o, eng::Vec3 size, bool trigger) {
        auto* b = o->AddComponent<eng::BoxCollider>();
        b->size = size;
        b->center = {0, size.y / 2, 0};
        b->isTrigger = trigger;
        return b;
    }
    eng::SphereCollider* Sphere(eng::GameObject* o, float radius, bool trigger) {
        auto* s = o->AddComponent<eng::SphereCollider>();
        s->radius = radius;
        s->center = {0, radius, 0};
        s->isTrigger = trigger;
        return s;
    }
    TriggerLog* Log(eng::GameObject* o) {
        auto* l = o->AddComponent<TriggerLog>();
        l->journal = &journal;
        return l;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    // Journal entries written by `name`.
    std::vector<std::string> Heard(const std::string& name) const {
        std::vector<std::string> out;
        for (auto& e : journal)
            if (e.rfind(name + ":", 0) == 0) out.push_back(e);
        return out;
    }

    Journal journal;  // before the engine: it must outlive every object
    eng::Engine engine;
};

}  // namespace physics_test

#pragma once
// Queue blocks built from point rows, and characters that record every call the queues make on them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/BaseAI.h"
#include "ai/QueueBlock.h"
#include "ai/RoomQueueSystem.h"
#include "common/Interfaces.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenEngine.h"
#include "world/PointView.h"

// A character as the customers and cars are: the queue hands it points to walk to (GoTo) and asks it to let
// go of its place (FreeLastPoint). Without a navigation agent it arrives only when told (Arrive).
class TestCharacter : public BaseAI, public IResource {
  public:
    std::string name;
    std::vector<std::string>* log = nullptr;
    int arrivals = 0;
    std::function<void()> onArrival;

    void MoveToNextBlockPoint(PointView* point) override {
        if (log) log->push_back(name + ">" + point->gameObject().Name());
        GoTo([this] { OnPointReached(); }, point, CharacterState::Moving);
    }
    void SetFreePoint() override {
        if (log) log->push_back(name + ".free");
        FreeLastPoint();
    }
    void OnPointReached() {
        ++arrivals;
        if (onArrival) onArrival();
    }
    void Arrive() { Stop(); }
    void SetCharacterTypeForTest(CharacterType type) { characterType = type; }

    using BaseAI::_callback;
    using BaseAI::_speed;
    using BaseAI::_stoppingDistance;
    using BaseAI::FreeLastPoint;
    using BaseAI::SetCarryOff;
    using BaseAI::SetCarryOn;
    using BaseAI::SetSpeed;
    using BaseAI::SetStopDistance;
    using BaseAI::SetupCharacter;
    using BaseAI::Stop;
    using BaseAI::vip;
};

// Occupies points in tests where something other than a character stands there.
class Occupant : public BaseView {};

class AiFixture : public ::testing::Test {
  protected:
    AiFixture() {
        eng::TweenEngine::Of(engine).Clear();
        engine.SetActiveScene(std::make_unique<eng::Scene>("ai", 1));
        root = scene().CreateObject("root");
        system = scene().CreateObject("queues")->AddComponent<RoomQueueSystem>();
        system->sceneRoot = root;
        occupant = scene().CreateObject("occupant")->AddComponent<Occupant>();
    }
    ~AiFixture() override { eng::TweenEngine::Of(engine).Clear(); }

    eng::Scene& scene() { return *engine.ActiveScene(); }

    // A row of `count` points along +z from `origin`, head first: "<name>0" is the head of type `head`.
    QueueBlock* Block(const std::string& name, int room, int count, PointType head = PointType::CashRegister,
                      eng::Vec3 origin = {}, PointType rest = PointType::CashQueue) {
        eng::GameObject* o = scene().CreateObject(name, root);
        o->transform().SetPosition(origin);
        auto* block = o->AddComponent<QueueBlock>();
        block->SetRoom(room, 1);
        for (int i = 0; i < count; ++i) {
            eng::GameObject* p = scene().CreateObject(name + std::to_string(i), o);
            p->transform().SetLocalPosition({0, 0, 1.2f * static_cast<float>(i)});
            p->AddComponent<PointView>()->SetType(i == 0 ? head : rest);
        }
        return block;
    }
    TestCharacter* Character(const std::string& name) {
        auto* c = scene().CreateObject(name)->AddComponent<TestCharacter>();
        c->name = name;
        c->log = &log;
        c->Init();
        return c;
    }
    void Ask(int room, TestCharacter* c) { system->SetResourceInQueue(room, c, c, 1); }
    std::vector<std::string> Line(const QueueBlock* block) const {
        std::vector<std::string> out;
        for (const auto& e : block->ResourcesInRoom)
            out.push_back(static_cast<TestCharacter*>(e->Character)->name);
        return out;
    }
    std::vector<std::string> Waiting() const {
        std::vector<std::string> out;
        for (const auto& q : system->WaitList())
            out.push_back(static_cast<TestCharacter*>(q.Resource->Character)->name);
        return out;
    }
    PointView* Place(const QueueBlock* block, int i) const {
        return block->BlockPoints()[static_cast<std::size_t>(i)];
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    eng::Engine engine;
    eng::GameObject* root = nullptr;
    RoomQueueSystem* system = nullptr;
    Occupant* occupant = nullptr;
    std::vector<std::string> log;
};

using Calls = std::vector<std::string>;

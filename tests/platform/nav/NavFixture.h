#pragma once
// A scene with floors and obstacles built from components, stepped with a fixed frame time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"

class NavFixture : public ::testing::Test {
  protected:
    NavFixture() {
        eng::NavWorld::Of(engine).SetSettings(eng::NavSettings{});
        engine.SetActiveScene(std::make_unique<eng::Scene>("nav", 1));
    }

    eng::Scene& scene() { return *engine.ActiveScene(); }
    eng::NavSurface* Floor(eng::Vec3 center, eng::Vec2 size) {
        auto* o = scene().CreateObject("floor");
        o->transform().SetPosition(center);
        auto* s = o->AddComponent<eng::NavSurface>();
        s->SetSize(size);
        return s;
    }
    // A box standing on the floor: footprint centred on (x, z), `size` wide, deep and high.
    eng::NavObstacle* Box(float x, float z, eng::Vec3 size) {
        auto* o = scene().CreateObject("box");
        o->transform().SetPosition({x, 0, z});
        auto* b = o->AddComponent<eng::NavObstacle>();
        b->SetBox({0, size.y * 0.5f, 0}, size);
        return b;
    }
    eng::NavAgent* Agent(eng::Vec3 at, float speed) {
        auto* o = scene().CreateObject("agent");
        o->transform().SetPosition(at);
        auto* a = o->AddComponent<eng::NavAgent>();
        a->SetSpeed(speed);
        return a;
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    eng::Engine engine;
};

inline float PlaneDistance(eng::Vec3 a, eng::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Whether the polyline through `corners` passes over the rectangle [lo, hi] of the ground plane (x, z).
inline bool CrossesRect(const std::vector<eng::Vec3>& corners, eng::Vec2 lo, eng::Vec2 hi) {
    for (std::size_t i = 1; i < corners.size(); ++i) {
        eng::Vec3 a = corners[i - 1], b = corners[i];
        for (int s = 0; s <= 200; ++s) {
            eng::Vec3 p = eng::Lerp(a, b, static_cast<float>(s) / 200.0f);
            if (p.x > lo.x && p.x < hi.x && p.z > lo.y && p.z < hi.y) return true;
        }
    }
    return false;
}

inline float PathLength(const std::vector<eng::Vec3>& corners) {
    float d = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) d += PlaneDistance(corners[i - 1], corners[i]);
    return d;
}

// Trigger volumes relay the physics' reports to listeners, and the marker swells while something stands in.
#include <gtest/gtest.h>

#include "Subscriptions.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/CollisionListener.h"
#include "world/CustomCollisionVisualizer.h"

// Drives a trigger zone through a whole visit by teleporting a second collider in and out between
// batches of fixed frames, then checks the listener's event counts and the scale of the zone's
// child marker.
TEST(TriggerRelayTest, EnterStayExitReachListenersAndTheMarker) {
    test_support::Subscriptions held;
    eng::Engine engine;
    engine.SetActiveScene(std::make_unique<eng::Scene>("t", 1));
    eng::Scene* s = engine.ActiveScene();
    eng::GameObject* zone = s->CreateObject("zone");
    zone->AddComponent<eng::BoxCollider>()->isTrigger = true;
    auto* listener = zone->AddComponent<CollisionListener>();
    eng::GameObject* marker = s->CreateObject("marker", zone);
    auto* visual = zone->AddComponent<CustomCollisionVisualizer>();
    // The visualizer gets its listener and marker by hand here, before the first frame runs.
    visual->_collisionListener = listener;
    visual->_visualizer = marker;
    eng::GameObject* walker = s->CreateObject("walker");
    walker->AddComponent<eng::BoxCollider>();
    walker->transform().SetPosition({5, 0, 0});

    int enters = 0, stays = 0, exits = 0;
    held += listener->OnEnter.Add([&](eng::Collider*) { ++enters; });
    held += listener->OnStay.Add([&](eng::Collider*) { ++stays; });
    held += listener->OnExit.Add([&](eng::Collider*) { ++exits; });

    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    };
    // With the walker 5 units off, these frames must report nothing, so the later counts start
    // from zero.
    steps(3);
    EXPECT_EQ(enters + stays + exits, 0);
    walker->transform().SetPosition({0, 0, 0});
    steps(30);  // 0.6 s inside
    EXPECT_EQ(enters, 1);
    // The first of the 30 frames reports the enter and the other 29 one stay each, so a changed
    // frame count changes this number too.
    EXPECT_EQ(stays, 29);
    EXPECT_NEAR(marker->transform().LocalScale().x, 1.2f, 1e-3);
    walker->transform().SetPosition({5, 0, 0});
    steps(30);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 1);
    // The 0.6 s after leaving must be enough for the marker to shrink back from 1.2.
    EXPECT_NEAR(marker->transform().LocalScale().x, 1.0f, 1e-3);
}

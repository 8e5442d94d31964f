// The shop's crowd on the shipped map: customers walk around the counter on their way out, and step round
// the worker when he stands on their way in, instead of walking through either.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Scenario.h"
#include "ai/CustomerBehaviour.h"
#include "economy/GameSave.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"

using eng::Vec3;

namespace {

// Whether a body of 0.3 m stands partly in the counter of the shop's till, in the ground plane (the
// register stands at (-8, -9); the counter is 2.2 by 0.9), with a little slack.
bool InsideCounter(Vec3 p) {
    return p.x > -9.1f - 0.2f && p.x < -6.9f + 0.2f && p.z > -9.45f - 0.2f && p.z < -8.55f + 0.2f;
}

float Flat(Vec3 a, Vec3 b) {
    return Vec3{a.x - b.x, 0, a.z - b.z}.Length();
}

}  // namespace

TEST(CrowdScenarioTest, CustomersGoRoundTheCounterAndStepRoundTheWorker) {
    // After the opening the worker stands on the customers' way in for a while (steered by the test), then
    // stocks the shelf and serves at the till, and the served customers leave by the way out.
    const std::string timeline = std::string(kMapZeroOpening) + kMapZeroLevelUp + R"({"t": 35, "walk_to": "log_pile"}
{"t": 36, "wait_until": "count player >= 4", "timeout": 60}
{"t": 37, "walk_to": "shelf_logs"}
{"t": 38, "wait_until": "count player <= 0", "timeout": 20}
{"t": 39, "walk_to": "register_zone"}
{"t": 40, "wait_until": "count register_money >= 2", "timeout": 120}
)";
    Scenario s(1, timeline);
    eng::GameObject* worker = s.Find("player");
    ASSERT_NE(worker, nullptr);
    // Where the worker stands: on the way from the street to the end of the shop's line.
    const Vec3 spot{-10.5f, 0, -1.45f};
    bool steering = false;
    s.engine().AddPhaseHook(eng::Engine::Phase::Input, [&](float) {
        if (!steering) return;
        Vec3 to = spot - worker->transform().Position();
        to.y = 0;
        if (to.Length() < 0.15f)
            s.engine().input().SetExternalStick(std::nullopt);
        else
            s.engine().input().SetExternalStick(eng::Vec2{to.x, to.z} / std::max(to.Length(), 1.0f));
    });
    while (!GameSave::Of(s.engine()).LoadZoneKey(2)) {
        s.RunUntil(s.Now() + 0.1);
        ASSERT_LT(s.Now(), 120) << "the opening did not buy the shop";
    }
    const double standUntil = s.Now() + 28;
    steering = true;

    std::vector<CustomerBehaviour*> customers;
    std::map<const CustomerBehaviour*, bool> wasNear, gone;
    int throughCounter = 0, throughWorker = 0, walkedPast = 0, left = 0;
    double end = 1e9;
    for (int frame = 0; s.Now() < end; ++frame) {
        s.RunUntil(s.Now() + 1.0 / 60);
        // The pool makes customers as they are first needed.
        if (frame % 30 == 0) customers = s.scene().FindAll<CustomerBehaviour>(true);
        ASSERT_LT(s.Now(), 400) << "the round took too long";
        if (steering && s.Now() > standUntil) {
            steering = false;
            s.engine().input().SetExternalStick(std::nullopt);
        }
        if (s.Finished() && end > 1e8) end = s.Now() + 12;  // time for the served to walk out
        const bool workerThere = steering && Flat(worker->transform().Position(), spot) < 0.3f;
        for (CustomerBehaviour* c : customers) {
            if (!c->gameObject().ActiveInHierarchy()) continue;
            const Vec3 at = c->transform().Position();
            if (InsideCounter(at)) ++throughCounter;
            if (at.z < -11 && !gone[c]) {
                gone[c] = true;
                ++left;
            }
            if (!workerThere || c->State() == CharacterState::Idle || !c->Agent()) continue;
            // Walking, and not arriving at a place of its own right by the worker.
            if (Flat(at, c->Agent()->Destination()) < 1.0f) continue;
            const bool near = Flat(at, worker->transform().Position()) < 1.5f;
            if (near && !wasNear[c]) ++walkedPast;
            wasNear[c] = near;
            if (Flat(at, worker->transform().Position()) < 0.4f) ++throughWorker;
        }
    }
    EXPECT_FALSE(customers.empty());
    EXPECT_GT(left, 0) << "customers were served and left by the way out";
    EXPECT_GT(walkedPast, 2) << "customers came by the worker";
    EXPECT_EQ(throughCounter, 0) << "frames a customer stood inside the counter";
    EXPECT_EQ(throughWorker, 0) << "frames a walking customer was inside the worker";
}

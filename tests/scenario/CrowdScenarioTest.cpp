// The crowd on the shipped map: customers walk around the counter on their way out, step round the worker
// when he stands on their way in, and walk round the bark-stripping station's machine and rack to reach the
// places in front of it, instead of walking through any of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "MillPlay.h"
#include "Scenario.h"
#include "ai/CustomerBehaviour.h"
#include "economy/GameSave.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "world/Container.h"

using eng::Vec3;

namespace {

// Whether a body of 0.3 m stands partly in the counter of the shop's till, in the ground plane (the
// register stands at (-8, -9); the counter is 2.2 by 0.9), with a little slack.
bool InsideCounter(Vec3 p) {
    return p.x > -9.1f - 0.2f && p.x < -6.9f + 0.2f && p.z > -9.45f - 0.2f && p.z < -8.55f + 0.2f;
}

// Whether a body of 0.25 m overlaps the stripping machine's housing (2.4 by 1.4 round the station's origin)
// or the rack of stripped logs beside it (1.4 by 0.8, 1.9 m along its x), the station unturned.
bool InsideStation(Vec3 p, Vec3 station) {
    const float x = p.x - station.x, z = p.z - station.z, body = 0.25f;
    const bool housing = std::abs(x) < 1.2f + body && std::abs(z) < 0.7f + body;
    const bool rack = x > 1.2f - body && x < 2.6f + body && z > -0.2f - body && z < 0.6f + body;
    return housing || rack;
}

float Flat(Vec3 a, Vec3 b) {
    return Vec3{a.x - b.x, 0, a.z - b.z}.Length();
}

}  // namespace

TEST(CrowdScenarioTest, CustomersGoRoundTheCounterAndStepRoundTheWorker) {
    // After the opening the worker stands on the customers' way in for a while (steered by the test), then
    // stocks the shelf and serves at the till, and the served customers leave by the way out.
    const std::string timeline =
        std::string(kMapZeroOpening) + kMapZeroLevelUp + R"({"t": 35, "walk_to": "log_pile"}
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

TEST(CrowdScenarioTest, LogBuyersWalkRoundTheBarkStationsToTheirPlaces) {
    // Logs on the shelf and a cashier at the till, both stations bought: log buyers go from the till to a
    // station without the worker, each station takes its first pair, then waits for its trash to be cleared.
    mill_play::Earlier earlier;
    earlier.zonesBought = {1, 2, 3, 4, 7};
    earlier.save = {{"0SaveResourcesDraw_Logs0Log", 18}};
    earlier.preferences = {{"0CashierIncome", 1}};
    Scenario s(1, "", mill_play::Prepare(earlier, "crowd-bark").Path());
    struct Station {
        const char* id;
        Vec3 at;
        int inside = 0;
        int visitors = 0;
    };
    std::vector<Station> stations = {{"bark_station", {}}, {"bark_station_2", {}}};
    for (Station& st : stations) {
        ASSERT_NE(s.Find(st.id), nullptr) << st.id;
        st.at = s.Find(st.id)->transform().Position();
    }
    std::vector<CustomerBehaviour*> customers;
    std::map<const CustomerBehaviour*, int> servedAt;
    for (int frame = 0; s.Now() < 150; ++frame) {
        s.RunUntil(s.Now() + 1.0 / 60);
        if (frame % 30 == 0) customers = s.scene().FindAll<CustomerBehaviour>(true);
        for (CustomerBehaviour* c : customers) {
            if (!c->gameObject().ActiveInHierarchy()) continue;
            const Vec3 at = c->transform().Position();
            for (std::size_t i = 0; i < stations.size(); ++i) {
                Station& st = stations[i];
                if (InsideStation(at, st.at)) ++st.inside;
                // Standing at one of the station's places counts as its visitor.
                if (Flat(at, st.at + Vec3{0, 0, 1.7f}) < 1.0f && !servedAt.count(c)) {
                    servedAt[c] = static_cast<int>(i);
                    ++st.visitors;
                }
            }
        }
    }
    for (const Station& st : stations) {
        EXPECT_GT(st.visitors, 0) << st.id << ": log buyers reached its places";
        EXPECT_EQ(st.inside, 0) << st.id << ": frames a customer stood inside its machine or rack";
    }
}

#pragma once
// Playing the shipped maps from a test: a data folder prepared as an earlier game left it (areas bought,
// records raised, piles stocked), and a worker that walks to places by the stick along a planned way.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "PlayerView.h"
#include "Scenario.h"
#include "TempFolder.h"
#include "WorkerWalk.h"
#include "ai/CarBehaviour.h"
#include "ai/CarsPool.h"
#include "common/OneTask.h"
#include "common/TasksOnLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/stores/GameStores.h"
#include "player/Character.h"
#include "world/Container.h"
#include "world/PlayerContainer.h"

namespace mill_play {

// What an earlier game of map 0 left: save values and preferences.
struct Earlier {
    std::vector<int> zonesBought;
    std::vector<std::pair<std::string, int>> save;
    std::vector<std::pair<std::string, int>> preferences;
};

// Writes `earlier` into a fresh folder, as the game's own stores would; the folder goes with the returned
// holder (a scenario started from it copies its files first).
inline TempFolder Prepare(const Earlier& earlier, const std::string& name) {
    TempFolder dir("mill-earlier-" + name);
    eng::Engine engine;
    auto& stores = eng::GameStores::Of(engine);
    stores.Open(dir.Path());
    for (int zone : earlier.zonesBought) stores.save().SetBool("0SaveZONE" + std::to_string(zone), true);
    for (const auto& [key, value] : earlier.save) stores.save().SetInt(key, value);
    stores.preferences().SetInt("GDRP", 1);
    for (const auto& [key, value] : earlier.preferences) stores.preferences().SetInt(key, value);
    stores.Flush();
    stores.Close();
    return dir;
}

inline eng::Vec3 At(Scenario& s, const std::string& id) {
    eng::GameObject* o = s.Find(id);
    EXPECT_NE(o, nullptr) << id;
    return o ? o->transform().Position() : eng::Vec3{};
}

inline eng::Vec3 WorkerAt(Scenario& s) {
    return At(s, "player");
}

// Walks the worker to `target` along the autoplayer's planned way, then lets go. False when he is blocked or
// `limit` seconds pass first.
inline bool WalkTo(Scenario& s, eng::Vec3 target, double limit = 25, float near = 0.35f) {
    auto* worker = s.Find("player")->GetComponent<Character>();
    WorkerWalk walk;
    walk.Start(eng::Vec2{target.x, target.z}, near);
    const double end = s.Now() + limit;
    while (s.Now() < end) {
        const WorkerWalk::State state = walk.Step(s.engine(), *worker);
        if (state == WorkerWalk::State::Arrived) {
            s.RunUntil(s.Now() + 0.2);
            return true;
        }
        if (state == WorkerWalk::State::Blocked) break;
        s.RunUntil(s.Now() + 1.0 / 60);
    }
    walk.Stop(s.engine());
    return false;
}

// Steps until `done` holds; false when `limit` seconds pass first.
inline bool RunUntil(Scenario& s, const std::function<bool()>& done, double limit) {
    return s.StepUntil(done, s.Now() + limit);
}

inline int Count(Scenario& s, const std::string& id, ItemType kind) {
    auto* c = s.Find(id)->GetComponent<Container>();
    const NeedItems* r = c->Record(kind);
    return r ? r->Count : 0;
}

inline PlayerContainer* Stack(Scenario& s) {
    return s.Find("player")->GetComponentInChildren<PlayerContainer>(true);
}

inline CarBehaviour* LiveCar(Scenario& s) {
    auto* pool = s.Find("pools")->GetComponentInChildren<CarsPool>(true);
    for (BaseAI* bot : pool->Bots())
        if (auto* car = dynamic_cast<CarBehaviour*>(bot)) return car;
    return nullptr;
}

// The first line of the car's order that still wants goods, or none.
inline std::shared_ptr<OneTask> OpenLine(const CarBehaviour& car) {
    if (!car.Order()) return nullptr;
    for (const auto& line : car.Order()->Tasks)
        if (line && line->ItemsCount > 0) return line;
    return nullptr;
}

// Serves the car at the service spot as a player would: for each line it still wants, the goods are
// fetched from their pile and handed over in the car zone; leftovers go where that kind is dropped. False
// when the car is not loaded within `limit` seconds.
inline bool ServeCar(Scenario& s, double limit) {
    const double end = s.Now() + limit;
    const auto pileOf = [](ItemType kind) -> std::string {
        switch (kind) {
            case ItemType::Log:
                return "log_pile";
            case ItemType::Board:
                return "board_pile";
            case ItemType::Trash:
                return "trash_pile";
            default:
                return "paper_pile";
        }
    };
    const auto dumpOf = [](ItemType kind) -> std::string {
        switch (kind) {
            case ItemType::Log:
                return "saw_input";
            case ItemType::Trash:
                return "trash_bin";
            default:
                return "shelves";
        }
    };
    while (s.Now() < end) {
        CarBehaviour* car = LiveCar(s);
        if (!car) return false;
        std::shared_ptr<OneTask> line = OpenLine(*car);
        if (!line) return true;
        PlayerContainer* stack = Stack(s);
        if (!stack->IsEmpty() && !stack->IsAnyItem(line->ItemType)) {
            WalkTo(s, At(s, dumpOf(stack->GetContainerItem())));
            RunUntil(
                s, [&] { return stack->IsEmpty(); }, 4);
            continue;
        }
        if (stack->IsEmpty()) {
            WalkTo(s, At(s, pileOf(line->ItemType)));
            RunUntil(
                s, [&] { return !stack->IsEmpty(); }, 6);
        }
        WalkTo(s, At(s, "car_zone"));
        RunUntil(
            s, [&] { return !stack->IsAnyItem(line->ItemType) || line->ItemsCount <= 0; }, 4);
        // Step out, so the next entry starts the next hand-over.
        WalkTo(s, At(s, "car_zone") + eng::Vec3{0, 0, -2.2f}, 4);
    }
    return false;
}

}  // namespace mill_play

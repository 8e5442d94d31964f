#pragma once
// One look at the mill as a player sees it: the pads that show a price, the boosts offered, the piles and
// what they hold, the drop zones and shelves with their room and what helpers are bringing them, the money
// lying about, the tills with the order of the customer at them, the car at the car register with what its
// order still wants, the worker's stack, the balance and the level. The autoplayer decides from one look at
// a time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/Enums.h"
#include "platform/core/KindsByType.h"
#include "platform/core/Math.h"

namespace eng {
class Component;
class Engine;
class GameObject;
class Scene;
}  // namespace eng
class BaseMoneyDrawZone;
class BoostPlacer;
class CashRegister;
class Character;
class Container;
class DrawContainer;
class InteractionBehaviour;

struct Sight {
    struct Pad {
        BaseMoneyDrawZone* pad;
        eng::Vec2 at;
        int price;  // still to pay
    };
    struct Pile {
        Container* pile;
        eng::Vec2 at;
        ItemType kind;
        int count;
        bool waste;  // left by a machine that takes nobody until it is cleared
    };
    struct Drop {
        DrawContainer* zone;     // none for a car's line
        eng::GameObject* place;  // where the worker stands to hand over
        eng::Vec2 at;
        ItemType accepts;
        int room;
        int held;
        bool machine;      // a machine's input (the saw, the trash bin), not a shop shelf
        bool car = false;  // a line of the order of the car at the car register
        int promised = 0;  // what the helpers walking a job to it will bring
    };
    struct Money {
        Container* pile;
        eng::Vec2 at;
        int coins;
    };
    struct Till {
        eng::GameObject* zone;  // where the worker stands to serve
        CashRegister* till;
        eng::Vec2 at;
        ItemType wanted;  // the order of the customer at the till, None when nobody waits
        int stock;        // what the shelf of that kind holds
        bool cashier;
    };

    // A boost offered on its pad (its window not yet open).
    struct Boost {
        BoostPlacer* pad;
        eng::Vec2 at;
    };

    std::vector<Pad> pads;
    std::vector<Boost> boosts;
    std::vector<Pile> piles;
    std::vector<Drop> drops;
    std::vector<Money> money;
    std::vector<Till> tills;
    eng::Vec2 worker;
    ItemType carrying = ItemType::None;
    int carried = 0;
    int capacity = 0;
    int balance = 0;
    int level = 0;
};

// What each component type is to a look, worked out once a type: a look walks the scene once and sorts its
// components by this table instead of casting every component to every kind it looks for. A component's
// type never changes, so the table stays right for as long as its owner lives.
class SightKinds {
  public:
    enum : std::uint8_t {
        Pad = 1 << 0,
        Boost = 1 << 1,
        Pile = 1 << 2,
        Drop = 1 << 3,
        CarTill = 1 << 4,
        Money = 1 << 5,
        Till = 1 << 6,
        Helper = 1 << 7,
    };
    std::uint8_t Of(const eng::Component& component) { return _kinds.Of(component, Classify); }

    // Scratch kept between looks so a look lists the tills without allocating.
    std::vector<eng::Component*> carTills, tills, helpers;

  private:
    static std::uint8_t Classify(const eng::Component& component);

    eng::KindsByType<std::uint8_t, 256> _kinds;
};

// Looks at the running scene (only what is shown: inactive objects are not seen) with the eyes of `worker`,
// who carries with `hands`.
Sight Look(eng::Engine& engine, eng::Scene& scene, SightKinds& kinds, Character* worker,
           const InteractionBehaviour* hands);

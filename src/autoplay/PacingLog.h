#pragma once
// What a designer wants to know of a run, in game seconds: when each purchase and level-up came, the balance
// and the income minute by minute, how long each machine stood idle while open, how long nothing showing a
// price was affordable, and how long the player waited with nothing to do. Written as pacing.json and three
// plots (PacingReport).
#include <map>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace eng {
class Engine;
class Scene;
}  // namespace eng
class BaseMoneyDrawZone;
class BaseProduction;
class CarCashRegister;

struct PacingData {
    struct Purchase {
        double t;
        int map;
        std::string pad;
        int price;
    };
    struct LevelUp {
        double t;
        int map;
        int level;
    };
    struct Minute {
        int balance = 0;  // at the minute's end
        int income = 0;   // coins that came in during it
        int spent = 0;
    };
    struct Machine {
        double open = 0, idle = 0;
        int runs = 0;  // times it started working: for a register, the buyers it paid out for
    };
    struct Sample {
        double t;
        int map, balance, level, purchases;
    };
    struct MapVisit {
        int map;
        double t;
    };

    std::vector<Purchase> purchases;
    std::vector<LevelUp> levelUps;
    std::vector<Minute> minutes;
    std::map<std::string, Machine> machines;  // "map 0: saw"
    std::vector<Sample> samples;
    std::vector<MapVisit> maps;
    double seconds = 0;
    double nothingAffordable = 0, longestNothingAffordable = 0;
    double waited = 0, longestWait = 0, longestWaitAt = 0;
    // The longest wait on each map played (map id to seconds): each map's targets are its own.
    std::map<int, double> longestWaitOnMap;
};

class PacingLog {
  public:
    explicit PacingLog(eng::Engine& engine);
    // Once a frame after the game has run it; `waiting` says the player had nothing to do.
    void Frame(eng::Engine& engine, bool waiting);
    const PacingData& Data() const { return _data; }

  private:
    void Watch(eng::Scene& scene);

    PacingData _data;
    int _loads = 0, _seenLoads = -1;
    int _map = -1;
    int _balance = -1, _level = -1;
    double _nothingSince = -1, _waitSince = -1;
    double _nextSample = 0;
    struct Pad {
        BaseMoneyDrawZone* pad;
        int highest;  // the price seen since its last purchase: what the purchase cost
    };
    std::vector<Pad> _pads;
    struct Machine {
        BaseProduction* machine;
        PacingData::Machine* record;
        // The car register runs its cycle only for the car's money: it is at work while a car is loaded.
        const CarCashRegister* carTill = nullptr;
        bool wasStarted = false;
    };
    std::vector<Machine> _machines;
    double _nextLook = 0;
    std::vector<eng::Connection> _bought;
    eng::Connection _sceneLoaded;
};

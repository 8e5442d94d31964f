#pragma once
// Stat records a fixture writes as the designer would. The fixture holds them for the whole test, declared
// before its engine: records are shared assets that outlive the scene.
#include <memory>
#include <string>
#include <vector>

#include "economy/Upgradable.h"
#include "platform/core/Engine.h"

namespace test_support {

struct StatRecord {
    std::string name;
    UpgradeType type = UpgradeType::ProductionSpeed;
    float start = 0;
    float increment = 0;
    // What this map has bought: it stands in for a stored level.
    int level = 0;
    int max = 10;
};

class StatRecords {
  public:
    // The record, its stored level read for map 0 and then replaced by `level`.
    Upgradable* Add(eng::Engine& engine, const StatRecord& r) {
        auto& u = _records.emplace_back(std::make_unique<Upgradable>());
        u->SetName(r.name);
        u->UpgradeType = r.type;
        u->StartLevelCount = r.start;
        u->IncrementOnLevel = r.increment;
        u->UpgradeMaxLevel = r.max;
        u->Init(engine, 0);
        u->Level = r.level;
        return u.get();
    }
    std::size_t size() const { return _records.size(); }

  private:
    std::vector<std::unique_ptr<Upgradable>> _records;
};

}  // namespace test_support

/*
 * Turns a run into figures by watching the game from outside. A scene load only raises a counter;
 * the next Frame sees the change and has Watch gather that scene's machines and pads, whose
 * pointers hold until the next survey. Frame then adds time to the machine and wait totals at
 * every call, but reads balance, level and prices only at spaced looks. Purchases arrive between
 * these through the pads' own event. The callbacks and machine records point into this object, so
 * it must stay at one address.
 */
#include "PacingLog.h"

#include <algorithm>

#include "PlayerView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "production/BaseProduction.h"
#include "production/CarCashRegister.h"
#include "zones/BaseMoneyDrawZone.h"

namespace {
constexpr double kSampleEvery = 5;
// The balance, the level and the prices are read this often: finer than any purchase or payment.
constexpr double kLookEvery = 0.1;
}  // namespace

PacingLog::PacingLog(eng::Engine& engine)
    : _sceneLoaded(engine.onSceneLoaded.Add([this](eng::Scene&) { ++_loads; })) {}

void PacingLog::Watch(eng::Scene& scene) {
    _pads.clear();
    _bought.clear();
    // Build index 1 is map 0. Index 0 gives -1, for which Frame counts the seconds and nothing
    // else.
    _map = scene.BuildIndex() - 1;
    // A wait is counted on the map it happens on: the travel ends it.
    _waitSince = -1;
    _machines.clear();
    for (BaseProduction* machine : scene.FindAll<BaseProduction>(true)) {
        const eng::GameObject& o = machine->gameObject();
        // std::map keeps its records where they are as others join.
        _machines.push_back(
            {machine,
             &_data.machines["map " + std::to_string(_map) + ": " + (o.Id().empty() ? o.Name() : o.Id())],
             dynamic_cast<const CarCashRegister*>(machine)});
    }
    for (BaseMoneyDrawZone* pad : scene.FindAll<BaseMoneyDrawZone>(true)) {
        _pads.push_back({pad, pad->currentPrice});
        // Every completed purchase awards its points: that moment is the purchase.
        _bought.push_back(pad->OnAddPoints.Add([this, pad](int) {
            // Searched by pointer, since a reference into _pads would dangle once the vector
            // grows.
            for (Pad& p : _pads)
                if (p.pad == pad) {
                    _data.purchases.push_back({_data.seconds, _map, pad->gameObject().Id(), p.highest});
                    // Starting again from zero lets a lower next price count in full.
                    p.highest = 0;
                }
        }));
    }
    if (_map >= 0) _data.maps.push_back({_map, _data.seconds});
}

void PacingLog::Frame(eng::Engine& engine, bool waiting) {
    const double dt = engine.time().deltaTime;
    eng::Scene* scene = engine.ActiveScene();
    if (scene && _seenLoads != _loads) {
        _seenLoads = _loads;
        Watch(*scene);
    }
    // The clock also runs outside the maps, so all recorded times share one unbroken line.
    _data.seconds += dt;
    if (!scene || _map < 0) return;
    const double now = _data.seconds;

    for (Machine& m : _machines) {
        if (!m.machine->IsOpened) continue;
        m.record->open += dt;
        const bool loading = m.carTill && m.carTill->_taskItem;
        if (!m.machine->IsStarted && !loading) m.record->idle += dt;
        if (m.machine->IsStarted && !m.wasStarted) ++m.record->runs;
        m.wasStarted = m.machine->IsStarted;
    }
    if (waiting) {
        // This frame was already waited through: with now 10.00 and dt 0.02 the wait began at
        // 9.98.
        if (_waitSince < 0) _waitSince = now - dt;
        _data.waited += dt;
        double& onMap = _data.longestWaitOnMap[_map];
        onMap = std::max(onMap, now - _waitSince);
        if (now - _waitSince > _data.longestWait) {
            _data.longestWait = now - _waitSince;
            _data.longestWaitAt = _waitSince;
        }
    } else {
        _waitSince = -1;
    }
    // Between looks what the last look saw holds.
    if (_nothingSince >= 0) {
        _data.nothingAffordable += dt;
        _data.longestNothingAffordable = std::max(_data.longestNothingAffordable, now - _nothingSince);
    }
    // The tiny allowance keeps a sum of frame times that falls just short of 0.1 from delaying the
    // look by a frame.
    if (now + 1e-9 < _nextLook) return;
    _nextLook = now + kLookEvery;

    const int balance = view::Balance(engine), level = view::Level(engine);
    const std::size_t minute = static_cast<std::size_t>(now / 60);
    // Second 125 belongs to entry 2; minutes skipped without a look are filled with zeros.
    if (_data.minutes.size() <= minute) _data.minutes.resize(minute + 1);
    PacingData::Minute& m = _data.minutes[minute];
    // Only the net change between two looks is seen, and the first look, with -1 before it, counts
    // nothing as income.
    if (_balance >= 0) {
        if (balance > _balance) m.income += balance - _balance;
        if (balance < _balance) m.spent += _balance - balance;
    }
    m.balance = balance;
    _balance = balance;
    if (_level >= 0 && level > _level) _data.levelUps.push_back({now, _map, level});
    _level = level;

    // Nothing showing a price is within the balance.
    int cheapest = -1;
    for (Pad& p : _pads) {
        if (!p.pad->IsActiveAndEnabled() || p.pad->currentPrice <= 0) continue;
        p.highest = std::max(p.highest, p.pad->currentPrice);
        if (cheapest < 0 || p.pad->currentPrice < cheapest) cheapest = p.pad->currentPrice;
    }
    // With no price showing, cheapest stays -1 and the spell ends. A price equal to the balance is
    // affordable.
    if (cheapest > balance) {
        if (_nothingSince < 0) _nothingSince = now;
    } else {
        _nothingSince = -1;
    }

    if (now >= _nextSample) {
        _nextSample += kSampleEvery;
        _data.samples.push_back({now, _map, balance, level, static_cast<int>(_data.purchases.size())});
    }
}

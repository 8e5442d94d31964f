#pragma once
// Map 0 of the shipped content played headless in this process, set up as `mill sim --maps 0` sets it up
// from a fresh data folder (stores in memory, the interface laid out but never drawn, a fixed seed), either
// played by the autoplayer or left alone. Benchmarks and tests step it frame by frame; benchmarks may add
// load of their own to its scene.
#include <cstddef>
#include <memory>

#include <vector>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace eng {
class AudioSystem;
class UiSystem;
}  // namespace eng
class AutoPlayer;

class MillRun {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr unsigned kSeed = 7;

    enum class Play { Idle, AutoPlayer };
    explicit MillRun(Play play);
    ~MillRun();
    MillRun(const MillRun&) = delete;
    MillRun& operator=(const MillRun&) = delete;

    void Frame();
    double Now() const { return _elapsed; }
    eng::Engine& engine() { return *_engine; }
    eng::Scene& scene() { return *_engine->ActiveScene(); }

    // The allocations the autoplayer made itself while looking and deciding (it builds lists of what it
    // sees): a player's eyes, not the game's, so allocation figures of the game leave them out.
    std::size_t PlayerAllocations() const { return _playerAllocations; }
    // The time the autoplayer took, for the same reason: wall-clock microseconds, since a steady clock is
    // read in some 20 ns and this thread's processor time only through a system call. Its share of a
    // stretch's wall time is its share of the stretch's processor time as well.
    double PlayerMicros() const { return _playerMicros; }
    // A steady clock and this thread's processor time, in microseconds.
    static double WallMicros();
    static double ThreadMicros();

  private:
    eng::Content _content;
    std::unique_ptr<eng::Engine> _engine;
    std::unique_ptr<eng::UiSystem> _ui;
    std::unique_ptr<eng::AudioSystem> _audio;
    std::unique_ptr<AutoPlayer> _player;
    std::size_t _playerAllocations = 0;
    double _playerMicros = 0;
    double _elapsed = 0;
};

// What the mill earns, sells and buys from the moment this is made: the coins that come into the balance,
// the sales completed at the tills, and the pads bought. Make it right after the run,
// before the frames to be watched: listening allocates, once.
class Takings {
  public:
    explicit Takings(MillRun& run);
    long Coins() const { return _coins; }
    long Sales() const { return _sales; }
    long Purchases() const { return _purchases; }

  private:
    std::vector<eng::Connection> _watch;
    int _balance = 0;
    long _coins = 0, _sales = 0, _purchases = 0;
};

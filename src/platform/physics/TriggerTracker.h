#pragma once
// Turns the set of overlapping collider pairs of each fixed step into enter, stay and exit events.
//
// A pair's first step reports enter, every later step while it still overlaps reports stay, and the first
// step without it reports exit. Each event goes to every active and enabled component of both objects, the
// one with the earlier collider first. Events are collected before any is sent and every delivery checks
// that both objects still live, so handlers may deactivate, destroy or even unload anything.
//
// A collider that leaves the world while it overlaps (disabled, deactivated, destroyed) ends its pairs at
// once: exit goes to the other side right away, and to its own side's components that can still hear it
// (the collider alone was disabled). Nothing is sent while no scene is active (the engine is switching or
// tearing down scenes), to objects awaiting destruction, or to objects outside the active and persistent
// scenes.
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Collider;
class GameObject;

class TriggerTracker {
  public:
    TriggerTracker();
    // Collecting one step.
    void BeginStep() { _current.clear(); }
    void AddOverlap(Collider& a, Collider& b);
    // Compares with the previous step and sends the events.
    void EndStep();
    // `collider` leaves the world: its pairs end now, with exits sent when `notify` is set.
    void Forget(Collider& collider, bool notify);

    std::size_t PairCount() const { return _previous.size(); }
    // Whether the two colliders overlapped at the last step.
    bool Overlapping(const Collider& a, const Collider& b) const;

  private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
    };
    struct Event {
        Kind kind;
        Collider* a;
        Collider* b;
        std::uint32_t idA, idB;
        std::weak_ptr<const void> lifeA, lifeB;
    };
    static Event MakeEvent(Kind kind, const Pair& p);
    // Sends one event to the components of `self`'s object. Enter and stay stop as soon as either collider
    // left the world; an exit is owed to the end.
    static void Deliver(const Event& e, bool toA);
    // Both objects still live and, unless it is an exit, both colliders are still the ones that overlapped.
    static bool StillOwed(const Event& e);
    static void Dispatch(const Event& e);
    static bool CanHear(const GameObject& o);

    std::vector<Pair> _current, _previous;
    std::vector<Event> _exits, _enters, _stays;
    // The leaves of forgotten colliders; a nested Forget from a handler appends after its caller's and
    // takes them off again, so the list is reused instead of made per call.
    std::vector<Event> _forgotten;
};

}  // namespace eng

#pragma once
// Multicast callbacks that only their owner raises.
//
//   class Door : public Component {
//     public:
//       Event<Door, bool> onMoved;            // anyone subscribes; only Door raises and clears
//   };
//   Connection moved = door->onMoved.Add(this, &Lamp::Follow);
//
// Add returns the Connection that is the subscription: it lasts while the connection is held and ends when
// the connection is destroyed, reassigned or disconnected, so a component keeps its connections as members
// and its subscriptions end with it. Adding the same handler twice calls it twice. Raising walks a snapshot
// of the subscriptions, so handlers may add and end subscriptions (their own included) while it runs: every
// subscription present when the raise began is called once, also if it is disconnected or replaced meanwhile,
// except one whose connection was destroyed (its holder may be gone). Subscriptions belong to one instance:
// copying an event yields one without any.
//
// A class whose kinds raise its events derives from EventOwner<Class> and raises them with Raise(event, ...).
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

using EventToken = std::uint64_t;

namespace detail {
// What a connection needs of the event it belongs to, whatever the event's arguments.
class EventCore {
  public:
    virtual ~EventCore() = default;
    // Ends subscription `id`; `holderGone` also keeps a raise in progress from calling it.
    virtual void End(EventToken id, bool holderGone) = 0;
};
}  // namespace detail

class Connection {
  public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : _core(std::move(o._core)), _id(std::exchange(o._id, 0)) {}
    // Ends the subscription held before, as Disconnect does.
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            End(false);
            _core = std::move(o._core);
            _id = std::exchange(o._id, 0);
        }
        return *this;
    }
    ~Connection() { End(true); }

    // Ends the subscription; a raise in progress still calls it this once.
    void Disconnect() { End(false); }
    bool Connected() const { return _id != 0 && !_core.expired(); }

  private:
    template <class, class...>
    friend class Event;
    Connection(std::weak_ptr<detail::EventCore> core, EventToken id) : _core(std::move(core)), _id(id) {}
    void End(bool holderGone) {
        if (_id == 0) return;
        if (auto core = _core.lock()) core->End(_id, holderGone);
        _core.reset();
        _id = 0;
    }

    std::weak_ptr<detail::EventCore> _core;
    EventToken _id = 0;
};

template <class Owner>
class EventOwner;

template <class Owner, class... Args>
class Event {
  public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) {
        Clear();
        return *this;
    }

    // A member function is kept as its object and its pointer, which a std::function could only hold on the
    // heap: subscribing again and again (a machine per cycle, a buyer per order) then costs no memory.
    template <class T>
    [[nodiscard]] Connection Add(T* target, void (T::*method)(Args...)) {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(Slot::method), "a member function pointer this large");
        Slot& slot = NewSlot();
        slot.target = target;
        std::memcpy(slot.method, &method, sizeof(Method));
        slot.thunk = [](void* object, const unsigned char* stored, Args... a) {
            Method m;
            std::memcpy(&m, stored, sizeof(Method));
            (static_cast<T*>(object)->*m)(a...);
        };
        return Connection(_core, _core->entries.back().id);
    }
    [[nodiscard]] Connection Add(std::function<void(Args...)> fn) {
        NewSlot().fn = std::move(fn);
        return Connection(_core, _core->entries.back().id);
    }
    // Room for `count` subscriptions made now, so that subscribing up to that many and raising to them later
    // allocate nothing (an object lent out again and again readies its events once).
    void Reserve(std::size_t count) {
        if (!_core) _core = std::make_shared<Core>();
        Core& core = *_core;
        core.entries.reserve(count);
        core.scratch.reserve(count);
        core.spare.reserve(count);
        while (core.entries.size() + core.spare.size() < count)
            core.spare.push_back(std::make_shared<Slot>());
    }
    int Count() const { return _core ? static_cast<int>(_core->entries.size()) : 0; }
    bool Empty() const { return Count() == 0; }

  private:
    friend Owner;
    friend class EventOwner<Owner>;

    void Raise(Args... args) {
        if (!_core || _core->entries.empty()) return;
        // Held for the raise: a handler may destroy the event's owner.
        std::shared_ptr<Core> keep = _core;
        Core& core = *keep;
        // The scratch list is reused by the outermost raise, so steady-state raising does not allocate.
        if (core.raising) {
            std::vector<std::shared_ptr<Slot>> local;
            local.reserve(core.entries.size());
            for (auto& e : core.entries) local.push_back(e.slot);
            for (auto& s : local)
                if (s->live) s->Call(args...);
            return;
        }
        core.raising = true;
        core.scratch.clear();
        for (auto& e : core.entries) core.scratch.push_back(e.slot);
        for (std::size_t i = 0; i < core.scratch.size(); ++i) {
            std::shared_ptr<Slot> slot = core.scratch[i];
            if (slot->live) slot->Call(args...);
        }
        // Subscriptions that ended during the raise (a machine's cycle handler ending itself) left their
        // slots to the snapshot: they are spare now that nothing else holds them.
        for (auto& slot : core.scratch)
            if (slot->ended && slot.use_count() == 1) core.Recycle(std::move(slot));
        core.scratch.clear();
        core.raising = false;
    }
    void Clear() {
        if (!_core) return;
        for (auto& e : _core->entries) {
            if (e.slot.use_count() == 1)
                _core->Recycle(std::move(e.slot));
            else
                e.slot->ended = true;
        }
        _core->entries.clear();
    }

    struct Slot {
        std::function<void(Args...)> fn;
        // Or a member function of `target`.
        void* target = nullptr;
        void (*thunk)(void*, const unsigned char*, Args...) = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)];
        bool live = true;
        bool ended = false;  // its subscription is over, while a raise still held it

        void Call(Args... args) const {
            if (thunk)
                thunk(target, method, args...);
            else
                fn(args...);
        }
    };
    struct Entry {
        EventToken id;
        std::shared_ptr<Slot> slot;
    };
    struct Core : detail::EventCore {
        std::vector<Entry> entries;
        std::vector<std::shared_ptr<Slot>> scratch;
        // Slots of ended subscriptions that no raise holds any more, for the next subscriptions.
        std::vector<std::shared_ptr<Slot>> spare;
        EventToken nextId = 0;
        bool raising = false;
        void End(EventToken id, bool holderGone) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->id != id) continue;
                if (holderGone) it->slot->live = false;
                std::shared_ptr<Slot> slot = std::move(it->slot);
                entries.erase(it);
                if (slot.use_count() == 1)
                    Recycle(std::move(slot));
                else
                    slot->ended = true;
                return;
            }
        }
        void Recycle(std::shared_ptr<Slot> slot) {
            *slot = Slot{};
            spare.push_back(std::move(slot));
        }
    };
    // A slot for a new subscription, last in the list.
    Slot& NewSlot() {
        if (!_core) _core = std::make_shared<Core>();
        std::shared_ptr<Slot> slot;
        if (!_core->spare.empty()) {
            slot = std::move(_core->spare.back());
            _core->spare.pop_back();
        } else {
            slot = std::make_shared<Slot>();
        }
        Slot& made = *slot;
        _core->entries.push_back({++_core->nextId, std::move(slot)});
        return made;
    }
    std::shared_ptr<Core> _core;  // made by the first subscription
};

// Lets the kinds of Owner raise the events Owner declares. Only Owner can be built on it, so nothing but
// Owner and its kinds reaches these.
template <class Owner>
class EventOwner {
  protected:
    template <class... Args, class... Values>
    void Raise(Event<Owner, Args...>& event, Values&&... values) {
        event.Raise(std::forward<Values>(values)...);
    }
    template <class... Args>
    void Clear(Event<Owner, Args...>& event) {
        event.Clear();
    }

  private:
    friend Owner;
    EventOwner() = default;
};

}  // namespace eng

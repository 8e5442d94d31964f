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
// copying an event yields one without any. Raising allocates nothing and touches no reference count: the
// snapshot is a list of slots on the stack, and slots ended during a raise stay put until it is over.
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
        if (count > kInlineSnapshot && !core.scratchBusy) core.scratch.reserve(count);
        core.spare.reserve(count);
        while (core.entries.size() + core.spare.size() < count)
            core.spare.push_back(std::make_unique<Slot>());
    }
    int Count() const { return _core ? static_cast<int>(_core->entries.size()) - _core->ended : 0; }
    bool Empty() const { return Count() == 0; }

  private:
    friend Owner;
    friend class EventOwner<Owner>;

    // A raise of a list up to this long takes its snapshot on the stack.
    static constexpr std::size_t kInlineSnapshot = 16;

    void Raise(Args... args) {
        if (!_core || _core->entries.empty()) return;
        // Held for the raise: a handler may destroy the event's owner.
        std::shared_ptr<Core> keep = _core;
        Core& core = *keep;
        // The snapshot names the slots, which stay where they are and keep their handlers until the outermost
        // raise is over (subscriptions ending meanwhile are only marked). A longer list than the stack holds
        // uses the outermost raise's reused list, a nested raise of one a list of its own.
        Slot* onStack[kInlineSnapshot];
        Slot** snapshot = onStack;
        std::vector<Slot*> nestedLong;
        const std::size_t n = core.entries.size();
        bool ownsScratch = false;
        if (n > kInlineSnapshot) {
            ownsScratch = !core.scratchBusy;
            std::vector<Slot*>& list = ownsScratch ? core.scratch : nestedLong;
            list.resize(n);
            snapshot = list.data();
        }
        std::size_t count = 0;
        for (const Entry& e : core.entries)
            if (!e.slot->ended) snapshot[count++] = e.slot.get();
        ++core.raising;
        core.scratchBusy = core.scratchBusy || ownsScratch;
        struct Done {
            Core& core;
            bool ownsScratch;
            ~Done() {
                if (ownsScratch) core.scratchBusy = false;
                if (--core.raising == 0) core.DropEnded();
            }
        } done{core, ownsScratch};
        for (std::size_t i = 0; i < count; ++i)
            if (snapshot[i]->live) snapshot[i]->Call(args...);
    }
    void Clear() {
        if (!_core) return;
        Core& core = *_core;
        if (core.raising > 0) {
            for (Entry& e : core.entries) core.MarkEnded(*e.slot);
            return;
        }
        for (Entry& e : core.entries) core.Recycle(std::move(e.slot));
        core.entries.clear();
    }

    struct Slot {
        std::function<void(Args...)> fn;
        // Or a member function of `target`.
        void* target = nullptr;
        void (*thunk)(void*, const unsigned char*, Args...) = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)];
        bool live = true;
        bool ended =
            false;  // its subscription ended during a raise; it leaves the list when the raise is over

        void Call(Args... args) const {
            if (thunk)
                thunk(target, method, args...);
            else
                fn(args...);
        }
    };
    struct Entry {
        EventToken id;
        std::unique_ptr<Slot> slot;
    };
    struct Core : detail::EventCore {
        std::vector<Entry> entries;
        std::vector<Slot*> scratch;
        // Slots of ended subscriptions, for the next subscriptions.
        std::vector<std::unique_ptr<Slot>> spare;
        EventToken nextId = 0;
        int raising = 0;           // raises in progress
        int ended = 0;             // entries marked ended by them
        bool scratchBusy = false;  // a raise's snapshot is in `scratch`
        void End(EventToken id, bool holderGone) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->id != id || it->slot->ended) continue;
                if (holderGone) it->slot->live = false;
                if (raising > 0) {
                    MarkEnded(*it->slot);
                    return;
                }
                std::unique_ptr<Slot> slot = std::move(it->slot);
                entries.erase(it);
                Recycle(std::move(slot));
                return;
            }
        }
        void MarkEnded(Slot& slot) {
            if (slot.ended) return;
            slot.ended = true;
            ++ended;
        }
        // After the outermost raise: the subscriptions that ended during it leave the list, in order.
        void DropEnded() {
            if (ended == 0) return;
            std::size_t w = 0;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].slot->ended) {
                    Recycle(std::move(entries[i].slot));
                    continue;
                }
                if (w != i) entries[w] = std::move(entries[i]);
                ++w;
            }
            entries.resize(w);
            ended = 0;
        }
        void Recycle(std::unique_ptr<Slot> slot) {
            *slot = Slot{};
            spare.push_back(std::move(slot));
        }
    };
    // A slot for a new subscription, last in the list.
    Slot& NewSlot() {
        if (!_core) _core = std::make_shared<Core>();
        Core& core = *_core;
        std::unique_ptr<Slot> slot;
        if (!core.spare.empty()) {
            slot = std::move(core.spare.back());
            core.spare.pop_back();
        } else {
            slot = std::make_unique<Slot>();
        }
        Slot& made = *slot;
        core.entries.push_back({++core.nextId, std::move(slot)});
        // A list too long for a raise's stack gets the room for its snapshot with its own, here rather than
        // at the raise (not while a raise reads the snapshot there).
        if (core.entries.size() > kInlineSnapshot && !core.scratchBusy &&
            core.scratch.capacity() < core.entries.capacity())
            core.scratch.reserve(core.entries.capacity());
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

#pragma once
// Multicast callbacks. Adding the same member function twice calls it twice; Remove takes away the last
// matching subscription; raising walks a snapshot of the list, so handlers may add or remove handlers (their
// own included) while it runs, and every handler present when the raise began is called once.
// Subscriptions belong to one instance: copying an event yields an empty one.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
  public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) {
        Clear();
        return *this;
    }

    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Entry e;
        e.key = MakeKey(target, method);
        e.fn = std::make_shared<Fn>([target, method](Args... a) { (target->*method)(a...); });
        _entries.push_back(std::move(e));
    }
    template <class T>
    bool Remove(T* target, void (T::*method)(Args...)) {
        Key k = MakeKey(target, method);
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->key == k) {
                _entries.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    // Lambdas and other callables: keep the token to remove them.
    EventToken Add(std::function<void(Args...)> fn) {
        Entry e;
        EventToken token = ++_nextToken;
        e.key.token = token;
        e.fn = std::make_shared<Fn>(std::move(fn));
        _entries.push_back(std::move(e));
        return token;
    }
    bool Remove(EventToken token) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->key.token == token) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }
    // Removes every subscription whose member-function target is `target`.
    void RemoveTarget(const void* target) {
        std::erase_if(_entries, [target](const Entry& e) { return e.key.target == target; });
    }
    void Clear() { _entries.clear(); }
    int Count() const { return static_cast<int>(_entries.size()); }
    bool Empty() const { return _entries.empty(); }

    void Raise(Args... args) {
        if (_entries.empty()) return;
        // The scratch list is reused by the outermost raise, so steady-state raising does not allocate.
        if (_raising) {
            std::vector<std::shared_ptr<Fn>> local;
            local.reserve(_entries.size());
            for (auto& e : _entries) local.push_back(e.fn);
            for (auto& f : local) (*f)(args...);
            return;
        }
        _raising = true;
        _scratch.clear();
        for (auto& e : _entries) _scratch.push_back(e.fn);
        for (std::size_t i = 0; i < _scratch.size(); ++i) {
            auto fn = _scratch[i];
            (*fn)(args...);
        }
        _scratch.clear();
        _raising = false;
    }
    void operator()(Args... args) { Raise(args...); }

  private:
    using Fn = std::function<void(Args...)>;
    struct Key {
        const void* target = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        EventToken token = 0;
        bool operator==(const Key& o) const {
            return target == o.target && token == o.token &&
                   std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Entry {
        Key key;
        std::shared_ptr<Fn> fn;
    };
    template <class T>
    static Key MakeKey(T* target, void (T::*method)(Args...)) {
        Key k;
        k.target = target;
        static_assert(sizeof(method) <= sizeof(k.method));
        std::memcpy(k.method, &method, sizeof(method));
        return k;
    }

    std::vector<Entry> _entries;
    std::vector<std::shared_ptr<Fn>> _scratch;
    EventToken _nextToken = 0;
    bool _raising = false;
};

}  // namespace eng

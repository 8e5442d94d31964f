#include "TriggerTracker.h"

#include <algorithm>

#include "Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {
namespace {
std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}
}  // namespace

// Room for a busy scene's pairs up front: the lists then never grow during play.
TriggerTracker::TriggerTracker() {
    constexpr std::size_t kPairs = 256;
    _current.reserve(kPairs);
    _previous.reserve(kPairs);
    _exits.reserve(kPairs);
    _enters.reserve(kPairs);
    _stays.reserve(kPairs);
    _forgotten.reserve(16);
}

void TriggerTracker::AddOverlap(Collider& a, Collider& b) {
    if (a._id > b._id) {
        _current.push_back({KeyOf(b._id, a._id), &b, &a});
    } else {
        _current.push_back({KeyOf(a._id, b._id), &a, &b});
    }
}

bool TriggerTracker::Overlapping(const Collider& a, const Collider& b) const {
    std::uint64_t key = a._id < b._id ? KeyOf(a._id, b._id) : KeyOf(b._id, a._id);
    return std::any_of(_previous.begin(), _previous.end(), [key](const Pair& p) { return p.key == key; });
}

TriggerTracker::Event TriggerTracker::MakeEvent(Kind kind, const Pair& p) {
    return {kind, p.a, p.b, p.a->_id, p.b->_id, p.a->gameObject().LifeToken(), p.b->gameObject().LifeToken()};
}

void TriggerTracker::EndStep() {
    auto byKey = [](const Pair& l, const Pair& r) { return l.key < r.key; };
    std::sort(_current.begin(), _current.end(), byKey);
    _current.erase(std::unique(_current.begin(), _current.end(),
                               [](const Pair& l, const Pair& r) { return l.key == r.key; }),
                   _current.end());
    _exits.clear();
    _enters.clear();
    _stays.clear();
    std::size_t i = 0, j = 0;
    while (i < _previous.size() || j < _current.size()) {
        if (j == _current.size() || (i < _previous.size() && _previous[i].key < _current[j].key)) {
            _exits.push_back(MakeEvent(Kind::Exit, _previous[i++]));
        } else if (i == _previous.size() || _current[j].key < _previous[i].key) {
            _enters.push_back(MakeEvent(Kind::Enter, _current[j++]));
        } else {
            _stays.push_back(MakeEvent(Kind::Stay, _current[j]));
            ++i, ++j;
        }
    }
    // The new set is in place before any handler runs, so colliders leaving the world from a handler end
    // their current pairs.
    std::swap(_previous, _current);
    _current.clear();
    // Leaving one volume is told before entering the next.
    for (const Event& e : _exits) Dispatch(e);
    for (const Event& e : _enters) Dispatch(e);
    for (const Event& e : _stays) Dispatch(e);
}

void TriggerTracker::Forget(Collider& collider, bool notify) {
    std::uint32_t id = collider._id;
    const std::size_t first = _forgotten.size();
    std::erase_if(_previous, [&](const Pair& p) {
        if (p.a->_id != id && p.b->_id != id) return false;
        if (notify) _forgotten.push_back(MakeEvent(Kind::Exit, p));
        return true;
    });
    const std::size_t last = _forgotten.size();
    // While its engine tears the scenes down, nobody is told.
    Engine* engine = collider.engine();
    if (last > first && engine && engine->ActiveScene()) {
        // By index and by copy: a handler's own Forget appends to the list and may move it.
        for (std::size_t i = first; i < last; ++i) {
            const Event e = _forgotten[i];
            // The other side first: it is the one that stays behind.
            bool selfIsA = e.a == &collider;
            Deliver(e, !selfIsA);
            Deliver(e, selfIsA);
        }
    }
    _forgotten.resize(first);
}

void TriggerTracker::Dispatch(const Event& e) {
    Deliver(e, true);
    Deliver(e, false);
}

bool TriggerTracker::CanHear(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (p->IsDestroyPending()) return false;
    Scene* s = o.GetScene();
    Engine* engine = s ? s->engine() : nullptr;
    return engine && (s == engine->ActiveScene() || s == &engine->PersistentScene());
}

bool TriggerTracker::StillOwed(const Event& e) {
    if (e.lifeA.expired() || e.lifeB.expired()) return false;
    return e.kind == Kind::Exit || (e.a->_id == e.idA && e.b->_id == e.idB);
}

void TriggerTracker::Deliver(const Event& e, bool toA) {
    const std::uint8_t hook = e.kind == Kind::Enter  ? Component::kTriggerEnter
                              : e.kind == Kind::Stay ? Component::kTriggerStay
                                                     : Component::kTriggerExit;
    // Only handlers change anything, so the event is checked again after each one.
    if (!StillOwed(e)) return;
    for (std::size_t i = 0;; ++i) {
        Collider& self = toA ? *e.a : *e.b;
        Collider& other = toA ? *e.b : *e.a;
        GameObject& o = self.gameObject();
        if (i >= o.Components().size()) return;
        Component* c = o.Components()[i].get();
        if (!(c->Ticks() & hook) || !c->IsActiveAndEnabled() || !CanHear(o)) continue;
        switch (e.kind) {
            case Kind::Enter:
                c->OnTriggerEnter(other);
                break;
            case Kind::Stay:
                c->OnTriggerStay(other);
                break;
            case Kind::Exit:
                c->OnTriggerExit(other);
                break;
        }
        if (!StillOwed(e)) return;
    }
}

}  // namespace eng

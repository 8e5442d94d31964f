/*
 * Holds a point's item, reservation and availability, and raises events as they change. State is
 * written before the event goes out, so a listener that asks the point sees the new state. Opening
 * a point raises OnFree too, so listeners treat a newly opened place like a vacated one.
 */
#include "world/PointView.h"

#include "common/Random.h"
#include "platform/core/Hash.h"

void PointView::Describe(eng::TypeBuilder<PointView>& b) {
    b.Field("_type", &PointView::_type).Field("_animationKeys", &PointView::_animationKeys);
}

int PointView::AnimationHash() const {
    if (!_hashesBuilt || _animationHashes.empty()) return 0;
    return Random::Of(*this).RandomValue(_animationHashes);
}

void PointView::Init() {
    _animationHashes.clear();
    for (const auto& key : _animationKeys) _animationHashes.push_back(eng::StableHash(key));
    _hashesBuilt = true;
}

void PointView::SetItem(BaseView* item) {
    _item = item;
    if (item) OnBusy.Raise(this);
}

void PointView::FreePoint() {
    _item = nullptr;
    _isReserved = false;
    OnFree.Raise(this);
}

void PointView::SetAvailable(bool flag) {
    _isAvailable = flag;
    if (flag) OnFree.Raise(this);
}

void PointView::Reset() {
    _item = nullptr;
    OnFree.Clear();
    OnBusy.Clear();
}

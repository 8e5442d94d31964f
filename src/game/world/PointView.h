#pragma once
// A marked place that holds at most one thing: free, reserved (someone is on the way) or busy.
#include <string>
#include <vector>

#include "common/BaseView.h"
#include "common/Enums.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class PointView : public BaseView {
  public:
    eng::Event<PointView, PointView*> OnFree;
    eng::Event<PointView, PointView*> OnBusy;

    PointType Type() const { return _type; }
    bool IsAvailable() const { return _isAvailable; }
    BaseView* Item() const { return _item; }
    bool IsReserved() const { return _isReserved; }
    bool IsFree() const { return _item == nullptr && !_isReserved; }
    // A random one of the hashes built by Init; 0 without them.
    int AnimationHash() const;

    void Init() override;
    void SetItem(BaseView* item);
    void FreePoint();
    void SetAvailable(bool flag);
    void SetReserved(bool flag) { _isReserved = flag; }
    void Reset() override;
    // Idle bobbing and turning of display pieces, bound by designers to scene events.
    void VisualRotate();

    // Designer set-up (content and tests).
    void SetType(PointType type) { _type = type; }
    void SetAnimationKeys(std::vector<std::string> keys) { _animationKeys = std::move(keys); }

    static void Describe(eng::TypeBuilder<PointView>& b);

  private:
    PointType _type = PointType::None;
    std::vector<std::string> _animationKeys;
    bool _isAvailable = true;
    BaseView* _item = nullptr;
    std::vector<int> _animationHashes;
    bool _hashesBuilt = false;
    bool _isReserved = false;
};

#pragma once
// The anchor of the panels that float over this object; objects without one use the default anchor.
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "ui/Anchor.h"

class WorldSpacePanelOffset : public eng::Component {
  public:
    static void Describe(eng::TypeBuilder<WorldSpacePanelOffset>& b) {
        b.Field("_anchor", &WorldSpacePanelOffset::_anchor);
    }

    const ::Anchor& GetAnchor() const { return _anchor; }
    void SetAnchor(const ::Anchor& anchor) { _anchor = anchor; }

    // The anchor of `target`: its offset component's, or the default one.
    static ::Anchor Of(const eng::GameObject* target) {
        const auto* offset = target ? target->GetComponent<WorldSpacePanelOffset>() : nullptr;
        return offset ? offset->_anchor : ::Anchor{};
    }

  private:
    ::Anchor _anchor;
};

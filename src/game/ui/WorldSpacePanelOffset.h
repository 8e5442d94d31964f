#pragma once
// Where panels and markers float over an object: the designer's offset, turn and scale for that object. An
// object without one uses the default anchor (no offset, no turn, scale 1).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

struct Anchor {
    eng::Vec3 Scale{1, 1, 1};
    // Degrees.
    eng::Vec3 EulerAngles{0, 0, 0};
    // Scene units from the object's position.
    eng::Vec3 Position{0, 0, 0};

    static void Describe(eng::TypeBuilder<Anchor>& b) {
        b.Field("Scale", &Anchor::Scale)
            .Field("EulerAngles", &Anchor::EulerAngles)
            .Range(-3600, 3600)
            .Field("Position", &Anchor::Position)
            .Range(-1000, 1000);
    }
};

class WorldSpacePanelOffset : public eng::Component {
  public:
    const ::Anchor& Anchor() const { return _anchor; }
    // For objects laid out in code; content sets the designer field.
    void SetAnchor(const ::Anchor& anchor) { _anchor = anchor; }

    static void Describe(eng::TypeBuilder<WorldSpacePanelOffset>& b) {
        b.Field("_anchor", &WorldSpacePanelOffset::_anchor);
    }

    // The anchor of `object`'s offset, or the default one.
    static ::Anchor AnchorOf(const eng::GameObject& object) {
        const WorldSpacePanelOffset* offset = object.GetComponent<WorldSpacePanelOffset>();
        return offset ? offset->_anchor : ::Anchor{};
    }

  private:
    ::Anchor _anchor;
};

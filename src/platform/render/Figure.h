#pragma once
// Builds a character from rounded shapes when it wakes: legs with feet, a body, arms with hands and a head
// with a face, hair or a hat and, if the look says so, an apron, a vest or a tool; then hands the joints to
// the pose rig (the one named, else the one on this object or the nearest above it), so the character walks
// and works without any limb being stretched. The parts are children of this object:
//
//   Torso (the rig's body: leans and bobs)
//     Head (with the face, hair and hat), LeftArm / RightArm (joint at the shoulder; LeftHand / RightHand)
//   LeftLeg / RightLeg (joint at the hip; LeftFoot / RightFoot, whose origins touch the ground at rest)
//
// Objects the scene authors for the character (a cap a helper puts on later, a carried tablet) are moved
// under the head, the body or the right hand, keeping where they are, so they follow the pose.
// A copy of a built figure is built already (its parts are copied with it).
#include <vector>

#include "MeshKind.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

template <class T>
class TypeBuilder;
class FigureLook;
class GameObject;
class MeshRenderer;
class PoseRig;

class Figure : public Component {
  public:
    FigureLook* look = nullptr;  // null: the default look
    PoseRig* rig = nullptr;      // null: the pose rig on this object or the nearest above it, if any
    std::vector<GameObject*> headWear;
    std::vector<GameObject*> bodyWear;
    std::vector<GameObject*> handWear;

    static void Describe(TypeBuilder<Figure>& b);

    Figure() = default;
    // A copy of a built figure comes with its parts: it must not build a second set.
    void CopyRuntimeFrom(const Figure& original) {
        _built = original._built;
        _scale = original._scale;
    }

    bool Built() const { return _built; }
    // Builds the parts now if they are not there yet (waking does it).
    void Build();

    void Awake() override;

  private:
    GameObject* Part(GameObject* parent, const char* name, Vec3 position);
    MeshRenderer* Shape(GameObject* on, MeshKind mesh, Color color, Vec3 size, Vec3 offset,
                        float rounding = 0, Vec3 rotation = {}, bool shadow = true);
    void BuildHead(GameObject& head, const FigureLook& look);
    void BuildTool(GameObject& hand, const FigureLook& look);

    bool _built = false;
    float _scale = 1;
};

}  // namespace eng

/*
 * Builds a character once from a look: joint objects are created in a tree, each gets coloured
 * shapes, and the joints then go to a pose rig. Build leads and passes the head and right hand to
 * BuildHead and BuildTool; they add shapes through Shape, while Part makes the objects. Sizes are
 * written for height 1, and _scale, set before the first part, turns them into scene units. Girth
 * is applied by hand only where the body should widen, so the head and arms keep their thickness.
 */
#include "Figure.h"

#include "FigureLook.h"
#include "MeshRenderer.h"
#include "PoseRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {

// Scales the colour but keeps alpha. Nothing clamps the result: the hard hat's 1.06 turns a red of
// 0.95 into 1.007.
Color Shaded(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

constexpr Color kWood = {0.62f, 0.42f, 0.24f, 1};
constexpr Color kSteel = {0.72f, 0.75f, 0.80f, 1};
constexpr Color kGold = {1.0f, 0.80f, 0.20f, 1};
constexpr Color kStripe = {0.92f, 0.93f, 0.90f, 1};

// The standing figure, in scene units at height 1.
constexpr float kHip = 0.62f;       // hip joints above the ground
constexpr float kShoulder = 0.54f;  // shoulder joints above the hips
constexpr float kNeck = 0.60f;      // the top of the body above the hips
constexpr float kHead = 0.52f;      // head diameter

}  // namespace

// The strings are the keys of a look file, so renaming one stops existing files from setting that
// field. Height and girth are given a range of 0.2 to 5.
void FigureLook::Describe(TypeBuilder<FigureLook>& b) {
    b.Field("skin", &FigureLook::skin)
        .Field("hair", &FigureLook::hair)
        .Field("eyes", &FigureLook::eyes)
        .Field("shirt", &FigureLook::shirt)
        .Field("sleeves", &FigureLook::sleeves)
        .Field("pants", &FigureLook::pants)
        .Field("shoes", &FigureLook::shoes)
        .Field("hatColor", &FigureLook::hatColor)
        .Field("apron", &FigureLook::apron)
        .Field("vest", &FigureLook::vest)
        .Field("hairStyle", &FigureLook::hairStyle)
        .Field("hat", &FigureLook::hat)
        .Field("tool", &FigureLook::tool)
        .Field("beard", &FigureLook::beard)
        .Field("height", &FigureLook::height)
        .Range(0.2, 5)
        .Field("girth", &FigureLook::girth)
        .Range(0.2, 5);
}

// _built and _scale are left out here because they are runtime state; CopyRuntimeFrom carries them
// to a copy.
void Figure::Describe(TypeBuilder<Figure>& b) {
    b.Field("look", &Figure::look)
        .Field("rig", &Figure::rig)
        .Field("headWear", &Figure::headWear)
        .Field("bodyWear", &Figure::bodyWear)
        .Field("handWear", &Figure::handWear);
}

void Figure::Awake() {
    Build();
}

// A null parent means the figure's own object. The layer is copied so the parts share the figure's
// layer. Only the position is scaled, not the transform, so children never inherit a scale and
// each level applies _scale once.
GameObject* Figure::Part(GameObject* parent, const char* name, Vec3 position) {
    Scene* s = gameObject().GetScene();
    GameObject* o = s->CreateObject(name, parent ? parent : &gameObject());
    o->SetLayer(gameObject().Layer());
    o->transform().SetLocalPosition(position * _scale);
    return o;
}

// Size, offset and rounding are lengths and take _scale; rotation is in degrees and doesn't. Small
// details such as the eyes pass false for shadow.
MeshRenderer* Figure::Shape(GameObject* on, MeshKind mesh, Color color, Vec3 size, Vec3 offset,
                            float rounding, Vec3 rotation, bool shadow) {
    auto* r = on->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    r->size = size * _scale;
    r->offset = offset * _scale;
    r->rotation = rotation;
    r->rounding = rounding * _scale;
    r->castShadow = shadow;
    return r;
}

// Does nothing once built. Without a scene it returns before setting _built, so a later call can
// still build.
void Figure::Build() {
    if (_built || !gameObject().GetScene()) return;
    _built = true;
    static const FigureLook kDefault;
    const FigureLook& l = look ? *look : kDefault;
    _scale = l.height;
    const float g = l.girth;
    // Sleeves with alpha 0 take the shirt's colour, so a look needs to name them only when they
    // differ.
    const Color sleeves = l.sleeves.a > 0 ? l.sleeves : l.shirt;

    GameObject* torso = Part(nullptr, "Torso", {0, kHip, 0});
    Shape(torso, MeshKind::RoundedBox, l.shirt, {0.54f * g, kNeck, 0.38f * g}, {0, kNeck * 0.5f, 0}, 0.17f);
    Shape(torso, MeshKind::RoundedBox, l.pants, {0.56f * g, 0.1f, 0.4f * g}, {0, 0.05f, 0}, 0.05f);
    if (l.apron.a > 0)
        Shape(torso, MeshKind::RoundedBox, l.apron, {0.42f * g, 0.48f, 0.04f}, {0, 0.25f, 0.19f * g + 0.015f},
              0.02f);
    // Each layer is slightly larger than the one below, so its faces don't coincide: at girth 1
    // the shirt is 0.54 wide, the vest 0.58 and the stripe 0.59.
    if (l.vest.a > 0) {
        Shape(torso, MeshKind::RoundedBox, l.vest, {0.58f * g, 0.4f, 0.42f * g}, {0, 0.36f, 0}, 0.15f);
        Shape(torso, MeshKind::RoundedBox, kStripe, {0.59f * g, 0.05f, 0.43f * g}, {0, 0.3f, 0}, 0.02f);
    }

    // The head's origin is its centre, sunk 0.02 into the body so no gap shows: 0.60 + 0.26 - 0.02
    // = 0.84 above the hips.
    GameObject* head = Part(torso, "Head", {0, kNeck + kHead * 0.5f - 0.02f, 0});
    BuildHead(*head, l);

    GameObject* arms[2] = {};
    GameObject* hands[2] = {};
    for (int side = 0; side < 2; ++side) {
        // Side 0 is left, at negative x. The shoulder follows the body's half width of 0.27 *
        // girth: 0.33 from the middle at girth 1, 0.60 at girth 2.
        float x = (side == 0 ? -1.0f : 1.0f) * (0.27f * g + 0.06f);
        arms[side] = Part(torso, side == 0 ? "LeftArm" : "RightArm", {x, kShoulder, 0});
        Shape(arms[side], MeshKind::RoundedCylinder, sleeves, {0.15f, 0.44f, 0.15f}, {0, -0.19f, 0}, 0.08f);
        hands[side] = Part(arms[side], side == 0 ? "LeftHand" : "RightHand", {0, -0.42f, 0});
        Shape(hands[side], MeshKind::Ball, l.skin, {0.15f, 0.15f, 0.15f}, {}, 0, {}, false);
    }
    BuildTool(*hands[1], l);

    GameObject* legs[2] = {};
    for (int side = 0; side < 2; ++side) {
        float x = (side == 0 ? -1.0f : 1.0f) * 0.12f * g;
        // Legs hang from the figure, not the torso, so moving the body leaves them in place.
        legs[side] = Part(nullptr, side == 0 ? "LeftLeg" : "RightLeg", {x, kHip, 0});
        Shape(legs[side], MeshKind::RoundedCylinder, l.pants, {0.19f * g, 0.6f, 0.19f * g}, {0, -0.28f, 0},
              0.09f);
        // The foot's origin lies on the ground under the ball of the foot: it lifts clear as the leg swings.
        GameObject* foot = Part(legs[side], side == 0 ? "LeftFoot" : "RightFoot", {0, 0.03f - kHip, 0.07f});
        // The sole meets the ground: the foot's origin is at 0.03 and the box reaches 0.03 below
        // it (0.02 - 0.05).
        Shape(foot, MeshKind::RoundedBox, l.shoes, {0.19f, 0.1f, 0.29f}, {0, 0.02f, -0.02f}, 0.05f);
    }

    // Authored objects move only now, as the joints they go under had to exist first. Null entries
    // are skipped.
    for (GameObject* o : headWear)
        if (o) o->SetParent(head, true);
    for (GameObject* o : bodyWear)
        if (o) o->SetParent(torso, true);
    for (GameObject* o : handWear)
        if (o) o->SetParent(hands[1], true);

    PoseRig* r = rig;
    // A rig named in the field ends the loop before it starts. Otherwise the search begins on this
    // object and climbs until a rig is found or the parents run out; with none, the figure stands
    // unposed.
    for (GameObject* o = &gameObject(); o && !r; o = o->Parent()) r = o->GetComponent<PoseRig>();
    if (r) {
        r->body = torso;
        r->head = head;
        r->leftArm = arms[0];
        r->rightArm = arms[1];
        r->leftLeg = legs[0];
        r->rightLeg = legs[1];
    }
}

// Offsets are measured from the head's centre. Hair is chosen before the hat because the hat
// decides how much hair is drawn.
void Figure::BuildHead(GameObject& head, const FigureLook& l) {
    GameObject* h = &head;
    Shape(h, MeshKind::Sphere, l.skin, {kHead, kHead, kHead}, {});
    // The face looks along +Z.
    for (float x : {-0.1f, 0.1f})
        Shape(h, MeshKind::Ball, l.eyes, {0.075f, 0.09f, 0.06f}, {x, 0.0f, 0.232f}, 0, {}, false);
    Shape(h, MeshKind::Ball, Shaded(l.skin, 0.93f), {0.08f, 0.07f, 0.07f}, {0, -0.05f, 0.255f}, 0, {}, false);
    // A beard takes the place of the mouth.
    if (!l.beard)
        Shape(h, MeshKind::Box, {0.55f, 0.24f, 0.22f, 1}, {0.11f, 0.028f, 0.03f}, {0, -0.12f, 0.222f}, 0.014f,
              {}, false);

    switch (l.hairStyle) {
        case FigureHair::Bald:
            break;
        case FigureHair::Long:
            Shape(h, MeshKind::RoundedBox, l.hair, {0.5f, 0.42f, 0.16f}, {0, -0.08f, -0.19f}, 0.08f);
            // Long hair is a panel down the back plus whatever short hair gets.
            [[fallthrough]];
        case FigureHair::Short:
        case FigureHair::Bun:
            // The full dome of hair is 0.46 high and would poke through a cap of 0.38, so under a
            // closed hat only a block at the back remains. A crown is open and keeps the dome.
            if (l.hat == FigureHat::None || l.hat == FigureHat::Crown)
                Shape(h, MeshKind::Dome, l.hair, {0.56f, 0.46f, 0.56f}, {0, 0.03f, -0.02f}, 0, {-14, 0, 0});
            else
                Shape(h, MeshKind::RoundedBox, l.hair, {0.5f, 0.2f, 0.2f}, {0, -0.02f, -0.17f}, 0.08f);
            if (l.hairStyle == FigureHair::Bun)
                Shape(h, MeshKind::Ball, l.hair, {0.2f, 0.2f, 0.2f}, {0, 0.2f, -0.22f});
            break;
    }
    // Turning the dome by 180 degrees about x makes it hang below the face.
    if (l.beard) Shape(h, MeshKind::Dome, l.hair, {0.46f, 0.3f, 0.4f}, {0, -0.06f, 0.07f}, 0, {180, 0, 0});

    const Color c = l.hatColor;
    switch (l.hat) {
        case FigureHat::None:
            break;
        case FigureHat::Cap:
            Shape(h, MeshKind::Dome, c, {0.58f, 0.38f, 0.58f}, {0, 0.07f, 0});
            Shape(h, MeshKind::RoundedBox, Shaded(c, 0.9f), {0.38f, 0.035f, 0.24f}, {0, 0.08f, 0.26f}, 0.03f);
            break;
        case FigureHat::HardHat:
            Shape(h, MeshKind::Dome, c, {0.62f, 0.44f, 0.62f}, {0, 0.05f, 0});
            Shape(h, MeshKind::RoundedCylinder, Shaded(c, 0.92f), {0.72f, 0.035f, 0.72f}, {0, 0.06f, 0.02f},
                  0.017f);
            Shape(h, MeshKind::RoundedBox, Shaded(c, 1.06f), {0.08f, 0.06f, 0.52f}, {0, 0.25f, 0}, 0.03f);
            break;
        case FigureHat::Beanie:
            Shape(h, MeshKind::Dome, c, {0.58f, 0.42f, 0.58f}, {0, 0.05f, 0});
            Shape(h, MeshKind::Ball, kStripe, {0.13f, 0.13f, 0.13f}, {0, 0.3f, 0});
            break;
        case FigureHat::Crown:
            Shape(h, MeshKind::RoundedCylinder, kGold, {0.36f, 0.12f, 0.36f}, {0, 0.3f, 0}, 0.02f);
            for (int i = 0; i < 5; ++i) {
                // Five points, 72 degrees apart on a circle of radius 0.15. Point 0 has sine 0 and
                // cosine 1, so it stands at the front, along +Z.
                float a = 2 * kPi * static_cast<float>(i) / 5;
                Shape(h, MeshKind::Cone, kGold, {0.08f, 0.12f, 0.08f},
                      {std::sin(a) * 0.15f, 0.41f, std::cos(a) * 0.15f}, 0, {}, false);
            }
            break;
        case FigureHat::TopHat:
            Shape(h, MeshKind::Cylinder, c, {0.56f, 0.03f, 0.56f}, {0, 0.2f, 0});
            Shape(h, MeshKind::Cylinder, c, {0.36f, 0.34f, 0.36f}, {0, 0.37f, 0});
            // The band is 0.005 wider than the hat's tube, or it would be hidden inside it.
            Shape(h, MeshKind::Cylinder, kGold, {0.365f, 0.05f, 0.365f}, {0, 0.24f, 0}, 0, {}, false);
            break;
    }
}

void Figure::BuildTool(GameObject& hand, const FigureLook& l) {
    GameObject* h = &hand;
    switch (l.tool) {
        case FigureTool::None:
            break;
        case FigureTool::Axe:
            // The handle runs on from the fist, forward and down; the blade stands at its far end.
            Shape(h, MeshKind::RoundedBox, kWood, {0.05f, 0.05f, 0.62f}, {0, -0.1f, 0.26f}, 0.025f,
                  {20, 0, 0});
            // The blade shares the handle's tilt. Half the handle is 0.31 long, and tilted by 20
            // degrees its far end lies near y -0.21, z 0.55, which is where the blade is placed.
            Shape(h, MeshKind::Wedge, kSteel, {0.05f, 0.2f, 0.18f}, {0, -0.2f, 0.54f}, 0, {20, 0, 0});
            break;
        case FigureTool::Saw:
            Shape(h, MeshKind::RoundedBox, kSteel, {0.02f, 0.14f, 0.52f}, {0, -0.06f, 0.3f}, 0.01f);
            Shape(h, MeshKind::RoundedBox, kWood, {0.06f, 0.12f, 0.12f}, {0, -0.02f, 0.02f}, 0.03f);
            break;
    }
}

}  // namespace eng

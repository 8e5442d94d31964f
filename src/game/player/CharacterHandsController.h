#pragma once
// The worker's arms: they reach for the carried stack while it holds something and fall back to the
// animated pose when it empties. Each arm blends through two constraint layers (its reach and its turn)
// toward a target that is put in the carrying pose when the arms go up.
#include <cstdint>
#include <string>
#include <vector>

#include "common/EnumTable.h"
#include "common/Interfaces.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace eng {
class RigWeights;
}

#define MILL_HANDS_STATE_VALUES(X) X(HandsUp, 0) X(HandsDown, 1)
MILL_ENUM(HandsState, MILL_HANDS_STATE_VALUES)

// One arm.
struct HandRigController {
    // The arm's reach target.
    eng::GameObject* HandTarget = nullptr;
    // The names of the arm's two constraint layers on the worker's rig.
    std::string Rig;
    std::string Rotator;
    // The carrying pose of the target (local).
    eng::Vec3 Position;
    eng::Vec3 EulerAngles;
    // The rest pose, captured at initialisation.
    eng::Vec3 StartPosition;
    eng::Vec3 StartEulerAngles;

    static void Describe(eng::TypeBuilder<HandRigController>& b);
};

class CharacterHandsController : public eng::Component, public IPlayerInitializer {
  public:
    std::vector<HandRigController> controllers;
    // The rig that holds the arms' layers; found on the worker when not set.
    eng::RigWeights* rig = nullptr;

    static constexpr float kBlendTime = 0.5f;

    static void Describe(eng::TypeBuilder<CharacterHandsController>& b);

    // Captures every arm's rest pose.
    void InitializePlayerComponent() override;
    void HandsUp();
    void HandsDown();

    HandsState State() const { return _handsState; }

  private:
    struct Layers {
        int rig = -1;
        int rotator = -1;
    };
    void FindLayers();
    void SetWeights(std::size_t arm, float weight);
    // A change of mind stops the blend still running the other way, so the arms settle where asked.
    void StopBlends();

    HandsState _handsState = HandsState::HandsDown;
    std::vector<Layers> _layers;
    std::vector<eng::Tween> _tweens;
};

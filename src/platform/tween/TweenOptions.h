#pragma once
// Small option enumerations shared by tweens, sequences and their builders.
#include <cstdint>

namespace eng {

// How a looping tween starts its next round.
enum class LoopType : std::uint8_t {
    Restart,      // from the start again
    Yoyo,         // back and forth
    Incremental,  // from where the last round ended, adding the same change again
};

// How a rotation tween reaches its target angles.
enum class RotateMode : std::uint8_t {
    Fast,           // shortest way, spherical interpolation of the rotations
    FastBeyond360,  // angle by angle from the current angles, so a target of 720 turns twice
    WorldAxisAdd,   // adds the angles about the parent's (world) axes to the start rotation
    LocalAxisAdd,   // adds the angles about the object's own axes
};

enum class PathType : std::uint8_t {
    CatmullRom,  // a smooth curve through every waypoint
    Linear,      // straight segments between the waypoints
};

// Which transform value a vector tween writes.
enum class TransformChannel : std::uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// Axis masks for tweens of single components (MoveY, ScaleX...).
inline constexpr std::uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisAll = 7;

}  // namespace eng

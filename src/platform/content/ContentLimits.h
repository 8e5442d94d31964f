#pragma once
// Bounds on what one content folder may hold. They sit far above what the game's maps use, and keep a
// broken or hostile file from exhausting the stack, the memory or the start-up time.
#include <cstddef>

#include "platform/core/TextFile.h"

namespace eng::content_limits {

inline constexpr std::size_t kMaxFileBytes = 16 * kMiB;
inline constexpr int kMaxJsonNesting = 64;           // levels of {} and [] in one file
inline constexpr int kMaxPrefabNesting = 16;         // prefabs inside prefabs inside ...
inline constexpr std::size_t kMaxChildren = 256;     // children listed under one object
inline constexpr std::size_t kMaxObjects = 10000;    // objects one scene or prefab builds, prefabs included
inline constexpr std::size_t kMaxListItems = 10000;  // elements of one list field
inline constexpr std::size_t kMaxScenes = 1000;      // entries of project.json's scene list
// project.json's fixed physics step: below the lower bound a frame would run thousands of steps, above the
// upper one triggers and motion would jump.
inline constexpr double kMinFixedTimestep = 0.001, kMaxFixedTimestep = 0.1;

}  // namespace eng::content_limits

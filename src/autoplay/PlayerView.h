#pragma once
// What a player can see of the running game, as narrow read-only questions: where the worker and things
// stand, the balance and the level on the screen, what a pile or shelf holds, which pads show which price,
// which windows are open and where their buttons are. The timeline's goals and the autoplayer read the game
// through these alone.
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/DrawList.h"

namespace eng {
class Engine;
class GameObject;
class Scene;
}  // namespace eng
class BaseWindow;
class Character;
class Container;
class ZoneOpener;

namespace view {

// The worker the player steers in `scene`, or none (the loading scene).
Character* Worker(eng::Scene& scene);
// Scene x, z of an object.
eng::Vec2 Ground(const eng::GameObject& object);
// The soft balance and the level of the map in play, as the counter and the level bar show them.
int Balance(eng::Engine& engine);
int Level(eng::Engine& engine);

// The container on the object, or the first one under it.
Container* ContainerOf(eng::GameObject& object);
// Every item it holds, all kinds together.
int Held(const Container& container);
// The window on the object, or the first one under it.
BaseWindow* WindowOf(eng::GameObject& object);
// Whether the area pad has been paid in full.
bool Bought(eng::Engine& engine, const ZoneOpener& pad);

// The screen rectangle of an interface element a tap can reach now: shown, on screen, and interactable
// when it is a button. None while it is hidden, off screen or not yet interactable.
std::optional<eng::Rect> Tappable(eng::Engine& engine, eng::GameObject& element);
// How near its centre the worker stands "on" an object: within a third of its trigger's smaller side (at most
// half a unit), at least WorkerWalk's arrival radius.
float ArriveRadius(const eng::GameObject& target);
// A line naming the scene for messages: "scene Map0 (build index 1)".
std::string Describe(const eng::Scene& scene);

}  // namespace view

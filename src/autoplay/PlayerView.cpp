/*
 * Answers each question by reading the live scene objects or GameSave at the moment of the call,
 * and keeps nothing in between. A search that finds nothing gives null or an empty optional, so
 * callers test the result before using it. Tappable and ArriveRadius do more than look up: they
 * turn screen rectangles and trigger volumes into where a tap may land and how near is near
 * enough.
 */
#include "PlayerView.h"

#include <algorithm>

#include "WorkerWalk.h"
#include "platform/physics/Collider.h"

#include "economy/GameSave.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/Character.h"
#include "ui/BaseWindow.h"
#include "world/Container.h"
#include "zones/ZoneOpener.h"

namespace view {

Character* Worker(eng::Scene& scene) {
    for (const auto& root : scene.Roots())
        if (auto* worker = root->GetComponentInChildren<Character>(false)) return worker;
    return nullptr;
}

eng::Vec2 Ground(const eng::GameObject& object) {
    eng::Vec3 p = object.transform().Position();
    return {p.x, p.z};
}

int Balance(eng::Engine& engine) {
    return GameSave::Of(engine).GetCurrency(CurrencyType::Soft);
}

int Level(eng::Engine& engine) {
    return GameSave::Of(engine).GetLevel();
}

Container* ContainerOf(eng::GameObject& object) {
    if (auto* c = object.GetComponent<Container>()) return c;
    return object.GetComponentInChildren<Container>(true);
}

int Held(const Container& container) {
    int n = 0;
    for (const NeedItems& kind : container.Items) n += kind.Count;
    return n;
}

BaseWindow* WindowOf(eng::GameObject& object) {
    if (auto* w = object.GetComponent<BaseWindow>()) return w;
    return object.GetComponentInChildren<BaseWindow>(true);
}

bool Bought(eng::Engine& engine, const ZoneOpener& pad) {
    return GameSave::Of(engine).LoadZoneKey(pad.openZone.zoneID);
}

std::optional<eng::Rect> Tappable(eng::Engine& engine, eng::GameObject& element) {
    if (!element.ActiveInHierarchy()) return std::nullopt;
    auto* rect = element.GetComponent<eng::RectTransform>();
    if (!rect) return std::nullopt;
    // An element without a Button passes here; only a button that refuses input is turned away.
    if (auto* button = element.GetComponent<eng::Button>(); button && !button->IsInteractable())
        return std::nullopt;
    eng::Rect r = rect->ScreenRect();
    if (r.w <= 0 || r.h <= 0) return std::nullopt;
    const eng::Screen& screen = eng::Screen::Of(engine);
    eng::Vec2 c = r.Center();
    // The centre alone decides, because the tap goes there: an element half off the screen still
    // counts. The far edges are exclusive, so on a screen 1080 wide x = 1080 is already outside.
    if (c.x < 0 || c.y < 0 || c.x >= static_cast<float>(screen.Width()) ||
        c.y >= static_cast<float>(screen.Height()))
        return std::nullopt;
    return r;
}

float ArriveRadius(const eng::GameObject& target) {
    float radius = WorkerWalk::kArriveRadius;
    for (const auto& c : target.Components())
        if (auto* volume = dynamic_cast<const eng::Collider*>(c.get()); volume && volume->isTrigger) {
            eng::Vec3 size = volume->bounds().Size();
            // A trigger 1.2 by 3 offers 0.4; one 6 by 6 would offer 2 and is held to 0.5. With
            // several triggers the largest offer wins.
            radius = std::max(radius, std::min(std::min(size.x, size.z) / 3, 0.5f));
        }
    return radius;
}

std::string Describe(const eng::Scene& scene) {
    return "scene '" + scene.Name() + "' (build index " + std::to_string(scene.BuildIndex()) + ")";
}

}  // namespace view

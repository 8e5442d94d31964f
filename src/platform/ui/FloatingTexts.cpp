/*
 * Keeps a fixed pool of world-space text labels and animates the ones in use. Show picks a label,
 * resets its age and places it; Update advances the ages, places the live labels and switches off
 * those that reach their lifetime. _labels and _live run in parallel, so one index finds a label's
 * object in the first and its text, age, start and colour in the second.
 */
#include "FloatingTexts.h"

#include <algorithm>

#include "Canvas.h"
#include "RectTransform.h"
#include "Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void FloatingTexts::Describe(TypeBuilder<FloatingTexts>& b) {
    b.Field("count", &FloatingTexts::count)
        .Range(1, 64)
        .Field("lifetime", &FloatingTexts::lifetime)
        .Range(0.05, 30)
        .Field("rise", &FloatingTexts::rise)
        .Field("fontSize", &FloatingTexts::fontSize)
        .Range(1, 1000)
        .Field("scale", &FloatingTexts::scale)
        .Range(1e-5, 10)
        .Field("color", &FloatingTexts::color)
        .Field("bold", &FloatingTexts::bold);
}

FloatingTexts* FloatingTexts::Of(const Engine& engine) {
    return engine.FindService<FloatingTexts>();
}

void FloatingTexts::OnEnable() {
    _loan.Lend(engine(), *this);
}

void FloatingTexts::OnDisable() {
    _loan.Withdraw();
}

void FloatingTexts::Awake() {
    Build();
}

void FloatingTexts::Build() {
    // Does nothing once labels exist. Show calls Build too, so a text can be asked for before
    // Awake; without a scene nothing is built and Show returns without effect.
    if (!_labels.empty() || !gameObject().GetScene()) return;
    Scene& s = *gameObject().GetScene();
    for (int i = 0; i < count; ++i) {
        GameObject* o = s.CreateObject("Floating" + std::to_string(i), &gameObject());
        o->SetActive(false);
        o->transform().SetLocalScale(Vec3::One() * scale);
        auto* canvas = o->AddComponent<Canvas>();
        canvas->renderMode = CanvasRenderMode::WorldSpace;
        canvas->faceCamera = true;
        o->AddComponent<RectTransform>()->sizeDelta = {fontSize * 6, fontSize * 1.5f};
        auto* t = o->AddComponent<Text>();
        t->fontSize = fontSize;
        t->bold = bold;
        t->wrap = false;
        t->text.reserve(16);
        _labels.push_back(o);
        _live.push_back({t, -1, {}, color});
    }
}

void FloatingTexts::Show(Vec3 world, std::string_view text) {
    Show(world, text, color);
}

void FloatingTexts::Show(Vec3 world, std::string_view text, Color tint) {
    Build();
    if (_live.empty()) return;
    // A free label, or the one that has shown longest.
    std::size_t pick = 0;
    for (std::size_t i = 0; i < _live.size(); ++i) {
        if (_live[i].age < 0) {
            pick = i;
            break;
        }
        // With none free the greatest age wins, and a tie keeps the lower index: ages 0.2, 0.7,
        // 0.7 pick index 1.
        if (_live[i].age > _live[pick].age) pick = i;
    }
    Live& l = _live[pick];
    l.age = 0;
    l.start = world;
    l.color = tint;
    l.text->text.assign(text);
    _labels[pick]->SetActive(true);
    Place(pick);
}

int FloatingTexts::Showing() const {
    return static_cast<int>(
        std::count_if(_live.begin(), _live.end(), [](const Live& l) { return l.age >= 0; }));
}

void FloatingTexts::Update(float dt) {
    for (std::size_t i = 0; i < _live.size(); ++i) {
        Live& l = _live[i];
        if (l.age < 0) continue;
        l.age += dt;
        if (l.age >= lifetime) {
            l.age = -1;
            _labels[i]->SetActive(false);
            continue;
        }
        Place(i);
    }
}

void FloatingTexts::Place(std::size_t i) {
    const Live& l = _live[i];
    // A lifetime of zero counts as finished instead of dividing by zero.
    float t = lifetime > 0 ? Clamp01(l.age / lifetime) : 1;
    // Out fast and slowing, a pop of size at the start, and a fade over the last part.
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    // Size runs from 0.7 at t = 0 to 1.2 at 0.15 and settles at 1 from 0.3 on; with a lifetime of
    // 0.9 those are 0.135 and 0.27 seconds.
    float pop = t < 0.15f ? 0.7f + 0.5f * (t / 0.15f) : 1.2f - 0.2f * Clamp01((t - 0.15f) / 0.15f);
    // Opaque up to t = 0.6, half faded at 0.8 and gone at 1; the result multiplies the tint's own
    // alpha.
    float alpha = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
    Transform& tr = _labels[i]->transform();
    tr.SetPosition(l.start + Vec3{0, rise * eased, 0});
    tr.SetLocalScale(Vec3::One() * (scale * pop));
    l.text->color = {l.color.r, l.color.g, l.color.b, l.color.a * alpha};
}

}  // namespace eng

#include "bootstrap/SceneSurvey.h"

#include "common/ITutorialDriver.h"
#include "common/Interfaces.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "zones/StartZoneOpener.h"

SceneSurvey::SceneSurvey(eng::Scene* scene, const eng::GameObject* root, const eng::GameObject* bootstrap,
                         const eng::GameObject* pools)
    : _scene(scene) {
    _tops[UnderRoot] = root;
    _tops[UnderBootstrap] = bootstrap;
    _tops[UnderPools] = pools;
}

std::uint16_t SceneSurvey::KindsOf(const eng::Component& component) {
    // The pools hold thousands of copies of a few kinds: most answers come from the recent slots.
    return _kinds.Of(component, [](const eng::Component& c) {
        std::uint16_t kinds = 0;
        if (dynamic_cast<const IScreenSpaceClaimer*>(&c)) kinds |= ScreenClaimer;
        if (dynamic_cast<const IPoolClaimer*>(&c)) kinds |= PoolClaimer;
        if (dynamic_cast<const ITutorialDriver*>(&c)) kinds |= TutorialDriver;
        if (dynamic_cast<const IComponentInitializer*>(&c)) kinds |= Initialisable;
        if (dynamic_cast<const ILevelStartComponents*>(&c)) kinds |= LevelStart;
        if (dynamic_cast<const ICurrencyComponent*>(&c)) kinds |= CurrencyListener;
        if (dynamic_cast<const ISoundPlayer*>(&c)) kinds |= SoundPlayer;
        if (dynamic_cast<const eng::ParticleSystem*>(&c)) kinds |= Effect;
        if (dynamic_cast<const StartZoneOpener*>(&c)) kinds |= StartPad;
        return kinds;
    });
}

eng::Scene* SceneSurvey::SceneOf(Place place) const {
    return place == WholeScene ? _scene : (_tops[place] ? _tops[place]->GetScene() : nullptr);
}

bool SceneSurvey::Fresh(Place place) const {
    eng::Scene* scene = SceneOf(place);
    return _walked[place] && scene && _walkedAt[place] == scene->Revision();
}

void SceneSurvey::Walk(const eng::GameObject& object, std::uint8_t places) {
    // Reaching the top of a place starts its list afresh: this walk covers all of it.
    for (int p = 0; p < WholeScene; ++p)
        if (&object == _tops[p]) {
            places |= static_cast<std::uint8_t>(1u << p);
            if (!(_reached & (1u << p))) {
                _reached |= static_cast<std::uint8_t>(1u << p);
                _noted[p].clear();
            }
        }
    for (auto& c : object.Components()) {
        std::uint16_t kinds = KindsOf(*c);
        if (!kinds) continue;
        for (int p = 0; p < kPlaces; ++p)
            if (places & (1u << p)) _noted[p].push_back({c.get(), kinds});
    }
    for (auto& child : object.Children()) Walk(*child, places);
}

const std::vector<SceneSurvey::Noted>& SceneSurvey::Listed(Place place) {
    if (Fresh(place)) return _noted[place];
    eng::Scene* scene = SceneOf(place);
    _noted[place].clear();
    if (!scene) return _noted[place];
    ++_walks;
    // A place is walked alone unless the whole scene is asked for: while steps keep changing the scene, a
    // walk under Root should not pay for the pools. Places met on the way are noted too.
    const auto start = static_cast<std::uint8_t>(1u << place);
    _reached = start;
    if (place == WholeScene) {
        for (auto& root : scene->Roots()) Walk(*root, start);
    } else {
        Walk(*_tops[place], start);
    }
    for (int p = 0; p < kPlaces; ++p)
        if (_reached & (1u << p)) {
            _walked[p] = true;
            _walkedAt[p] = scene->Revision();
        }
    return _noted[place];
}

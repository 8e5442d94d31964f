#pragma once
// What the bootstrap's steps look for, gathered in as few walks of the scene as the scene allows. One walk
// notes every component of the kinds the steps ask for, in walk order and with the places it lies under
// (Root, the bootstrap, the pools); later steps take their lists from it while the scene keeps its shape,
// and walk again only after a step has made, moved or removed something. Each step so sees exactly what a
// walk of its own would have found, in the same order.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/KindsByType.h"

namespace eng {
class Component;
class GameObject;
class Scene;
}  // namespace eng

class SceneSurvey {
  public:
    // The kinds the steps ask for.
    enum Kind : std::uint16_t {
        ScreenClaimer = 1 << 0,
        PoolClaimer = 1 << 1,
        TutorialDriver = 1 << 2,
        Initialisable = 1 << 3,
        LevelStart = 1 << 4,
        CurrencyListener = 1 << 5,
        SoundPlayer = 1 << 6,
        Effect = 1 << 7,
        StartPad = 1 << 8,
    };
    // Where a step looks: under one of these objects, or the whole scene.
    enum Place : std::uint8_t { UnderRoot, UnderBootstrap, UnderPools, WholeScene, kPlaces };

    // `pools` may be null. Nothing is walked until a step asks.
    SceneSurvey(eng::Scene* scene, const eng::GameObject* root, const eng::GameObject* bootstrap,
                const eng::GameObject* pools);

    // The components of `kind` under `place` (inactive ones too), in walk order, as T.
    template <class T>
    std::vector<T*> Find(Kind kind, Place place) {
        std::vector<T*> out;
        for (const Noted& n : Listed(place))
            if (n.kinds & kind) out.push_back(dynamic_cast<T*>(n.component));
        return out;
    }

    // Walks made so far (tests read it).
    int Walks() const { return _walks; }

  private:
    struct Noted {
        eng::Component* component;
        std::uint16_t kinds;
    };
    const std::vector<Noted>& Listed(Place place);
    void Walk(const eng::GameObject& object, std::uint8_t places);
    std::uint16_t KindsOf(const eng::Component& c);
    eng::Scene* SceneOf(Place place) const;
    bool Fresh(Place place) const;

    eng::Scene* _scene;
    std::array<const eng::GameObject*, kPlaces> _tops{};
    // What each place held when it was last walked, and its scene's revision then.
    std::array<std::vector<Noted>, kPlaces> _noted;
    std::array<std::uint64_t, kPlaces> _walkedAt{};
    std::array<bool, kPlaces> _walked{};
    // The places the current walk has reached.
    std::uint8_t _reached = 0;
    eng::KindsByType<std::uint16_t, 32> _kinds;
    int _walks = 0;
};

#pragma once
// The values of one play session that outlive its scenes: the level counters of the scene flow, the map whose
// save keys are in use with their prefix, the tutorial step in progress and the block of the worker's
// joystick. Every engine has its own session, so two engines in one process never share them; components
// reach theirs through their scene.
#include <string>

namespace eng {
class Component;
class Engine;
}  // namespace eng

struct GameSession {
    // The level counters of the scene flow (mirrors of the preference store, read at every scene start).
    int numberOfLevel = 0;
    int passedLevel = 1;
    // The map of the scene initialised last, counting from 0, and the prefix of its save keys.
    int mapId = 0;
    std::string mapPrefix = "0Save";
    // The tutorial step in progress.
    int tutorialStep = 0;
    // While set the worker ignores the joystick (level-ups, camera shows, the boost window).
    bool inputBlocked = false;
    // Nobody is at the screen (headless runs): the consent screen is accepted in the player's stead.
    bool acceptConsentOnStart = false;
    // The developer keys (money, restart, time scale) answer only when the run was started for development:
    // in play S walks down and nothing else.
    bool developerKeys = false;

    static GameSession& Of(eng::Engine& engine);
    // The session of the engine that runs the component's scene.
    static GameSession& Of(const eng::Component& component);
};

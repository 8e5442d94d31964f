/*
 * Keeps a list of enabled listeners per engine and treats its last entry as the one that hears.
 * With A then B enabled, B counts; disabling B brings A back.
 */
#include "AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {

// The enabled listeners of one engine, in the order they were enabled.
struct ListenerRegistry {
    std::vector<AudioListener*> enabled;
};

AudioListener::~AudioListener() {
    Leave();
}

AudioListener* AudioListener::Main(Engine& engine) {
    auto& listeners = engine.Service<ListenerRegistry>().enabled;
    return listeners.empty() ? nullptr : listeners.back();
}

void AudioListener::OnEnable() {
    // Leaving first prevents a duplicate entry and moves a re-enabled listener to the end.
    Leave();
    if (Engine* e = engine()) {
        _registry = &e->Service<ListenerRegistry>();
        _registry->enabled.push_back(this);
    }
}

void AudioListener::OnDisable() {
    Leave();
}

void AudioListener::Leave() {
    if (!_registry) return;
    std::erase(_registry->enabled, this);
    _registry = nullptr;
}

}  // namespace eng

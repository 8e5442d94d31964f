#include "AudioListener.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

AudioListener::~AudioListener() {
    std::erase(Listeners(), this);
}

AudioListener* AudioListener::Main() {
    return Listeners().empty() ? nullptr : Listeners().back();
}

void AudioListener::OnEnable() {
    std::erase(Listeners(), this);
    Listeners().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Listeners(), this);
}

}  // namespace eng

/*
 * Enters the audio types in the registry under the names content uses; a static flag makes every
 * call after the first do nothing.
 */
#include "AudioTypes.h"

#include "AudioClip.h"
#include "AudioListener.h"
#include "AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

void RegisterAudioTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& r = TypeRegistry::Instance();
    r.AddAsset<AudioClip>("AudioClip");
    r.AddComponent<AudioSource>("AudioSource");
    r.AddComponent<AudioListener>("AudioListener");
}

}  // namespace eng

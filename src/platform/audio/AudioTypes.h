#pragma once
// Registers the audio components and the clip asset with the content type registry.
namespace eng {
void RegisterAudioTypes();
}

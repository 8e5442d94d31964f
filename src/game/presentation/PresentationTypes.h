#pragma once
// Registers the sound player (and the camera controller once it exists).
void RegisterPresentationTypes();

#pragma once
// Registers the bootstrap's own components: the scene bootstrap, the level flow and the player's delegate.
void RegisterBootstrapTypes();

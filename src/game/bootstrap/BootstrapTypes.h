#pragma once
// Registers the bootstrap's and the world points' component types and the game enumerations.
void RegisterBootstrapTypes();

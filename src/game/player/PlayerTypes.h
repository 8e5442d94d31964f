#pragma once
// Makes the player's components and records known to content loading.
void RegisterPlayerTypes();

#pragma once
// Makes the game's enumerations and shared records known to content loading.
void RegisterCommonTypes();

#pragma once
// Makes the windows, animations, buttons and screen registry known to content loading.
void RegisterUiGameTypes();

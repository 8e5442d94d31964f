#pragma once
// Makes the level progress and map screen types known to content loading.
void RegisterProgressTypes();

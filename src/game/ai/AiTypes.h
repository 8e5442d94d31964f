#pragma once
// Makes the queue and character types known to content loading.
void RegisterAiTypes();

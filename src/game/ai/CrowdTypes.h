#pragma once
// Makes the customers, the spawner, the helpers and the order system known to content loading and copying.
void RegisterCrowdTypes();

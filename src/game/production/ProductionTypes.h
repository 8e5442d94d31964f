#pragma once
// Makes the machines, their scenarios and the production controller known to content loading.
void RegisterProductionTypes();

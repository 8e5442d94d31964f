#pragma once
// Makes the currency, the saved state and the stat records known to content loading.
void RegisterEconomyTypes();

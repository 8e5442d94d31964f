#pragma once
// Makes the economy's components and data assets known to content loading.
void RegisterEconomyTypes();

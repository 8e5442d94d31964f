#pragma once
// Makes the price pads, upgrade pads and their helpers known to content loading.
void RegisterZonesTypes();

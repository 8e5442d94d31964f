#pragma once
// Makes the items, pools and containers known to content loading and copying.
void RegisterWorldTypes();

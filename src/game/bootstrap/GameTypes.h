#pragma once
// Makes every game component, record, asset and enumeration known to content loading.
void RegisterGameTypes();

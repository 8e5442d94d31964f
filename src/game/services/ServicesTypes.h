#pragma once
// Registers the start-up components.
void RegisterServicesTypes();

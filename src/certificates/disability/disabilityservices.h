#pragma once
// Registers the severe-disability certificate for its main-menu item.
void RegisterDisabilityServices();

#pragma once
// Registers the trip log with the core's menu.
void RegisterTripsServices();

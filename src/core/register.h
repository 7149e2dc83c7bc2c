#pragma once
// Fills the service slots with the core's own routines that the core cannot call directly
// (the update notes at start, documentation printing); called once at start-up.
void RegisterCoreServices();

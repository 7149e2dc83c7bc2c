#pragma once
// The influenza surveillance count, from the statistics menu.
void RegisterInfluenzaServices();

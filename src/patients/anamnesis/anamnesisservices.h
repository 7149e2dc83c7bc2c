#pragma once
// Registers the anamnesis dialog with the core: the consultation action that the loop, the
// "Anamnézis" menu item and the visit sheet run.
void RegisterAnamnesisServices();

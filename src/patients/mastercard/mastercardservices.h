#pragma once
// Registers the master-card dialogs with the core: the consultation action that the loop, the
// "Törzskarton" menu item and the visit sheet run.
void RegisterMasterCardServices();

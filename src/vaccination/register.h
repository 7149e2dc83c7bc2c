#pragma once
// Fills the core's service slots with the vaccination subsystem's dialogs; called once at
// start-up, before the main window is created.
void RegisterVaccinationServices();

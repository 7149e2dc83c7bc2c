#pragma once
// Fills the core's service slots with the medication subsystem's start-up routines; called once
// at start-up, before the main window is created.
void RegisterMedicationServices();

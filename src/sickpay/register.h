#pragma once
// Fills the core's service slots with the sick-pay subsystem's entry routines (every family of
// the library); called once at start-up, before the main window runs the consultation loop.
void RegisterSickPayServices();

#pragma once
// Registers the nursery status sheet for the main menu (the menu runs the patient picker first).
void RegisterNurseryServices();

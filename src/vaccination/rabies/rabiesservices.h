#pragma once
// Registers the three rabies forms for the main menu's "Lyssa nyomtatványok" items (the menu runs
// the patient picker first for the protocol and the vaccination report).
void RegisterRabiesServices();

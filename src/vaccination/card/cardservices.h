#pragma once
// Registers the vaccination card for the consultation loop, the main menu, the visit sheet and
// the departed-patients browser.
void RegisterCardServices();

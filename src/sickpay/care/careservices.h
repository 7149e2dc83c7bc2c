#pragma once
// Registers the care-programme dialogs: the visit sheet's "Gondozás" and the main menu's
// "Gondozottak".
void RegisterCareServices();

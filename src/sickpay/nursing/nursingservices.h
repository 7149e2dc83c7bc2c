#pragma once
// Registers the nursing dialogs: the visit sheet's "Ápolás" and the main menu's "Ápolási
// dokumentáció" and "Ápolási jelentés" (the menu lets only a nurse open the two).
void RegisterNursingServices();

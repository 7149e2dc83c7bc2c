#pragma once
// Registers the injury certificate for the main menu and the visit sheet's forms menu.
void RegisterInjuryServices();

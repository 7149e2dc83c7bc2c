#pragma once
// Registers the fitness examinations for the visit sheet's "Jogsi" button and their two lists
// for the main menu.
void RegisterDrivingServices();

#pragma once
// Registers the magistral recipes, the narcotics notice (main menu and the visit sheet's forms
// menu) and the narcotics register.
void RegisterNarcoticsServices();

#pragma once
// The quarterly vaccine request, from the main menu.
void RegisterRequestServices();

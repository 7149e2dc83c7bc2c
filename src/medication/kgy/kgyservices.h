#pragma once
// Registers the public-healthcare application and the card list for the main menu.
void RegisterKgyServices();

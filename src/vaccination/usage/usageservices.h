#pragma once
// The vaccine usage summary, from the main menu.
void RegisterUsageServices();

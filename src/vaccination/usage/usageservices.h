#pragma once
// The vaccine usage summary and the free-vaccination lists, from the main menu.
void RegisterUsageServices();

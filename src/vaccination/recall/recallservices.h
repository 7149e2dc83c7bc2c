#pragma once
// The due-vaccination recall list, from the main menu.
void RegisterRecallServices();

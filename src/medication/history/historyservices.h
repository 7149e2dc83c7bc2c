#pragma once
// The prescription history and the practice-wide prescription list join the menu, the
// consultation loop, the visit sheet and the departed-patients browser.
void RegisterHistoryServices();

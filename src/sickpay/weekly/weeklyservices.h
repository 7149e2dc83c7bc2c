#pragma once
// Registers the weekly sick-pay report with the main menu.
void RegisterSickPayWeeklyServices();

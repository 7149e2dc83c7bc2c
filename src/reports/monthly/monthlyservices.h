#pragma once
// Registers the monthly insurer reports: the main menu's "Havi jelentés".
void RegisterMonthlyServices();

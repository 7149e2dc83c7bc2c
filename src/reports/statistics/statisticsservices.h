#pragma once
// Registers the practice's statistics: the main menu's "Forgalmi statisztika" and "Rendelési statisztika".
void RegisterStatisticsServices();

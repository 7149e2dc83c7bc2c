#pragma once
// Registers the practice's statistics: the main menu's "Forgalmi statisztika", "Rendelési
// statisztika" and "Éves betegség-statisztika".
void RegisterStatisticsServices();

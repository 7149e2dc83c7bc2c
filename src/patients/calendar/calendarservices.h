#pragma once
// Hands the appointment calendar to the application core: the main menu's "Naptár", which the
// patient picker's and the visit sheet's "Naptár" buttons run as well.
void RegisterCalendarServices();

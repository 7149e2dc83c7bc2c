#pragma once
// Fills the core's service slots with the statutory reports' and statistics' entry routines
// (every family of the library); called once at start-up.
void RegisterReportServices();

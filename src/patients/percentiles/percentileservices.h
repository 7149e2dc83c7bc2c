#pragma once
// The percentile chart window: from the main menu with the boys' charts, from the visit sheet
// for the current patient's sex.
void RegisterPercentileServices();

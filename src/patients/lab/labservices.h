#pragma once
// The lab results' entry points: the GPC import of the main menu. The lab-value entry and the
// second laboratory's import open from the findings dialog.
void RegisterLabServices();

#pragma once
// Hands the visit sheet to the application core: the consultation loop opens it for a visit, a
// home visit and a counselling (the sheet reads PickerAction itself).
void RegisterVisitServices();

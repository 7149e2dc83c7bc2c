#pragma once
// Documentation printing for the current patient: the main menu runs it after the picker, the
// de-registration window and the departed-patients browser directly.
void RegisterDokuprintServices();

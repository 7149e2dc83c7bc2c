#pragma once
// Registers the patient lists and the full-TAJ report with the core's menu.
void RegisterListServices();

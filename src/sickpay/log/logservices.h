#pragma once
// Registers the sick-pay log with the main menu.
void RegisterSickPayLogServices();

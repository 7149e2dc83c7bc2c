#pragma once
// Registers the sick-pay lists with the main menu.
void RegisterSickPayListServices();

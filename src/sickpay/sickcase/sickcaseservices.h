#pragma once
// Registers the sick-pay case dialog for the visit sheet's "Táppénz" button.
void RegisterSickCaseServices();

#pragma once
// The prescription form joins start-up: it is made with the drug data module.
void RegisterPrescriptionServices();

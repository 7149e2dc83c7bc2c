#pragma once
// Fills the core's start-up slots of the drug master-data update.
void RegisterDrugUpdateServices();

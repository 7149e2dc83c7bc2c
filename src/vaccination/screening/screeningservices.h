#pragma once
// The adult screening, run by the visit sheet's status button for an adult and by the
// departed-patients browser.
void RegisterScreeningServices();

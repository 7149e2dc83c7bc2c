#pragma once
// Registers the carriage orders (main menu after the patient picker, and the visit sheet's
// "Nyomtatvány kitöltés").
void RegisterTransportServices();

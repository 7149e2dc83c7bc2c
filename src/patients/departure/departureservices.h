#pragma once
// Registers the de-registration window and the departed-patients browser.
void RegisterDepartureServices();

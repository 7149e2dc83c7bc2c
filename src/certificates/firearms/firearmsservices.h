#pragma once
// Registers the firearms fitness examinations for the visit sheet's "Lőfegyver" button.
void RegisterFirearmsServices();

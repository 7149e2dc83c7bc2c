#pragma once
// Registers the template windows (main menu) and the earlier-certificates window (previous visits).
void RegisterTemplateServices();

#pragma once
// Registers the statistics office's questionnaire: the main menu's "KSH OSAP éves jelentés".
void RegisterOsapServices();

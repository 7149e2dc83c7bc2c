#pragma once
// Registers the sick-pay certificates' test prints with the print settings dialog.
void RegisterSickPayFormServices();

#pragma once
// Registers the insurance-status log and batch window with the core's menu.
void RegisterEligibilityServices();

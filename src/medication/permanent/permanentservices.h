#pragma once
// Registers the permanent medications: the consultation action that opens the list, and drug
// selection's batch printing of the permanent-drug tab.
void RegisterPermanentServices();

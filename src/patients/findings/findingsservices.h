#pragma once
// Registers the findings dialog with the core: the consultation action that the loop, the
// "Leletek" menu item and the visit sheet's button run.
void RegisterFindingsServices();

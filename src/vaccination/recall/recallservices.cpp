/*
 * Binds the recall list's menu key to a call that opens the oltandok dialog.
 */
#include "vaccination/recall/recallservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "vaccination/recall/oltandokdlg.h"

void RegisterRecallServices() { services::Register(servicekeys::menu::OltandokMenu, [] { ShowOltandokDlg(); }); }

/*
 * Adds the batch vaccination-notice dialog to the menu services.
 */
#include "vaccination/notices/noticeservices.h"

#include "core/servicekeys.h"
#include "core/services.h"
#include "vaccination/notices/oltasprintdlg.h"

void RegisterNoticeServices() { services::Register(servicekeys::menu::OltasprintMenu, [] { ShowOltasprintDlg(); }); }

/*
 * Registers the new-note window under its routine key, so the start-up can open it by that key.
 */
#include "core/notes/notesservices.h"

#include "core/notes/frmuzenetablak.h"
#include "core/servicekeys.h"
#include "core/services.h"

void RegisterNotesServices() {
  services::Register(servicekeys::routine::ShowfrmUzenetAblak, [] { ShowfrmUzenetAblak(); });
}

/*
 * Registers the notes services, then the documentation-print services.
 */
#include "core/register.h"

#include "core/dokuprint/dokuprintservices.h"
#include "core/notes/notesservices.h"

void RegisterCoreServices() {
  RegisterNotesServices();
  RegisterDokuprintServices();
}

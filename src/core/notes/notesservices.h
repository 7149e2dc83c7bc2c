#pragma once
// The routine the start-up runs when unread update notes exist.
void RegisterNotesServices();

#pragma once
// The vaccination notices in batch, from the main menu.
void RegisterNoticeServices();

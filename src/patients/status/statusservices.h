#pragma once
// The child status examinations, from the visit sheet and the departed-patients browser.
void RegisterStatusServices();

#pragma once
// Registers the TAJ look-up with the core's menu.
void RegisterLookupServices();

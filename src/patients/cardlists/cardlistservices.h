#pragma once
// Registers the missing and due master-card lists with the core's menu.
void RegisterCardListServices();

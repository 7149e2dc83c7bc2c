#pragma once
// Registers the expert-institute referral for its main-menu item.
void RegisterExpertServices();

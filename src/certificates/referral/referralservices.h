#pragma once
// The referral family's entry routines in the service registry.
void RegisterReferralServices();

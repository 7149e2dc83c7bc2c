#pragma once
// Fills the core's service slots with the entry routines of the referrals, certificates and
// fitness examinations (every family of the library); called once at start-up.
void RegisterCertificateServices();

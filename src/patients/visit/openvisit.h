#pragma once
// The open visit: what the visit sheet shares with the dialogs opened from it (prescriptions,
// referrals, sick pay, care programmes, certificates). Meaningful while the sheet is open
// (SheetOpen); kept free of widgets so those dialogs can read and set these values without
// including the sheet.
#include <QDate>
#include <QString>

namespace openvisit {

// The sheet is open (set by the sheet's constructor, cleared by its destructor).
inline bool SheetOpen = false;

// The open day row of rendel: its id, journal number (without the leading "0"), date and serial.
inline int OpenRendelId = 0;
inline QString OpenNaploszam;
inline QDate VisitDate;
inline int VisitSerial = 0;

// Eligibility-result code given to the sheet's entry (empty: none).
inline QString VisitEligibility;
// The day row existed before this opening.
inline bool VisitRowExisted = false;
// Opening or locking the row failed: the sheet is not shown.
inline bool VisitLockFailed = false;
// The sheet was saved with "Rögzít".
inline bool VisitSaved = false;
// Set by the dialogs: a referral or lab request was stored, a sick-pay case was started, a
// prescription was stored during the visit. Each makes saving the sheet compulsory.
inline bool VisitReferralMade = false;
inline bool VisitSickPayStarted = false;
inline bool VisitPrescriptionWritten = false;
// A blank prescription without a patient is being written (set around drug selection by the
// main menu); the prescription units read it, the visit sheet clears it when it opens.
inline bool BlankPrescription = false;

// Computed by the sheet's show event and the "Recept" button.
inline bool ScreeningDue = false;
inline QString CareBnoNames;  // names of the open care programmes, one a line ("\r")
inline QString LastCareBno;   // code of the last open care programme
inline QString PreviousBnoChoice;
inline QString CurrentSickPayNaploszam;
inline QString CurrentSickPayDays;
inline QString CurrentSickPayBno;
inline QString LastWeightText;
inline QString LastWeightDate;
// Index of the data-processing consent choice after blanking (a change is stored on saving).
inline int InitialConsentIndex = 0;

}  // namespace openvisit

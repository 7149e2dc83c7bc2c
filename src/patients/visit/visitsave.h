#pragma once
// The visit's record writers: the day row of rendel with its diagnoses, the memo and the patient's
// data-processing declaration, all or nothing inside the open visit's transaction.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "patients/visit/visitday.h"
#include "patients/visit/visitdiagnoses.h"

namespace visitsave {

// The patient memo as the sheet read it and as it is typed now.
struct MemoEdit {
  QString read;
  QString text;
};

// A data-processing declaration chosen on the sheet (1 consents, 2 refuses) and the day it is
// made on.
struct ConsentChange {
  int nyilatk = 0;
  QDate day;
};

struct VisitRecord {
  int rendelId = 0;
  int patientId = 0;
  QTime arrival;
  int serial = 0;
  QString naploszam;     // without the leading "0"
  QString doctorStamp;
  QString panasz, statusz, terapia, rmegj;
  bool ambulant = false;
  int placeIndex = 0;    // position in the places of care
  QString paymentCategory;  // the selected payment-category item
  QString payer;            // "TB terhére" / "Nem TB terhére"
  bool euForm = false;      // "EU adatlap kitöltve:" Igen
  QString rrsyst, rrdiast, pulzus;  // field texts
  QString taj;
  std::vector<visitdiagnoses::Diagnosis> diagnoses;
  std::optional<MemoEdit> memo;  // a memo changed on the sheet, stored with the visit
  std::optional<ConsentChange> consent;  // a declaration changed on the sheet, stored with the visit
};

// A nine-character TAJ beginning with 6, 7 or 8 is a substitute number, stored with the visit.
bool IsSubstituteTaj(const QString& taj);

// An ambulant patient identified by a foreign document (szem_azontip 3…, 8…, the ones with foreign
// insurance) has the E-form data checked before the visit is saved.
bool EFormCheckDue(bool ambulant, const QString& idType);
inline const char* const kCheckEForm = "Ellenőrizze, hogy az E-adatlap ki van-e töltve!";

// Writes the row and replaces its diagnoses in the open visit's transaction, with the patient memo
// when the sheet changed it (StoreMemo) and the declaration when it changed (StoreConsent). A
// failure part of the way, a memo another workstation changed meanwhile included, takes every
// write of this call back (the row stays locked) and is rethrown; when the server had ended the
// transaction itself, lock.Held() is false afterwards. A vital sign that is no whole number throws
// platform::sql::NotANumber before anything is written.
void Rendelrogzit(visitday::VisitLock& lock, const VisitRecord& record);

// The patient's declaration (1 consents, 2 refuses): the row of today is changed, otherwise a
// row is added, inside the caller's transaction when there is one.
void StoreConsent(const QSqlDatabase& adat, int patientId, int nyilatk, const QDate& today);

// Closing without saving: a row this opening created goes with its diagnoses, unless it was
// saved meanwhile (mentve). Runs on the lock connection, inside the visit's transaction.
void DiscardNewRow(const QSqlDatabase& rendel, int rendelId);

// Clears the result of the patient's eligibility check (beteg.OJOTERES).
void ClearEligibilityResult(const QSqlDatabase& db, int patientId);

// The patient memo (beteg.memo), inside the caller's transaction and only while the row still
// holds `read`, the text as the sheet loaded it: platform::sql::WriteConflict otherwise, with
// nothing written.
void StoreMemo(const QSqlDatabase& db, int patientId, const QString& read, const QString& memo);
// StoreMemo in a transaction of its own: for a sheet whose visit transaction is gone.
void StoreMemoAlone(const QSqlDatabase& db, int patientId, const QString& read, const QString& memo);
// The memo's name in a conflict message: the caption of its button on the sheet.
inline const char* const kMemoLabel = "Memo";

}  // namespace visitsave

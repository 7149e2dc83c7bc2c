#pragma once
// The open visit: what the visit sheet shares with the dialogs opened from it (prescriptions,
// referrals, sick pay, care programmes, certificates, status examinations). One widget-free value
// with one owner: the sheet publishes it while it is open (a Publication), keeps it in step with
// its fields, and is told when another dialog sets one of its texts. Everybody else reads it with
// Current(), sets the closing rule's flags with the Mark functions, changes a text with SetText or
// AppendText, and asks ForDocument which day and serial a document of the visit stores.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

#include "patients/visit/visitdiagnoses.h"

namespace openvisit {

// The sheet's texts other dialogs read and write.
enum class Text { Complaint, Status, Therapy, Note };

struct VitalSigns {
  QString systolic;   // RR systolic, as typed
  QString diastolic;  // RR diastolic
  QString pulse;
};

// The patient's open sick-pay case as the sheet last found it.
struct SickPayCase {
  QString naploszam;  // the case's number in the sick-pay log
  QString days;       // days since it started
  QString bno;
};

struct Visit {
  // The open day row of rendel: its id, journal number (without the leading "0"), date and
  // serial (the sheet's serial field as typed), the arrival time and the doctor's stamp.
  int rendelId = 0;
  QString naploszam;
  QDate date;
  QString serialText;
  QTime time;
  QString doctorStamp;
  std::vector<visitdiagnoses::Diagnosis> diagnoses;
  int currentDiagnosis = -1;  // the row the diagnosis list stands on; -1: none chosen
  QString complaint;
  QString status;
  QString therapy;
  QString note;
  VitalSigns vitals;
  // The header's age text and the last recorded weight (a paediatric prescription shows them).
  QString ageText;
  QString lastWeightText;
  QString lastWeightDate;

  // Eligibility-result code given to the sheet's entry (empty: none).
  QString eligibility;
  // The day row existed before this opening; opening or locking it failed; saved with "Rögzít".
  bool rowExisted = false;
  bool lockFailed = false;
  bool saved = false;
  // Set by the dialogs: a referral or lab request was stored, a sick-pay case was started, a
  // prescription was stored during the visit. Each makes saving the sheet compulsory.
  bool referralMade = false;
  bool sickPayStarted = false;
  bool prescriptionWritten = false;

  // Computed by the sheet's show event and the "Recept" button.
  bool screeningDue = false;
  QString careBnoNames;  // names of the open care programmes, one a line ("\r")
  QString lastCareBno;   // code of the last open care programme
  QString previousBnoChoice;
  SickPayCase sickPay;
  // Index of the data-processing consent choice after blanking (a change is stored on saving).
  int initialConsentIndex = 0;

  // The serial as a whole number; none when the field holds no whole number.
  std::optional<int> Serial() const;
  // The diagnosis the list stands on (its first row when none is chosen); nullptr when empty.
  const visitdiagnoses::Diagnosis* CurrentDiagnosis() const;
};

// The sheet is open.
bool SheetOpen();
// The open visit (the last one's values after the sheet closed, blank before any).
const Visit& Current();

// ---- What a document of the visit stores ----------------------------------------------------

struct DocumentDay {
  QDate date = {};
  QString serialText = {};  // empty: no serial
  QString naploszam = {};   // empty: no journal number
  int rendelId = 0;
  bool ofVisit = false;  // the values come from an open sheet
  // The serial as a whole number: 0 when there is none, none when the sheet's field holds no
  // whole number (a document stored under it would belong to no visit).
  std::optional<int> Serial() const;
};

// The one rule for the day and serial a document of this visit stores: while the sheet is open,
// its date, serial and journal number; otherwise `fallbackDate` (today unless the caller's own
// rule says otherwise) with no serial and no journal number.
DocumentDay ForDocument(const QDate& fallbackDate = QDate::currentDate());

// ---- What the dialogs opened from the sheet change ------------------------------------------

void MarkReferralMade(bool made = true);
void MarkSickPayStarted(bool started = true);
void MarkPrescriptionWritten(bool written = true);
// The sheet's text of the kind; SetText replaces it (the sheet shows it at once), AppendText
// adds a line below the trimmed text.
QString TextOf(Text text);
void SetText(Text text, const QString& value);
void AppendText(Text text, const QString& line);

// Whether the patient has an open sick-pay case on `today` (a referral's urgency asks it); when
// it has, its number, day count and diagnosis are left in Current().sickPay.
bool FindOpenSickPayCase(const QSqlDatabase& adat, int patientId, const QDate& today);

// ---- The owner ---------------------------------------------------------------------------

// Held by the open sheet (and by tests that stand in for it): while it lives the visit is open
// and only its holder edits the value. A text set by another dialog goes to `textSet`, which puts
// it into the sheet's field.
class Publication {
 public:
  using TextSink = std::function<void(Text, const QString&)>;
  explicit Publication(TextSink textSet = {});
  ~Publication();
  Publication(const Publication&) = delete;
  Publication& operator=(const Publication&) = delete;

  Visit& Edit();
  // Starts a visit afresh: every value blank (the flags false), the sheet still open.
  void Reset();

 private:
  TextSink textSet_;
  friend void SetText(Text, const QString&);
};

}  // namespace openvisit

#pragma once
// The insurer's pre-printed sick-pay certificates filled with a case's data: the large first form
// (frxTPpapir) and the small form of two halves (frxTPKicsi). The case dialog fills the case from
// its fields and the patient's row, the sick-pay log from its row; both print through the same
// routines, each after its paper message, on the list printer.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <optional>

#include "core/settings/printsettings.h"
#include "platform/report/prepared.h"

namespace certificateprint {

inline const char* const kLargeLayout = ":/sickpay/forms/layouts/frxTPpapir.xml";
inline const char* const kSmallLayout = ":/sickpay/forms/layouts/frxTPKicsi.xml";

// Everything the forms print of a case.
struct CertificateCase {
  QString person;       // the person on sick pay
  QString taj;          // that person's TAJ, as typed
  QString kind;         // TPJELLEGE "1".."9"; "5" is child care
  QString relative;     // TKIO "1" mother, "2" father, "3" the patient, "4" another person
  QDate admission;      // the first day of incapacity
  QDate closing;        // the first day fit for work again (printed only with the closing data)
  QString closingMode;  // KIIRMODJA letter
  QString logNumber;
  // The patient (for child care: the child).
  QString patientTaj;
  QString patientName;
  QDate patientBirth;
  QString motherMaidenName;  // ANYALANYN
  QString mothersMother;     // AnyaAnyja
  QString motherBirthYear;   // Anyaszulev
  QString fathersMother;     // ApaAnyja
  QString fatherBirthYear;   // Apaszulev
  QString postcode;          // Irszam
  QString address;           // Cim
  QString residence;         // tartcim

  bool ChildCare() const { return kind.trimmed() == QLatin1String("5"); }
};

// The patient's part of a case from a row holding the beteg columns (the case dialog's patient
// row, the log's joined row); the patient's TAJ is read from `tajColumn`.
void TakePatient(CertificateCase& c, const QSqlRecord& row, const QString& tajColumn);

// The postcode boxes and the address line: the residence address with blank boxes when the
// patient has one, else the permanent address with the first four characters of its postcode.
struct Address {
  QString postcode;  // four characters
  QString line;
};
Address AddressOf(const CertificateCase& c);

// The TAJ a child-care form prints in its boxes: the first blank of the text removed, nine blanks
// when nothing is left.
QString ChildCareTaj(const QString& taj);

// One half of the small form: the stretch it certifies.
struct Half {
  QDate from;
  QDate to;
};

// The large form; `kkepes` fills the closing data. Margins from the workstation's large-form
// settings.
platform::report::PreparedReport PrepareLarge(const CertificateCase& c, bool kkepes);
// The small form with the halves given; `kkepes` fills the closing data of the last half given
// (the right one when both are), in the pair of its closing mode. Margins from the small-form
// settings.
platform::report::PreparedReport PrepareSmall(const CertificateCase& c, bool kkepes, const std::optional<Half>& left,
                                              const std::optional<Half>& right);

// The three print routines: the paper message, then the form on the list printer (the printer
// dialog only while Ctrl is held). False when nothing was printed (the failure is said).
bool nyomtNagyAlaku(const CertificateCase& c, bool kkepes);
bool nyomtKisAlaku(const CertificateCase& c, bool kkepes, bool baloldal, const QDate& kdatumtol, const QDate& kdatumig);
bool nyomtKisAlakuKETOLDAL(const CertificateCase& c, bool kkepes, const QDate& kdatumtolbal, const QDate& kdatumigbal,
                           const QDate& kdatumtoljobb, const QDate& kdatumigjobb);

// The print settings dialog's test pages on the real layouts, filled with its sample values.
bool PrintTestLarge(const printsettings::TPrintSettings& values);
bool PrintTestSmall(const printsettings::TPrintSettings& values);

}  // namespace certificateprint

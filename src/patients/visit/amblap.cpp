/*
 * Builds and prints the ambulant sheet. AmblapNyomtatas is the entry point: it stops at once for a
 * patient who is not ambulant, asks the question, rereads the patient through CurrentPatient,
 * fills frxAmblap with PrepareAmblap and prints it. One layout number decides both the page
 * PrepareAmblap shows and, through PrintoutOf, the printer. Only kReferralSize and kTwoOnA4 use
 * the small page, and only kReferralSize uses the referral printer.
 */
#include "patients/visit/amblap.h"

#include "core/currentpatient.h"

#include <QSqlQuery>

#include "core/merkunit.h"
#include "core/adatok.h"
#include "core/printplace.h"
#include "patients/visit/amblapdlg.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"

namespace amblap {

Patient CurrentPatient(const QSqlDatabase& adat, int patientId) {
  // The patient's row is looked up by id with a bound parameter.
  QSqlQuery q = platform::sql::Exec(adat, QStringLiteral("SELECT NEV, SZULDATUM, TAJ, Irszam, CIM FROM beteg WHERE betegID=?"),
                                    {patientId});
  // With no row, the values come from the current patient held in memory.
  if (!q.next())
    return {currentpatient::Get().CurrentPatientName, currentpatient::Get().BirthDateText(),
            currentpatient::Get().CurrentPatientTaj, currentpatient::Get().CurrentPatientAddress};
  Patient p;
  p.name = q.value(0).toString();
  // The birth date is formatted as yyyy.MM.dd; a date that does not convert gives an empty string.
  p.birthDate = q.value(1).toDate().toString(QStringLiteral("yyyy.MM.dd"));
  p.taj = q.value(2).toString().trimmed();
  // Postcode and address are each trimmed and joined by one space; if both are empty, the result
  // is a single space.
  p.address = q.value(3).toString().trimmed() + u' ' + q.value(4).toString().trimmed();
  return p;
}

QString VitalSignsText(const QString& rrsyst, const QString& rrdiast, const QString& pulzus) {
  QString text;
  // The diastolic value is added as given, so systolic "120" with an empty diastolic gives "RR:
  // 120/ Hgmm ". A pulse without a systolic value gives only the pulse part.
  if (!rrsyst.isEmpty()) text = QStringLiteral("RR: ") + rrsyst + u'/' + rrdiast + QStringLiteral(" Hgmm ");
  if (!pulzus.isEmpty()) text += QStringLiteral("Pulzus: ") + pulzus + QStringLiteral("/min ");
  return text;
}

platform::report::PreparedReport PrepareAmblap(const Visit& visit, const Patient& patient, int layout) {
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/visit/layouts/frxAmblap.xml"));
  platform::report::Page& a4 = report->GetPage(QStringLiteral("Page1"));
  platform::report::Page& small = report->GetPage(QStringLiteral("Page2"));
  // kA4, and any other value such as -1, shows the A4 page; only the referral size and the two-up
  // layout show the small page.
  a4.visible = layout != kReferralSize && layout != kTwoOnA4;
  small.visible = !a4.visible;
  if (layout == kTwoOnA4) {
    small.landscape = true;
    // For two-up printing the small page turns to landscape and the report joins its pages.
    report->printMode = platform::report::PrintMode::Join;
  }
  report->SetVariable(QStringLiteral("praxisnév"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("praxiscim"), merkunit::OperatorAddress);
  report->SetVariable(QStringLiteral("név"), patient.name);
  report->SetVariable(QStringLiteral("szuldatum"), patient.birthDate);
  report->SetVariable(QStringLiteral("taj"), patient.taj);
  report->SetVariable(QStringLiteral("lakcim"), patient.address);
  // The field holds the visit date as yyyy.MM.dd, three spaces, then the arrival time as HH:mm.
  report->SetVariable(QStringLiteral("datumido"), visit.date.toString(QStringLiteral("yyyy.MM.dd")) +
                                                      QStringLiteral("   ") +
                                                      visit.arrival.toString(QStringLiteral("HH:mm")));
  report->SetVariable(QStringLiteral("panasz"), visit.panasz);
  // Any vital signs come before the status text.
  report->SetVariable(QStringLiteral("statusz"), VitalSignsText(visit.rrsyst, visit.rrdiast, visit.pulzus) + visit.statusz);
  report->SetVariable(QStringLiteral("terapia"), visit.terapia);
  report->SetVariable(QStringLiteral("megjegyzes"), visit.megjegyzes);
  // The diagnoses are joined with carriage returns, in list order.
  report->SetVariable(QStringLiteral("dg"), visit.diagnoses.join(u'\r'));
  return report->Prepare();
}

namespace {

printplace::Printout PrintoutOf(int layout) {
  // Only the referral size goes to the referral printer; kA4, kTwoOnA4 and -1 go to the list
  // printer.
  return layout == kReferralSize ? printplace::Printout::Referral : printplace::Printout::List;
}

}  // namespace

int PrinterIndex(int layout) { return printplace::PrinterFor(PrintoutOf(layout)); }

bool AmblapNyomtatas(const Visit& visit, const Question& ask) {
  // Returns before asking, so a patient who is not ambulant never sees the question.
  if (!currentpatient::Get().CurrentPatientAmbulant) return false;
  const std::optional<int> layout = ask();
  // A "no" gives an empty answer and prints nothing; -1 goes on and prints the A4 page.
  if (!layout) return false;
  bool printed = false;
  // If the lambda does not finish, `printed` stays false and the caller gets false.
  platform::ui::Guarded([&] {
    printed = platform::report::Print(
        PrepareAmblap(visit, CurrentPatient(adatok->Adat(), currentpatient::Get().CurrentPatientId), *layout),
        printplace::PrintOptionsFor(PrintoutOf(*layout), 0, platform::report::PrinterDialog::Never));
  });
  return printed;
}

}  // namespace amblap

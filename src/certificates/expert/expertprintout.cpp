/*
 * Fills the expert-committee referral layout. StoredHeading assembles the printed heading from the
 * current patient, the stored patient row, the practice and the referral's stamp. PrepareReferral
 * loads the single layout; for a stored referral it also renames the report and prints the
 * referral's own date. It then sets each heading variable and walks the referral field table,
 * setting text and date variables and check boxes by field kind. Radio groups are printed last, as
 * pairs of check boxes listed in kChoiceBoxes.
 */
#include "certificates/expert/expertprintout.h"


#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "core/routines/identifiers.h"
#include "platform/report/report.h"

namespace expertprintout {
namespace {

using expertreferral::FieldKind;

// The check boxes that print one radio group: the object ticked for each item index.
struct ChoiceBoxes {
  // The referral choice column whose item index is read through Choice.
  const char* column;
  const char* first;   // ticked by item 0
  const char* second;  // ticked by item 1 (yes/no pairs: by anything but 0)
  // Without yesNo, the second box needs exactly item 1, so any other item of a two-box group, such
  // as 2, ticks neither box.
  bool yesNo;
};
constexpr ChoiceBoxes kChoiceBoxes[] = {
    {"Orehab", "raOrehabi", "raOrehabn", true},
    {"Frehab", "raFrehabi", "raFrehabn", true},
    {"Masrehab", "raMasrehabi", "raMasrehabn", true},
    {"Nyil", "raNyili", "raNyiln", true},
    {"VizsgHely", "raVizsghelyLak", "raVizsghelyOOSZI", false},
    {"Fov", "raFovVit", "raFovKer", false},
};

void Tick(platform::report::Report& report, const char* object, bool on) {
  report.GetObject(QString::fromLatin1(object)).checked = on;
}

}  // namespace

QString DateText(const QDate& date) {
  // An invalid date prints as empty instead of being formatted.
  if (!date.isValid()) return {};
  return merkunit::FormatDateHu(date);
}

Heading StoredHeading(const expertreferral::Referral& referral, const expertstore::PatientRow& patient) {
  const currentpatient::Patient& current = currentpatient::Get();
  Heading h;
  h.betegneve = current.CurrentPatientName;
  // Birth date and place come from the stored row, while name and address come from the current
  // patient.
  h.szulido = DateText(patient.szuldatum);
  h.szulhely = patient.szulhely;
  // The stored TAJ is trimmed before formatting.
  h.taj = merkunit::FormatTaj(patient.taj.trimmed());
  h.lakcim = current.CurrentPatientAddress;
  h.kiOrvosNeve = merkunit::CurrentDoctorName;
  h.mneve = merkunit::OperatorName;
  h.mcime = merkunit::OperatorAddress;
  h.mtel = merkunit::OperatorPhone;
  // The stamp number is the one stored with the referral, not the current doctor's.
  h.pecsetszam = referral.pecsetszam;
  return h;
}

platform::report::PreparedReport PrepareReferral(const expertreferral::Referral& referral, const Heading& heading,
                                                 Source source) {
  auto report = platform::report::Report::Load(QStringLiteral(":/certificates/expert/layouts/frxOOSZI.xml"));
  // For a stored referral, the Date object is rewritten to print the KDatum variable, which holds
  // the referral's own date; a form printout keeps the layout's Date object unchanged.
  if (source == Source::Stored) {
    report->name = QStringLiteral("frxKoOrszi");
    report->GetObject(QStringLiteral("labelO")).SetText(QStringLiteral("az OOSZI telephelyén indokolt"));
    report->GetObject(QStringLiteral("Date")).SetText(QStringLiteral("[KDatum]"));
    report->SetVariable(QStringLiteral("KDatum"), DateText(referral.datum));
  }
  // Pointers let the table refer to the heading's strings, and the ASCII names are read as
  // Latin-1.
  const std::pair<const char*, const QString*> headingVariables[] = {
      {"lblBetegneve", &heading.betegneve}, {"lblSzulido", &heading.szulido},
      {"lblSzulhely", &heading.szulhely},   {"lblTaj", &heading.taj},
      {"lblLakcim", &heading.lakcim},       {"lblKiOrvosNeve", &heading.kiOrvosNeve},
      {"lblMneve", &heading.mneve},         {"lblMcime", &heading.mcime},
      {"lblMtel", &heading.mtel},           {"lblPecsetszam", &heading.pecsetszam}};
  for (const auto& [name, value] : headingVariables) report->SetVariable(QString::fromLatin1(name), *value);
  // The place variable is always set empty.
  report->SetVariable(QStringLiteral("telepules"), QString());

  for (const expertreferral::Field& f : expertreferral::Fields()) {
    switch (f.kind) {
      case FieldKind::Text:
      case FieldKind::Memo:
        report->SetVariable(f.control, referral.texts.value(f.column));
        break;
      case FieldKind::Date:
        report->SetVariable(f.control, DateText(referral.dates.value(f.column)));
        break;
      case FieldKind::Check:
        report->GetObject(f.control).checked = referral.checks.value(f.column);
        break;
      // Choice fields set nothing here, because their boxes come from kChoiceBoxes.
      case FieldKind::Choice:
        break;  // below, each item has its box
    }
  }
  for (const ChoiceBoxes& b : kChoiceBoxes) {
    // For example, Orehab item 0 ticks only raOrehabi and item 1 ticks only raOrehabn, while
    // VizsgHely item 1 ticks only raVizsghelyOOSZI.
    const int item = referral.Choice(b.column);
    Tick(*report, b.first, item == 0);
    Tick(*report, b.second, b.yesNo ? item != 0 : item == 1);
  }
  // The report is prepared only after every variable and object has been set.
  return report->Prepare();
}

}  // namespace expertprintout

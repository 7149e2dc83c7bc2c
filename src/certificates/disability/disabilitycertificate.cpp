/*
 * Fills the shared certificate layout for a new or a stored certificate and sends it to the
 * printer or the preview. The public functions differ only in the texts they pass to Prepare and
 * in the stored flag.
 */
#include "certificates/disability/disabilitycertificate.h"

#include "core/merkunit.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "platform/report/output.h"
#include "platform/report/report.h"

namespace disabilitycertificate {

namespace {

struct Texts {
  QString adoev, keltdatum;
  QString anamnLabel, statuszLabel, korismeLabel;
};

// The layout's variables are filled from the certificate, the patient row and the texts, and the
// check boxes are set before the report is prepared.
platform::report::PreparedReport Prepare(const disabilitystore::Certificate& c, const QSqlRecord& patient,
                                         const Texts& t, bool stored) {
  // Both printouts share one layout; the earlier certificate is shown once, a new one printed twice.
  auto report = platform::report::Report::Load(QStringLiteral(":/certificates/disability/layouts/frxSulyosFogy.xml"));
  // Without the stored flag, the report keeps the name and copy count that the layout file gives
  // it.
  if (stored) {
    report->name = QStringLiteral("frxKorabbiSulyosFogy");
    report->copies = 1;
  }
  const auto field = [&patient](const char* column) { return patient.value(QString::fromLatin1(column)).toString(); };
  // Only one date group is filled: a temporary certificate leaves DatumVegl empty, and a final one
  // leaves both temporary dates empty.
  const std::pair<const char*, QString> variables[] = {
      {"adoev", t.adoev},
      {"knev", merkunit::OperatorName},
      {"kszekhely", merkunit::OperatorAddress},
      {"bnev", field("Nev")},
      {"szuletesi", field("SzulHely") + QStringLiteral("   ") +
                        merkunit::DisplayDateHu(patient.value(QStringLiteral("Szuldatum")).toDate())},
      {"sznev", field("Szulnev")},
      {"cim", field("irszam") + u' ' + field("cim")},
      {"anyja", field("ANYALANYN")},
      {"adoazon", c.adoazon},
      {"anamn", t.anamnLabel + c.anamnezis},
      {"statusz", t.statuszLabel + c.statusz},
      {"korisme", t.korismeLabel + c.korisme},
      {"keltdatum", t.keltdatum},
      {"DatumVegl", c.temporary ? QString() : merkunit::DisplayDateHu(c.datumVegl)},
      {"DatumIdeiglTol", c.temporary ? merkunit::DisplayDateHu(c.ideiglTol) : QString()},
      {"DatumIdeiglIg", c.temporary ? merkunit::DisplayDateHu(c.ideiglIg) : QString()},
  };
  for (const auto& [name, value] : variables) report->SetVariable(QString::fromUtf8(name), value);
  // Exactly one of the two boxes is ticked, matching the date group that was filled.
  report->GetObject(QStringLiteral("chVegl")).checked = !c.temporary;
  report->GetObject(QStringLiteral("chIdeigl")).checked = c.temporary;
  return report->Prepare();
}

}  // namespace

// The loop never runs for empty text, so an empty value is accepted. "12a" is refused, and so is
// any text of 11 or more characters.
bool TaxNumberAccepted(const QString& text) {
  if (text.size() > 10) return false;
  for (const QChar ch : text)
    if (ch < u'0' || ch > u'9') return false;
  return true;
}

QString TaxYear(const QDate& day) { return QString::number(day.year()) + u'.'; }

// The issue date and tax year come from today, and the section labels end in two spaces.
platform::report::PreparedReport PrepareNew(const disabilitystore::Certificate& c, const QSqlRecord& patient,
                                            const QDate& today) {
  return Prepare(c, patient,
                 {TaxYear(today), merkunit::FormatDateHu(today), QStringLiteral("3.1 Anamnézis:  "),
                  QStringLiteral("3.2 Státusz:  "), QStringLiteral("3.3 Kórisme:  ")},
                 false);
}

// The recorded day replaces today for both the tax year and the issue date, and the labels end in
// one space.
platform::report::PreparedReport PrepareStored(const disabilitystore::Certificate& c, const QSqlRecord& patient) {
  return Prepare(c, patient,
                 {TaxYear(c.rogzDatum), merkunit::DisplayDateHu(c.rogzDatum), QStringLiteral("3.1 Anamnézis: "),
                  QStringLiteral("3.2 Státusz: "), QStringLiteral("3.3 Kórisme: ")},
                 true);
}

// The print options are those of the list printer.
bool PrintNew(const disabilitystore::Certificate& c, const QSqlRecord& patient, const QDate& today) {
  return platform::report::Print(PrepareNew(c, patient, today),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

// Unlike printing, the preview always offers the printer dialog.
void PreviewStored(const disabilitystore::Certificate& c, const QSqlRecord& patient) {
  platform::report::Preview(PrepareStored(c, patient), printplace::PreviewFor(printplace::Printout::List,
                                                                              platform::report::PrinterDialog::Always));
}

}  // namespace disabilitycertificate

/*
 * Builds the master-card report of a patient: the layout is chosen by age from the stored birth
 * date, header variables come from the beteg row and the current-patient state, and datasets hold
 * the anamnesis, the vaccinations and the latest master card row.
 */
#include "core/dokuprint/mastercardprint.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "core/routines/identifiers.h"
#include "core/routines/lookups.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace mastercardprint {

using platform::report::TableDataset;
using platform::sql::Exec;

bool UsesAdultLayout(const QDate& birthDate, const QDate& today) {
  if (!birthDate.isValid()) return false;
  // Integer days over 365.25: 6574 days gives 17.998 and the child layout, 6575 gives 18.001 and
  // the adult one.
  return birthDate.daysTo(today) / 365.25 > 18;
}

QString LayoutName(const QDate& birthDate, const QDate& today) {
  return UsesAdultLayout(birthDate, today) ? QStringLiteral("frxTkartonF") : QStringLiteral("frxTkarton");
}

namespace {

// Runs a query with the patient id as its one bound value and turns all its rows into a dataset.
std::shared_ptr<TableDataset> Rows(const QSqlDatabase& adat, const QString& sql, int patientId) {
  QSqlQuery q = Exec(adat, sql, {patientId});
  return TableDataset::FromQuery(q);
}

}  // namespace

platform::report::PreparedReport PrepareTkarton(const QSqlDatabase& adat, int patientId, const QDate& today) {
  QSqlQuery beteg = Exec(adat, QStringLiteral("SELECT * FROM beteg WHERE betegID=?"), {patientId});
  const bool found = beteg.next();
  // With no beteg row every column reads as a null QVariant, so text variables print empty, the
  // birth date is invalid and the child layout is used.
  auto value = [&](const char* column) {
    return found ? beteg.value(QString::fromLatin1(column)) : QVariant();
  };

  const QDate birth = value("SZULDATUM").toDate();
  auto report = platform::report::Report::Load(QStringLiteral(":/core/dokuprint/layouts/%1.xml")
                                                   .arg(LayoutName(birth, today)));
  report->SetVariable(QStringLiteral("praxisnév"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("praxiscim"), merkunit::OperatorAddress);
  // Name, birth date and TAJ come from the current patient, not from the patientId row read above.
  report->SetVariable(QStringLiteral("nev"), currentpatient::Get().CurrentPatientName);
  report->SetVariable(QStringLiteral("szul"), currentpatient::Get().BirthDateText());
  report->SetVariable(QStringLiteral("taj"), merkunit::FormatTaj(currentpatient::Get().CurrentPatientTaj));
  report->SetVariable(QStringLiteral("cim"), value("CIM").toString());
  report->SetVariable(QStringLiteral("anyja"), value("ANYALANYN").toString());
  report->SetVariable(QStringLiteral("be"), merkunit::DisplayDateHu(value("BEDATUM").toDate()));
  // Only a date after the zero date is a de-registration.
  const QDate out = value("KIDATUM").toDate();
  report->SetVariable(QStringLiteral("ki"), out.isValid() && out > merkunit::kZeroDate ? merkunit::FormatDateHu(out)
                                                                                       : QString());
  report->SetVariable(QStringLiteral("allergia"), value("ALLERGIA").toString());

  report->SetDataset(QStringLiteral("anamn"), Rows(adat, QStringLiteral("SELECT * FROM anamn WHERE betegID=?"), patientId));
  report->SetDataset(QStringLiteral("anamnf"),
                     Rows(adat, QStringLiteral("SELECT * FROM anamnf WHERE betegID=?"), patientId));
  report->SetDataset(QStringLiteral("oltasok"),
                     Rows(adat,
                          QStringLiteral("SELECT oltasok.datum, oltasok.oltoanyag, oltasok.gyariszam, "
                                         "oltaskorok.megnevezes FROM oltasok LEFT JOIN (Torzsek.oltaskorok) "
                                         "ON (oltasok.eletkorkod=oltaskorok.eletkorkod) WHERE oltasok.betegID=? "
                                         "ORDER BY oltasok.datum, oltasok.id"),
                          patientId));

  // The latest master card is the one printed; its chronic codes are named in the header.
  QSqlQuery cards = Exec(adat, QStringLiteral("SELECT * FROM torzskarton WHERE betegID=? ORDER BY DATUM, id"),
                         {patientId});
  QSqlRecord last;
  while (cards.next()) last = cards.record();
  // Without a card the report still gets a default-constructed dataset under torzskarton.
  auto lastCard = std::make_shared<TableDataset>();
  if (!last.isEmpty()) {
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < last.count(); ++i) {
      columns << last.fieldName(i);
      values << last.value(i);
    }
    lastCard = std::make_shared<TableDataset>(columns);
    lastCard->AddRow(values);
  }
  report->SetDataset(QStringLiteral("torzskarton"), lastCard);
  // Chronic codes sit in CHR_BNO1 to CHR_BNO5; an empty or absent code leaves its chrdgtext
  // variable empty instead of being looked up.
  for (int n = 1; n <= 5; ++n) {
    const QString code = last.isEmpty() ? QString() : last.value(QStringLiteral("CHR_BNO%1").arg(n)).toString();
    report->SetVariable(QStringLiteral("chrdgtext%1").arg(n), code.isEmpty() ? QString() : merkunit::LookupBno(code, false));
  }
  return report->Prepare();
}

}  // namespace mastercardprint

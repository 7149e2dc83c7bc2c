/*
 * Reads and writes the gondozas table for the care dialogs. Every read passes through Rows, which
 * turns the named date columns into display text, names a missing BNO name "-" and appends a
 * computed group-name column, so each listed record carries "gondcsoport". Writes of the
 * disease-onset text Miota are checked against a ReadCopy of the text the dialog showed.
 * EndProgramme and SaveMiota each run inside a transaction, so the check and the write are
 * committed together. While a start or an end runs, a FieldCaptions object holds the on-screen
 * name of Miota for its messages.
 */
#include "sickpay/care/carestore.h"

#include <QSqlField>
#include <QSqlQuery>
#include <memory>

#include "core/routines/dates.h"
#include "platform/report/report.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "sickpay/care/caregroups.h"

namespace carestore {
namespace {

using platform::sql::Exec;

// The rows as the lists show them: dates as the program writes them, the group's name from the
// one table of groups (the client library truncates a bound CASE text in a select list), and a
// code the master data lacks named "-".
QVector<QSqlRecord> Rows(QSqlQuery& q, const QStringList& dateFields, caregroups::ListKind list) {
  QVector<QSqlRecord> rows;
  while (q.next()) {
    QSqlRecord r = q.record();
    // The date fields are overwritten with display text, so readers of these records get text, not
    // dates.
    for (const QString& f : dateFields) r.setValue(f, merkunit::DisplayDateHu(r.value(f).toDate()));
    const int bnonev = r.indexOf(QStringLiteral("bnonev"));
    // Only a null name is replaced; a query without the bnonev column gives -1 here and is left
    // unchanged.
    if (bnonev >= 0 && r.isNull(bnonev)) r.setValue(bnonev, QStringLiteral("-"));
    QSqlField group(QStringLiteral("gondcsoport"), QMetaType(QMetaType::QString));
    group.setValue(caregroups::GroupName(r.value(QStringLiteral("GONDKOD")).toString(), list));
    // The group name is appended as a new field after the query's own columns.
    r.append(group);
    rows << r;
  }
  return rows;
}

}  // namespace

QVector<QSqlRecord> OpenProgrammes(const QSqlDatabase& adat, int patientId) {
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT gondozas.*, Torzsek.BNO.Nev AS bnonev "
                                    "FROM gondozas LEFT JOIN Torzsek.BNO ON (gondozas.bno=Torzsek.BNO.BnoID) "
                                    "WHERE gondozas.betegID=? AND gondozas.vege IS NULL "
                                    "ORDER BY gondozas.KEZDETE, gondozas.id"),
                     {patientId});
  // Only KEZDETE is a date here, since this query selects no patient columns.
  return Rows(q, {QStringLiteral("KEZDETE")}, caregroups::ListKind::Patient);
}

namespace {

// The field the user types into, as the dialog shows it: a refused text and a conflict name it so.
const QString& MiotaCaption() {
  static const QString caption = QStringLiteral("Betegség kezdete");
  return caption;
}

QList<std::pair<QString, QString>> Captions() { return {{QStringLiteral("Miota"), MiotaCaption()}}; }

}  // namespace

qint64 StartProgramme(const QSqlDatabase& adat, const NewProgramme& p) {
  using platform::sql::NullIfEmpty;
  const platform::sql::FieldCaptions named(Captions());
  platform::sql::RowWriter w(adat, QStringLiteral("gondozas"));
  // NullIfEmpty stores an empty optional text as NULL; the BNO code, group code, start reason and
  // start date are stored as given.
  w.Set(QStringLiteral("betegID"), p.betegID)
      .Set(QStringLiteral("TAJ"), NullIfEmpty(p.taj))
      .Set(QStringLiteral("ORVKOD"), NullIfEmpty(p.orvkod))
      .Set(QStringLiteral("Miota"), NullIfEmpty(p.miota))
      .Set(QStringLiteral("KEZDETE"), p.kezdete)
      .Set(QStringLiteral("NAPLOSZAM"), NullIfEmpty(p.naploszam))
      .Set(QStringLiteral("BNO"), p.bno)
      .Set(QStringLiteral("GONDKOD"), p.gondkod)
      .Set(QStringLiteral("KEZD_OKA"), p.kezdOka);
  // Insert returns the new row's key, which is passed back to the caller.
  return w.Insert();
}

namespace {

// The disease-onset text as the dialog showed it: another workstation's text is not written over.
platform::sql::ReadCopy MiotaCopy(int id, const QString& shown) {
  // Keep records the text the dialog showed, so that a later check or update can refuse when the
  // stored Miota differs, naming the field by its caption.
  return platform::sql::ReadCopy(QStringLiteral("gondozas"), {{QStringLiteral("id"), id}})
      .Keep(QStringLiteral("Miota"), shown, MiotaCaption());
}

}  // namespace

bool EndProgramme(const QSqlDatabase& adat, int id, const Ending& e) {
  const platform::sql::FieldCaptions named(Captions());
  platform::sql::Transaction tx(adat);
  // The check runs inside the transaction and before the update, so an onset text changed
  // elsewhere stops the ending before anything is written; when the text was not changed, no check
  // is made.
  if (e.miota) platform::sql::VerifyUnchanged(adat, MiotaCopy(id, e.shownMiota));
  QString sql = QStringLiteral("UPDATE gondozas SET VEGE=?, VEGOKA=?, VEGENAPLO=?");
  QVariantList values{e.vege, e.vegoka, platform::sql::NullIfEmpty(e.vegenaplo)};
  if (e.miota) {
    sql += QStringLiteral(", Miota=?");
    values << platform::sql::NullIfEmpty(*e.miota);
  }
  // VEGE IS NULL keeps an already ended programme as it was: the update then matches no row and
  // ended is false.
  sql += QStringLiteral(" WHERE id=? AND VEGE IS NULL");
  values << id;
  const bool ended = platform::sql::Run(adat, sql, values) == 1;
  // The commit also runs when no row matched, since nothing was changed.
  tx.Commit();
  return ended;
}

void SaveMiota(const QSqlDatabase& adat, int id, const QString& miota, const QString& shown) {
  platform::sql::Transaction tx(adat);
  // Updating through the ReadCopy writes only while the row still holds the shown text.
  platform::sql::RowWriter(adat, QStringLiteral("gondozas"))
      .Set(QStringLiteral("Miota"), platform::sql::NullIfEmpty(miota))
      .Update(MiotaCopy(id, shown));
  tx.Commit();
}

QString StoredMiota(const QSqlDatabase& adat, int id) {
  return platform::sql::Scalar(adat, QStringLiteral("SELECT Miota FROM gondozas WHERE id=?"), {id}).toString();
}

QVector<QSqlRecord> EveryoneUnderCare(const QSqlDatabase& adat, const ListFilter& filter) {
  QVariantList values;
  QString sql = QStringLiteral("SELECT gondozas.*, beteg.nev, beteg.szuldatum FROM gondozas "
                               "LEFT JOIN beteg ON (gondozas.betegID=beteg.betegID) WHERE gondozas.vege IS NULL");
  // A BNO prefix takes the place of the group item, so the two filters are never applied together.
  if (filter.bnoPrefix) {
    sql += QStringLiteral(" AND gondozas.BNO LIKE ?");
    // The prefix is escaped so that a typed % or _ matches literally, and the appended % makes it
    // a prefix match; an empty prefix matches every programme that has a BNO code.
    values << platform::sql::EscapeLike(*filter.bnoPrefix) + u'%';
  } else if (const auto condition = caregroups::FilterOf(filter.groupItem)) {
    sql += condition->sql;
    values << condition->value;
  }
  // Sorting by id after the name keeps the order stable among one patient's programmes.
  sql += QStringLiteral(" ORDER BY beteg.nev, gondozas.id");
  QSqlQuery q = Exec(adat, sql, values);
  return Rows(q, {QStringLiteral("szuldatum"), QStringLiteral("KEZDETE")}, caregroups::ListKind::Everyone);
}

platform::report::PreparedReport PrepareGondReport(const QVector<QSqlRecord>& rows, const QDate& today) {
  auto report = platform::report::Report::Load(QStringLiteral(":/sickpay/care/layouts/frxGondReport.xml"));
  // These names must match the layout's dataset fields.
  const QStringList fields{QStringLiteral("nev"), QStringLiteral("szuldatum"), QStringLiteral("KEZDETE"),
                           QStringLiteral("BNO"), QStringLiteral("gondcsoport")};
  auto data = std::make_shared<platform::report::TableDataset>(fields);
  for (const QSqlRecord& r : rows) {
    QVariantList values;
    // Every value goes in as text, so the dates print as Rows formatted them and a missing field
    // prints empty.
    for (const QString& f : fields) values << r.value(f).toString();
    data->AddRow(values);
  }
  report->SetDataset(QStringLiteral("gondozottak"), data);
  report->SetVariable(QStringLiteral("datum"), merkunit::FormatDateHu(today));
  return report->Prepare();
}

}  // namespace carestore

#include "reports/statistics/consultationstats.h"

#include <QSqlField>
#include <memory>

#include "core/merkunit.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "patients/lists/patientlist.h"
#include "patients/visit/visitdiagnoses.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace consultationstats {

namespace {

struct ExtraField {
  const char* select;  // added to the detailed list's columns
  const char* column;  // the result column it makes
};

// In the order of the Extra enum (None has no column).
const ExtraField kExtraFields[] = {
    {"", ""},
    {", beteg.TAJ AS `TAJ`", "TAJ"},
    {", concat(beteg.irszam, ' ', beteg.CIM) AS `Lakcím`", "Lakcím"},
    {", concat(beteg.tel, '  ', beteg.tel2) AS `Tel`", "Tel"},
    {", beteg.ANYALANYN AS `Anyja neve`", "Anyja neve"},
    {", beteg.KOZOSSEG AS `Közösség`", "Közösség"},
};

// A typed code matched as a prefix: its own "%", "_" and "\" are not wildcards.
QString LikePrefix(const QString& code) {
  QString escaped;
  for (const QChar ch : code) {
    if (ch == u'\\' || ch == u'%' || ch == u'_') escaped += u'\\';
    escaped += ch;
  }
  return escaped + u'%';
}

const char* LayoutOf(Mode mode) {
  switch (mode) {
    case Mode::PerDiagnosis: return ":/reports/statistics/layouts/frxStatBno.xml";
    case Mode::PerPatient: return ":/reports/statistics/layouts/frxStatBeteg.xml";
    case Mode::Detailed: break;
  }
  return ":/reports/statistics/layouts/frxStat.xml";
}

}  // namespace

Statement Build(const Criteria& c) {
  Statement s;
  QString& sql = s.sql;
  // STRAIGHT_JOIN: the tables are joined in the order written, the period's visits first by their
  // day key, then their diagnoses and patients. Left to itself the server starts from the
  // patients and reads every visit of every one.
  switch (c.mode) {
    case Mode::Detailed: {
      const ExtraField& extra = kExtraFields[static_cast<int>(c.extra)];
      sql = QStringLiteral("SELECT STRAIGHT_JOIN substr(beteg.nev,1,25) AS `Név`, "
                           "beteg.szuldatum AS `Szül.dátum`, rendel.rdatum AS `Dátum`, bno_has_rendel.bno AS `BNO`") +
            QString::fromUtf8(extra.select) + QStringLiteral(" FROM rendel");
      s.extraColumn = QString::fromUtf8(extra.column);
      break;
    }
    case Mode::PerDiagnosis:
      sql = QStringLiteral("SELECT STRAIGHT_JOIN bno_has_rendel.bno AS `BNO`, "
                           "substr(Torzsek.BNO.Nev,1,80) AS `Megnevezés`, count(*) AS `Esetszám` FROM rendel");
      break;
    case Mode::PerPatient:
      sql = QStringLiteral("SELECT STRAIGHT_JOIN substr(beteg.nev,1,25) AS `Név`, "
                           "beteg.szuldatum AS `Szül.dátum`, count(*) AS `Esetszám` FROM rendel");
      break;
  }
  // A visit gives one row per diagnosis, and one with an empty code when it has none.
  sql += QStringLiteral(" LEFT JOIN bno_has_rendel ON (bno_has_rendel.rendelid=rendel.id)"
                        " INNER JOIN beteg ON (beteg.betegID=rendel.betegid)");
  if (c.mode == Mode::PerDiagnosis)
    sql += QStringLiteral(" INNER JOIN Torzsek.BNO ON (bno_has_rendel.bno=Torzsek.BNO.BnoID)");

  auto condition = [&s](const char* text, const QVariant& value) {
    s.sql += QString::fromLatin1(text);
    s.values << value;
  };
  condition(" WHERE rendel.rdatum>=?", c.from);
  condition(" AND rendel.rdatum<=?", c.to);
  const QString bno1 = c.bno1.trimmed();
  const QString bno2 = c.bno2.trimmed();
  // Codes compare as texts: an upper bound of three characters ends at that code itself.
  if (!bno1.isEmpty() && bno2.isEmpty()) {
    condition(" AND bno_has_rendel.bno LIKE ?", LikePrefix(bno1));
  } else if (!bno1.isEmpty()) {
    condition(" AND bno_has_rendel.bno>=?", bno1);
    condition(" AND bno_has_rendel.bno<=?", bno2);
  }
  if (!c.inPractice) condition(" AND rendel.ell_form<>?", QStringLiteral("1"));
  if (!c.ambulant) condition(" AND rendel.ell_form<>?", QStringLiteral("2"));
  // The place as the visit sheet stores it.
  if (c.place > 0 && c.place <= visitdiagnoses::kPlaceCodes.size())
    condition(" AND rendel.ell_hely=?", QString(visitdiagnoses::kPlaceCodes.at(c.place - 1)));
  if (c.bornFrom.isValid()) condition(" AND beteg.SZULDATUM>=?", c.bornFrom);
  if (c.bornTo.isValid()) condition(" AND beteg.SZULDATUM<=?", c.bornTo);
  if (c.sex > 0) condition(" AND beteg.NEM=?", QString::number(c.sex));
  if (const QString postcode = c.postcode.trimmed(); !postcode.isEmpty()) condition(" AND beteg.irszam=?", postcode);

  switch (c.mode) {
    case Mode::Detailed:
      sql += QStringLiteral(" ORDER BY beteg.nev, rendel.rdatum, bno_has_rendel.bno");
      break;
    case Mode::PerDiagnosis:
      sql += QStringLiteral(" GROUP BY bno_has_rendel.bno ORDER BY `Esetszám` DESC, bno_has_rendel.bno");
      break;
    case Mode::PerPatient:
      // Per patient, not per name: two patients of one name are two lines.
      sql += QStringLiteral(" GROUP BY beteg.betegID ORDER BY beteg.nev, beteg.szuldatum, beteg.betegID");
      break;
  }
  return s;
}

QVector<QSqlRecord> Run(const QSqlDatabase& db, const Statement& statement) {
  QSqlQuery q = platform::sql::Exec(db, statement.sql, statement.values);
  QVector<QSqlRecord> rows;
  while (q.next()) {
    QSqlRecord row = q.record();
    for (int i = 0; i < row.count(); ++i) {
      const QVariant value = row.value(i);
      if (value.typeId() == QMetaType::QDate) {
        QSqlField field(row.fieldName(i), QMetaType(QMetaType::QString));
        field.setValue(merkunit::DisplayDateHu(value.toDate()));
        row.replace(i, field);
      }
    }
    rows << row;
  }
  return rows;
}

QStringList PlaceItems() { return QStringList{QStringLiteral("- mindegy -")} + visitdiagnoses::kPlaces; }

QStringList SexItems(const QString& editionCode) { return patientlist::SexItems(editionCode); }

QStringList ExtraItems(const QString& editionCode) {
  QStringList items{QStringLiteral("- nincs -"), QStringLiteral("TAJ"), QStringLiteral("lakcím"),
                    QStringLiteral("telefon"), QStringLiteral("anyja neve")};
  if (editionCode == QStringLiteral("GY")) items << QStringLiteral("gyermekközösség");
  return items;
}

QString ResultCaption(int rows) {
  return QString::fromUtf8(kTitle) + QStringLiteral("   (listázva: ") + QString::number(rows) + u')';
}

platform::report::PreparedReport Prepare(const Listing& listing) {
  auto report = platform::report::Report::Load(QString::fromLatin1(LayoutOf(listing.mode)));
  QStringList columns;
  if (!listing.rows.isEmpty())
    for (int i = 0; i < listing.rows.first().count(); ++i) columns << listing.rows.first().fieldName(i);
  auto data = std::make_shared<platform::report::TableDataset>(columns);
  for (const QSqlRecord& row : listing.rows) {
    QVariantList values;
    for (int i = 0; i < row.count(); ++i) values << row.value(i);
    data->AddRow(values);
  }
  report->SetDataset(QStringLiteral("frxStatDataset"), data);
  report->SetVariable(QStringLiteral("cím"), QString::fromUtf8(kTitle));
  report->SetVariable(QStringLiteral("időszak"),
                      merkunit::FormatDateHu(listing.from) + QStringLiteral(" - ") + merkunit::FormatDateHu(listing.to));
  if (listing.mode == Mode::Detailed) {
    platform::report::Object& field = report->GetObject(QStringLiteral("pmezo"));
    platform::report::Object& heading = report->GetObject(QStringLiteral("pmezocaption"));
    // Without an extra field the column stays empty, heading and all.
    const bool extra = !listing.extraColumn.isEmpty();
    field.visible = extra;
    heading.visible = extra;
    field.SetText(u'[' + listing.extraColumn + u']');
    heading.SetText(listing.extraHeading);
  }
  return report->Prepare();
}

bool Print(const Listing& listing) {
  return platform::report::Print(Prepare(listing), printplace::PrintOptionsFor(printplace::Printout::List));
}

}  // namespace consultationstats

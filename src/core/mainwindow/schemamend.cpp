#include "core/mainwindow/schemamend.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <span>

#include "core/routines/lookups.h"
#include "platform/sql/sql.h"
#include "platform/sqldump/splitter.h"

namespace schemamend {
namespace {

using platform::sql::Exec;
using platform::sql::Scalar;

// Whether the index exists and is unique. Names are fixed in code.
bool UniqueIndex(const QSqlDatabase& adat, const QString& table, const QString& index) {
  const QVariant nonUnique = Scalar(adat,
                                    QStringLiteral("SELECT MIN(NON_UNIQUE) FROM information_schema.STATISTICS "
                                                   "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME=? AND INDEX_NAME=?"),
                                    {table, index});
  return !nonUnique.isNull() && nonUnique.toInt() == 0;
}

bool IndexExists(const QSqlDatabase& adat, const QString& table, const QString& index) {
  return Scalar(adat,
                QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS "
                               "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME=? AND INDEX_NAME=?"),
                {table, index})
             .toInt() > 0;
}

// Replaces the plain index by a unique one of the same name and columns.
void MakeUnique(const QSqlDatabase& adat, const QString& table, const QString& index, const QString& columns) {
  const QString drop = IndexExists(adat, table, index) ? QStringLiteral("DROP INDEX %1, ").arg(index) : QString();
  Exec(adat, QStringLiteral("ALTER TABLE %1 %2ADD UNIQUE KEY %3 (%4)").arg(table, drop, index, columns));
}

struct Step {
  bool (*needed)(const QSqlDatabase&);
  // Returns what was left undone (empty: done).
  QString (*run)(const QSqlDatabase&);
};

bool MemoNeeded(const QSqlDatabase& adat) {
  return !merkunit::ColumnExists(QStringLiteral("beteg"), QStringLiteral("memo"), adat);
}
QString AddMemo(const QSqlDatabase& adat) {
  Exec(adat, QStringLiteral("ALTER TABLE beteg ADD COLUMN memo TEXT NULL AFTER Megjegyzes"));
  return {};
}

bool PairsNeeded(const QSqlDatabase& adat) {
  return !UniqueIndex(adat, QStringLiteral("bno_ttt"), QStringLiteral("bno_ttt_pair"));
}
QString MergePairs(const QSqlDatabase& adat) {
  {
    platform::sql::Transaction tx(adat);
    // The pairs the unique key would refuse, each with its oldest row and its total.
    const QString groups = QStringLiteral(
        "(SELECT MIN(id) AS keep, ttt, bno, SUM(gyakorisag) AS total FROM bno_ttt "
        "GROUP BY ttt, bno HAVING COUNT(*) > 1)");
    Exec(adat, QStringLiteral("UPDATE bno_ttt k JOIN %1 g ON k.id=g.keep SET k.gyakorisag=g.total").arg(groups));
    Exec(adat, QStringLiteral("DELETE b FROM bno_ttt b JOIN %1 g ON b.ttt<=>g.ttt AND b.bno<=>g.bno AND b.id<>g.keep")
                   .arg(groups));
    tx.Commit();
  }
  MakeUnique(adat, QStringLiteral("bno_ttt"), QStringLiteral("bno_ttt_pair"), QStringLiteral("ttt, bno"));
  return {};
}

bool SerialsNeeded(const QSqlDatabase& adat) {
  return !UniqueIndex(adat, QStringLiteral("kabszer"), QStringLiteral("kabszer_ev"));
}
QString UniqueSerials(const QSqlDatabase& adat) {
  QSqlQuery shared = Exec(adat, QStringLiteral("SELECT EV, SORSZAM FROM kabszer WHERE SORSZAM IS NOT NULL "
                                               "GROUP BY EV, SORSZAM HAVING COUNT(*) > 1 ORDER BY EV, SORSZAM"));
  QStringList serials;
  while (shared.next()) serials << shared.value(0).toString() + u'/' + shared.value(1).toString();
  if (!serials.isEmpty())
    return QStringLiteral("Az ellenőrzött szerek értesítőinél több értesítő kapta ugyanazt a sorszámot (év/sorszám: "
                          "%1). Ezeket nem számozzuk át, az új értesítők sorszáma így is egyedi lesz.")
        .arg(serials.join(QStringLiteral(", ")));
  MakeUnique(adat, QStringLiteral("kabszer"), QStringLiteral("kabszer_ev"), QStringLiteral("EV, SORSZAM"));
  return {};
}

// The sick-pay case columns an older tappenz lacks, in the order db/practice/30-visits.sql has them.
struct Column {
  const char* name;
  const char* definition;
};
const Column kSickPayColumns[] = {
    {"Ev", "INT NULL AFTER betegID"},
    {"ENAPLOSZAM", "INT NULL DEFAULT 0 AFTER tnaploszam"},
    {"TORVOS", "VARCHAR(20) NULL AFTER rdatum"},
    {"TNEV", "VARCHAR(30) NULL AFTER FLAG"},
    {"TKIO", "CHAR(1) NULL AFTER TNEV"},
    {"GYEREKTAJ", "CHAR(9) NULL AFTER TDG"},
    {"BETEGNEME", "CHAR(1) NULL AFTER GYEREKTAJ"},
    {"TPTAJ", "VARCHAR(20) NULL AFTER BETEGNEME"},
    {"BETEGKORA", "CHAR(2) NULL AFTER tpjellege"},
    {"TNAPOK", "INT NULL AFTER TKIDATUM"},
    {"KIIRMODJA", "CHAR(1) NULL AFTER TNAPOK"},
    {"F_JELENTVE", "TINYINT(1) NOT NULL DEFAULT 0 AFTER KIIRMODJA"},
    {"M_JELENTVE", "TINYINT(1) NOT NULL DEFAULT 0 AFTER F_JELENTVE"},
};

// The "ADD COLUMN" clauses of the columns the table lacks.
QStringList MissingColumns(const QSqlDatabase& adat, const QString& table, std::span<const Column> columns) {
  QStringList changes;
  for (const Column& c : columns)
    if (!merkunit::ColumnExists(table, QString::fromLatin1(c.name), adat))
      changes << QStringLiteral("ADD COLUMN %1 %2").arg(QString::fromLatin1(c.name), QString::fromLatin1(c.definition));
  return changes;
}

// FLAG tells "t" from "T": its collation compares byte by byte.
bool FlagBinary(const QSqlDatabase& adat) {
  return Scalar(adat,
                QStringLiteral("SELECT COLLATION_NAME FROM information_schema.COLUMNS "
                               "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='tappenz' AND COLUMN_NAME='FLAG'"))
             .toString() == QLatin1String("latin2_bin");
}

bool SickPayNeeded(const QSqlDatabase& adat) {
  if (!MissingColumns(adat, QStringLiteral("tappenz"), kSickPayColumns).isEmpty()) return true;
  return !FlagBinary(adat) || !IndexExists(adat, QStringLiteral("tappenz"), QStringLiteral("tappenz_naplo"));
}
QString AddSickPayColumns(const QSqlDatabase& adat) {
  QStringList changes = MissingColumns(adat, QStringLiteral("tappenz"), kSickPayColumns);
  if (!FlagBinary(adat)) changes << QStringLiteral("MODIFY FLAG CHAR(1) CHARACTER SET latin2 COLLATE latin2_bin NULL");
  if (!IndexExists(adat, QStringLiteral("tappenz"), QStringLiteral("tappenz_naplo")))
    changes << QStringLiteral("ADD KEY tappenz_naplo (Ev, tnaploszam)");
  Exec(adat, QStringLiteral("ALTER TABLE tappenz ") + changes.join(QStringLiteral(", ")));
  return {};
}

// The coded columns of a referral, lab request and certificate, in the order the table has them.
const Column kReferralColumns[] = {
    {"TOV_OK", "VARCHAR(1) NULL"}, {"TOV_IR", "VARCHAR(9) NULL"}, {"TOV_ESZK", "VARCHAR(1) NULL"},
    {"TOV_BNO", "VARCHAR(10) NULL"}, {"KT_UT", "VARCHAR(11) NULL"}, {"SZOVEG", "TEXT NULL"},
    {"surgosseg", "INT NULL"},
};

bool ReferralColumnsNeeded(const QSqlDatabase& adat) {
  return !MissingColumns(adat, QStringLiteral("beutalo"), kReferralColumns).isEmpty();
}
QString AddReferralColumns(const QSqlDatabase& adat) {
  Exec(adat, QStringLiteral("ALTER TABLE beutalo ") +
                 MissingColumns(adat, QStringLiteral("beutalo"), kReferralColumns).join(QStringLiteral(", ")));
  return {};
}

bool TableMissing(const QSqlDatabase& adat, const QString& table) {
  return Scalar(adat, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                     "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME=?"),
                {table})
             .toInt() == 0;
}

bool TemplatesNeeded(const QSqlDatabase& adat) { return TableMissing(adat, QStringLiteral("beutsabl")); }
QString AddTemplates(const QSqlDatabase& adat) {
  Exec(adat, QStringLiteral("CREATE TABLE IF NOT EXISTS beutsabl (id INT NOT NULL AUTO_INCREMENT, tipus INT NULL, "
                            "SABLONNEV VARCHAR(80) NULL, CEL VARCHAR(255) NULL, SZOVEG TEXT NULL, PRIMARY KEY (id), "
                            "KEY beutsabl_tipus (tipus, SABLONNEV))"));
  return {};
}

// The institution picker's favourites (one row per code), beside the referral tables.
bool InstitutionFavouritesNeeded(const QSqlDatabase& adat) { return TableMissing(adat, QStringLiteral("intkedvenc")); }
QString AddInstitutionFavourites(const QSqlDatabase& adat) {
  Exec(adat, QStringLiteral("CREATE TABLE IF NOT EXISTS intkedvenc (szkod VARCHAR(9) NOT NULL, "
                            "gyakorisag INT NOT NULL DEFAULT 0, PRIMARY KEY (szkod))"));
  return {};
}

// The care-programme columns an older gondozas lacks (it had only betegID, bno and vege), in
// table order.
const Column kCareColumns[] = {
    {"TAJ", "VARCHAR(25) NULL AFTER betegID"},     {"ORVKOD", "VARCHAR(10) NULL AFTER TAJ"},
    {"Miota", "VARCHAR(40) NULL AFTER ORVKOD"},    {"KEZDETE", "DATE NULL AFTER Miota"},
    {"NAPLOSZAM", "VARCHAR(10) NULL AFTER KEZDETE"}, {"GONDKOD", "VARCHAR(3) NULL AFTER bno"},
    {"KEZD_OKA", "CHAR(1) NULL AFTER GONDKOD"},    {"VEGOKA", "CHAR(1) NULL AFTER vege"},
    {"VEGENAPLO", "VARCHAR(10) NULL AFTER VEGOKA"},
};
bool CareColumnsNeeded(const QSqlDatabase& adat) {
  return !MissingColumns(adat, QStringLiteral("gondozas"), kCareColumns).isEmpty();
}
QString AddCareColumns(const QSqlDatabase& adat) {
  // One statement, so the table never has only some of them.
  Exec(adat, QStringLiteral("ALTER TABLE gondozas ") +
                 MissingColumns(adat, QStringLiteral("gondozas"), kCareColumns).join(QStringLiteral(", ")));
  return {};
}

// The vaccination card's columns of oltasok (an older version kept only the dose, the batch and
// the slot) and its batch memory.
const Column kVaccinationColumns[] = {
    {"kotelezo", "TINYINT(1) NOT NULL DEFAULT 0 AFTER betegID"},
    {"oltoorvos", "VARCHAR(5) NULL"},
    {"oltasbeadasModja", "VARCHAR(10) NULL"},
    {"oltasbeadasHelye", "VARCHAR(10) NULL"},
    {"OENO", "VARCHAR(10) NULL"},
    {"Ingyenes", "TINYINT(1) NULL"},
    {"indikacioAzon", "VARCHAR(10) NULL"},
};
bool VaccinationsNeeded(const QSqlDatabase& adat) {
  for (const Column& c : kVaccinationColumns)
    if (!merkunit::ColumnExists(QStringLiteral("oltasok"), QString::fromLatin1(c.name), adat)) return true;
  return !merkunit::ColumnExists(QStringLiteral("oltas_gysz"), QStringLiteral("utolso_gysz"), adat);
}
QString AddVaccinationColumns(const QSqlDatabase& adat) {
  for (const Column& c : kVaccinationColumns)
    Exec(adat, QStringLiteral("ALTER TABLE oltasok ADD COLUMN IF NOT EXISTS %1 %2")
                   .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.definition)));
  Exec(adat, QStringLiteral("CREATE TABLE IF NOT EXISTS oltas_gysz (idOltoanyag INT NOT NULL, "
                            "utolso_gysz VARCHAR(30) NULL, PRIMARY KEY (idOltoanyag))"));
  return {};
}

// The adult screening's columns of szures (an older version kept only the patient and the day,
// which the visit sheet reads), in table order.
const Column kScreeningColumns[] = {
    {"ST21EV", "TINYINT(1) NOT NULL DEFAULT 0 AFTER datum"},
    {"RSORSZAM", "INT NULL AFTER ST21EV"},
    {"SULY", "INT NULL AFTER RSORSZAM"},
    {"MAGASSAG", "INT NULL AFTER SULY"},
    {"HASKORF", "INT NULL AFTER MAGASSAG"},
    {"RR_SYST", "INT NULL AFTER HASKORF"},
    {"RR_DIAST", "INT NULL AFTER RR_SYST"},
    {"BNO", "VARCHAR(5) NULL AFTER RR_DIAST"},
    {"STATUS", "TEXT NULL AFTER BNO"},
    {"SZURKODOK", "VARCHAR(255) NULL AFTER STATUS"},
};
bool ScreeningColumnsNeeded(const QSqlDatabase& adat) {
  return !MissingColumns(adat, QStringLiteral("szures"), kScreeningColumns).isEmpty();
}
QString AddScreeningColumns(const QSqlDatabase& adat) {
  // One statement, so the table never has only some of them.
  Exec(adat, QStringLiteral("ALTER TABLE szures ") +
                 MissingColumns(adat, QStringLiteral("szures"), kScreeningColumns).join(QStringLiteral(", ")));
  return {};
}

// Tables added to db/practice after a practice was installed: the table (as the catalogue
// names it, in lower case) and its file, compiled in. A file may hold the CREATE TABLE of
// several tables of one family; only the missing table's statement is run.
struct NewTable {
  const char* table;
  const char* file;
};
const NewTable kNewTables[] = {
    {"bolcsode", ":/db/practice/55-nursery.sql"},
    {"jogsi", ":/db/practice/55-driving-fitness.sql"},
    {"apoltak", ":/db/practice/55-nursing.sql"},
    {"apolasok", ":/db/practice/55-nursing.sql"},
    {"apjel1", ":/db/practice/55-nursing.sql"},
    {"tapprint", ":/db/practice/55-sickpay-report.sql"},
    {"lofegyver", ":/db/practice/55-firearms-disability.sql"},
    {"sulyosfogy", ":/db/practice/55-firearms-disability.sql"},
    {"oteveslap", ":/db/practice/55-five-year-sheets.sql"},
    {"orszi", ":/db/practice/55-expert-referrals.sql"},
};

// The file's CREATE TABLE of the table; empty when it has none.
QString CreateStatement(const QString& script, const QString& table) {
  const QRegularExpression create(QStringLiteral("^CREATE\\s+TABLE\\s+`?(\\w+)`?"),
                                  QRegularExpression::CaseInsensitiveOption);
  for (const QString& statement : platform::sqldump::SplitStatements(script)) {
    const QRegularExpressionMatch m = create.match(statement);
    if (m.hasMatch() && m.captured(1).compare(table, Qt::CaseInsensitive) == 0) return statement;
  }
  return {};
}

bool TablesNeeded(const QSqlDatabase& adat) {
  for (const NewTable& t : kNewTables)
    if (TableMissing(adat, QString::fromLatin1(t.table))) return true;
  return false;
}
QString AddTables(const QSqlDatabase& adat) {
  for (const NewTable& t : kNewTables) {
    if (!TableMissing(adat, QString::fromLatin1(t.table))) continue;
    QFile file(QString::fromLatin1(t.file));
    const QString statement =
        file.open(QIODevice::ReadOnly) ? CreateStatement(QString::fromUtf8(file.readAll()), QString::fromLatin1(t.table))
                                       : QString();
    if (statement.isEmpty())
      return QStringLiteral("A(z) %1 tábla nem hozható létre: a leírása hiányzik a programból.")
          .arg(QString::fromLatin1(t.table));
    Exec(adat, statement);
  }
  return {};
}

// Master tables added to db/torzsek after a practice was installed, made in the master
// database beside it with the rows of their file: the sample rows a new installation gets.
const NewTable kNewMasterTables[] = {
    {"evesjel2", ":/db/torzsek/60-annual-statistics.sql"},
    {"evesjel", ":/db/torzsek/60-annual-statistics.sql"},
};

// Only where the master database is on this server (a practice's own always is).
bool MasterTableMissing(const QSqlDatabase& adat, const QString& table) {
  return Scalar(adat,
                QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA s LEFT JOIN information_schema.TABLES t "
                               "ON t.TABLE_SCHEMA=s.SCHEMA_NAME AND t.TABLE_NAME=? "
                               "WHERE s.SCHEMA_NAME=? AND t.TABLE_NAME IS NULL"),
                {table, QStringLiteral("torzsek")})
             .toInt() > 0;
}

// The file's INSERTs into the table.
QStringList InsertStatements(const QString& script, const QString& table) {
  const QRegularExpression insert(QStringLiteral("^INSERT\\s+INTO\\s+`?(\\w+)`?"), QRegularExpression::CaseInsensitiveOption);
  QStringList inserts;
  for (const QString& statement : platform::sqldump::SplitStatements(script)) {
    const QRegularExpressionMatch m = insert.match(statement);
    if (m.hasMatch() && m.captured(1).compare(table, Qt::CaseInsensitive) == 0) inserts << statement;
  }
  return inserts;
}

// A statement of a db/torzsek file run on the practice's connection: its table named in Torzsek.
QString InMasterDatabase(QString statement) {
  static const QRegularExpression table(QStringLiteral("^((?:CREATE\\s+TABLE|INSERT\\s+INTO)\\s+)`?(\\w+)`?"),
                                        QRegularExpression::CaseInsensitiveOption);
  return statement.replace(table, QStringLiteral("\\1Torzsek.\\2"));
}

bool MasterTablesNeeded(const QSqlDatabase& adat) {
  for (const NewTable& t : kNewMasterTables)
    if (MasterTableMissing(adat, QString::fromLatin1(t.table))) return true;
  return false;
}
QString AddMasterTables(const QSqlDatabase& adat) {
  for (const NewTable& t : kNewMasterTables) {
    const QString table = QString::fromLatin1(t.table);
    if (!MasterTableMissing(adat, table)) continue;
    QFile file(QString::fromLatin1(t.file));
    const QString script = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    const QString create = CreateStatement(script, table);
    if (create.isEmpty())
      return QStringLiteral("A(z) %1 tábla nem hozható létre: a leírása hiányzik a programból.").arg(table);
    Exec(adat, InMasterDatabase(create));
    try {
      for (const QString& insert : InsertStatements(script, table)) Exec(adat, InMasterDatabase(insert));
    } catch (const platform::sql::SqlError&) {
      // A table without its rows would pass for mended: it is made whole at the next start.
      try {
        Exec(adat, QStringLiteral("DROP TABLE Torzsek.%1").arg(table));
      } catch (const platform::sql::SqlError&) {
      }
      throw;
    }
  }
  return {};
}

// The practice-wide list of one drug reads by name prefix and date; without this key it scans
// every prescription of the practice.
bool DrugNameKeyNeeded(const QSqlDatabase& adat) {
  return !IndexExists(adat, QStringLiteral("recept"), QStringLiteral("recept_gysznev"));
}
QString AddDrugNameKey(const QSqlDatabase& adat) {
  Exec(adat, QStringLiteral("ALTER TABLE recept ADD KEY recept_gysznev (gysznev, rpdatum)"));
  return {};
}

// The yearly statistics read a year's visits by day with their patients and places, and a
// year's referrals by day; without these keys they scan every visit and referral. The day key
// of the visits is widened, not doubled.
bool YearKeysNeeded(const QSqlDatabase& adat) {
  return !IndexExists(adat, QStringLiteral("rendel"), QStringLiteral("rendel_nap")) ||
         !IndexExists(adat, QStringLiteral("beutalo"), QStringLiteral("beutalo_datum"));
}
QString AddYearKeys(const QSqlDatabase& adat) {
  if (!IndexExists(adat, QStringLiteral("rendel"), QStringLiteral("rendel_nap"))) {
    const QString drop = IndexExists(adat, QStringLiteral("rendel"), QStringLiteral("rendel_rdatum"))
                             ? QStringLiteral("DROP INDEX rendel_rdatum, ")
                             : QString();
    Exec(adat, QStringLiteral("ALTER TABLE rendel %1ADD KEY rendel_nap (rdatum, betegid, ell_hely)").arg(drop));
  }
  if (!IndexExists(adat, QStringLiteral("beutalo"), QStringLiteral("beutalo_datum")))
    Exec(adat, QStringLiteral("ALTER TABLE beutalo ADD KEY beutalo_datum (datum)"));
  return {};
}

const Step kSteps[] = {
    {MemoNeeded, AddMemo},
    {SickPayNeeded, AddSickPayColumns},
    {ReferralColumnsNeeded, AddReferralColumns},
    {TemplatesNeeded, AddTemplates},
    {InstitutionFavouritesNeeded, AddInstitutionFavourites},
    {TablesNeeded, AddTables},
    {PairsNeeded, MergePairs},
    {SerialsNeeded, UniqueSerials},
    {CareColumnsNeeded, AddCareColumns},
    {VaccinationsNeeded, AddVaccinationColumns},
    {ScreeningColumnsNeeded, AddScreeningColumns},
    {DrugNameKeyNeeded, AddDrugNameKey},
    {YearKeysNeeded, AddYearKeys},
    {MasterTablesNeeded, AddMasterTables},
};

}  // namespace

bool Needed(const QSqlDatabase& adat) {
  try {
    for (const Step& s : kSteps)
      if (s.needed(adat)) return true;
  } catch (const platform::sql::SqlError&) {
    // An unreadable catalogue: the program's own reads will report the database.
  }
  return false;
}

QStringList Mend(const QSqlDatabase& adat) {
  QStringList undone;
  for (const Step& s : kSteps) {
    try {
      if (!s.needed(adat)) continue;
      const QString left = s.run(adat);
      if (!left.isEmpty()) undone << left;
    } catch (const platform::sql::SqlError& e) {
      // Tried again at the next start (a workstation of an older version may have written a
      // duplicate between the merge and the key).
      undone << e.Message();
    }
  }
  return undone;
}

}  // namespace schemamend

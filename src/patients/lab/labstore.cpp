/*
 * Matches laboratory result files to patients and stores them as findings in leletek. For the
 * second laboratory, ListAdata lists one patient's txp files and whether each is already stored,
 * and ImportAdata stores the chosen ones. For GPC, ScanGpc lists the new lel files of any known
 * patient, and ImportGpc stores them. Both imports read each file again at store time. IsStored
 * compares texts as the latin2 table would hold them, so a stored result is not written twice.
 */
#include "patients/lab/labstore.h"

#include <QDir>
#include <QSqlQuery>

#include "core/logger.h"
#include "core/routines/dates.h"
#include "patients/lab/labfiles.h"
#include "platform/sql/sql.h"

namespace labstore {

namespace {
const char* const kNoDate = "hibás vagy hiányzó dátum";
const char* const kNoHeader = "hiányzó fejléc (00 vagy 20 rekord)";
const char* const kUnknownTaj = "ismeretlen TAJ szám: ";
const char* const kReplaced =
    "a fájl a listázás óta megváltozott (más TAJ szám, dátum vagy küldő hely), lehet, hogy más beteg lelete; "
    "nyissa meg újra a listát";

QString Problem(const QString& fileName, const QString& reason) { return fileName + QStringLiteral(": ") + reason; }
QString U(const char* text) { return QString::fromUtf8(text); }
QString PathOf(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }
}  // namespace

QString LelethelyKeres(const QSqlDatabase& torzs, const QString& code) {
  const QString kod = code.trimmed();
  // An empty code skips the lookup; both an empty code and an unknown one give kOtherPlace.
  if (kod.isEmpty()) return U(kOtherPlace);
  ulogger::LogLine(ulogger::Debug, QStringLiteral("qLeletkod.sql.text: select * from adatakodok where kod='%1'")
                                       .arg(QString(kod).replace(u'\'', QStringLiteral("''"))));
  const QVariant name =
      platform::sql::Scalar(torzs, QStringLiteral("SELECT megnevezes FROM adatakodok WHERE kod = ?"), {kod});
  return name.isValid() && !name.isNull() ? name.toString() : U(kOtherPlace);
}

int PatientByTaj(const QSqlDatabase& db, const QString& taj) {
  if (taj.trimmed().isEmpty()) return 0;
  // When several patients share the TAJ, the one first by TAVOZOTT and then by lowest betegID is
  // taken. No row gives 0, as does an empty TAJ.
  return platform::sql::Scalar(db, QStringLiteral("SELECT betegID FROM beteg WHERE TAJ = ? ORDER BY TAVOZOTT, betegID LIMIT 1"),
                               {taj.trimmed()})
      .toInt();
}

bool IsStored(const QSqlDatabase& db, int patientId, const QDate& date, const QString& place, const QString& text) {
  QSqlQuery q = platform::sql::Exec(
      db, QStringLiteral("SELECT SZOVEG FROM leletek WHERE betegID = ? AND DATUM1 = ? AND HELYE = ? AND CELKOD = '1'"),
      {patientId, date, place});
  // The text is put through the same latin2 round trip that StoreLabFinding applies to SZOVEG, so
  // a stored copy compares equal.
  const QString stored = labfiles::AsStored(text);
  while (q.next())
    if (q.value(0).toString() == stored) return true;
  return false;
}

int StoreLabFinding(const QSqlDatabase& db, int patientId, const QDate& date, const QString& place, const QString& text) {
  platform::sql::RowWriter w(db, QStringLiteral("leletek"));
  w.Set(QStringLiteral("betegID"), patientId)
      .Set(QStringLiteral("DATUM1"), date)
      .Set(QStringLiteral("CELKOD"), QStringLiteral("1"))
      .Set(QStringLiteral("HELYE"), labfiles::AsStored(place))
      .Set(QStringLiteral("SZOVEG"), labfiles::AsStored(text));
  return int(w.Insert());
}

QString AdataCaption(const QString& dateText, const QString& place) {
  // The place is padded or cut so that " - " plus the place fills 30 characters, then 6 blanks
  // follow. Example: a 10-character place gives the date, " - ", the place, 17 blanks and then 6
  // more blanks.
  return dateText + (QStringLiteral(" - ") + place + QString(30, u' ')).left(30) + QString(6, u' ');
}

std::vector<AdataItem> ListAdata(const QSqlDatabase& torzs, const QSqlDatabase& db, const QString& folder,
                                 const QString& taj, int patientId, QStringList* skipped) {
  std::vector<AdataItem> items;
  if (taj.trimmed().isEmpty()) return items;
  for (const QString& name : labfiles::FilesIn(folder, QStringLiteral("txp"))) {
    QByteArray bytes;
    const QString unread = labfiles::ReadBytes(PathOf(folder, name), bytes);
    if (!unread.isEmpty()) {
      if (skipped) *skipped << Problem(name, unread);
      continue;
    }
    const labfiles::TxpFile file = labfiles::ParseTxp(bytes);
    // Files of other patients are passed over without a note; only files that cannot be read go to
    // skipped, whoever they belong to.
    if (file.header.taj != taj.trimmed()) continue;
    AdataItem item;
    item.fileName = name;
    const QString place = LelethelyKeres(torzs, file.header.code);
    item.caption = AdataCaption(file.header.dateText, place);
    item.taj = file.header.taj;
    item.dateText = file.header.dateText;
    item.place = place;
    QDate date;
    // A date that does not parse marks the item as not stored.
    item.stored = merkunit::TryParseDateHu(file.header.dateText, date) &&
                  IsStored(db, patientId, date, place, labfiles::JoinLines(file.lines));
    items.push_back(item);
  }
  return items;
}

QStringList ImportAdata(const QSqlDatabase& torzs, const QSqlDatabase& db, const QString& folder,
                        const std::vector<AdataItem>& listed, int patientId, int* stored) {
  struct Result {
    QDate date;
    QString place, text;
  };
  std::vector<Result> results;
  QStringList problems;
  for (const AdataItem& item : listed) {
    const QString& name = item.fileName;
    QByteArray bytes;
    if (const QString unread = labfiles::ReadBytes(PathOf(folder, name), bytes); !unread.isEmpty()) {
      problems << Problem(name, unread);
      continue;
    }
    const labfiles::TxpFile file = labfiles::ParseTxp(bytes);
    Result r;
    if (!merkunit::TryParseDateHu(file.header.dateText, r.date)) {
      problems << Problem(name, U(kNoDate));
      continue;
    }
    r.place = LelethelyKeres(torzs, file.header.code);
    // Checking against the values shown in the list refuses a file that changed after it was
    // listed.
    if (file.header.taj != item.taj || file.header.dateText != item.dateText || r.place != item.place) {
      problems << Problem(name, U(kReplaced));
      continue;
    }
    r.text = labfiles::JoinLines(file.lines);
    results.push_back(r);
  }
  if (stored) *stored = 0;
  // Any problem stops the whole import before the transaction starts, so either every chosen
  // result is stored or none is, and stored stays 0.
  if (!problems.isEmpty()) return problems;
  platform::sql::Transaction t(db);
  int count = 0;
  for (const Result& r : results) {
    // Results already in the table are skipped and not counted, including one written earlier in
    // this same loop.
    if (IsStored(db, patientId, r.date, r.place, r.text)) continue;
    StoreLabFinding(db, patientId, r.date, r.place, r.text);
    ++count;
  }
  t.Commit();
  if (stored) *stored = count;
  return {};
}

namespace {
// The file's result, or the reason it cannot be imported.
bool ReadGpcItem(const QSqlDatabase& db, const QString& folder, const QString& name, GpcItem& item, QString& problem) {
  QByteArray bytes;
  if (const QString unread = labfiles::ReadBytes(PathOf(folder, name), bytes); !unread.isEmpty()) {
    problem = Problem(name, unread);
    return false;
  }
  const labfiles::TGPCLelet g = labfiles::ParseGpc(bytes);
  if (!g.has00 || !g.has20) {
    problem = Problem(name, U(kNoHeader));
    return false;
  }
  if (!merkunit::TryParseDateHu(g.datumstr, item.date)) {
    problem = Problem(name, U(kNoDate));
    return false;
  }
  item.patientId = PatientByTaj(db, g.TAJ);
  if (item.patientId == 0) {
    problem = Problem(name, U(kUnknownTaj) + g.TAJ);
    return false;
  }
  item.fileName = name;
  // The caption is the date, two blanks, the patient name, and " [" followed by the file name.
  item.caption = g.datumstr + QStringLiteral("  ") + g.betegnev + QStringLiteral(" [") + name;
  item.text = labfiles::JoinLines(g.text);
  return true;
}
}  // namespace

GpcScan ScanGpc(const QSqlDatabase& db, const QString& folder) {
  GpcScan scan;
  for (const QString& name : labfiles::FilesIn(folder, QStringLiteral("lel"))) {
    GpcItem item;
    QString problem;
    if (!ReadGpcItem(db, folder, name, item, problem)) {
      scan.skipped << problem;
      continue;
    }
    // Results already in leletek for that patient, date and GPC place are left off the list
    // entirely rather than shown as stored.
    if (IsStored(db, item.patientId, item.date, U(kGpcPlace), item.text)) continue;
    scan.items.push_back(item);
  }
  return scan;
}

int ImportGpc(const QSqlDatabase& db, const QString& folder, const std::vector<GpcItem>& items) {
  std::vector<GpcItem> fresh;
  for (const GpcItem& listed : items) {
    GpcItem item;
    QString problem;
    // Each listed file is read again, and its patient and text come from this fresh read. A file
    // that no longer reads is left out without a message.
    if (ReadGpcItem(db, folder, listed.fileName, item, problem)) fresh.push_back(item);
  }
  platform::sql::Transaction t(db);
  int count = 0;
  for (const GpcItem& item : fresh) {
    // Also a second copy of the same result in this very import.
    if (IsStored(db, item.patientId, item.date, U(kGpcPlace), item.text)) continue;
    StoreLabFinding(db, item.patientId, item.date, U(kGpcPlace), item.text);
    ++count;
  }
  t.Commit();
  return count;
}

}  // namespace labstore

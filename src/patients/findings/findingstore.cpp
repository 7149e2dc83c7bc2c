/*
 * Reads and writes findings in leletek and keeps their slot documents as files in the findings
 * folder. SaveFinding inserts the row inside a transaction to get its Rekid, builds each file name
 * from that key, writes only files that do not yet exist, and stores the names in the same row
 * before committing. Any throw removes the files written so far and leaves the transaction
 * uncommitted. DeleteFinding removes the row first and then its bare-named files. UpdateFinding
 * writes list edits only while the columns still hold what was read. kScanColumns maps slot index
 * 0..5 to SCAN1..SCAN6 for reading and writing alike.
 */
#include "patients/findings/findingstore.h"

#include <algorithm>

#include <QDir>
#include <QFile>

#include "patients/findings/jpegfile.h"
#include "platform/filenames.h"
#include "platform/privatefile.h"
#include "platform/privatefolder.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"

namespace findingstore {

using platform::sql::Exec;
using platform::sql::NullIfEmpty;

namespace {
// Index i holds slot i+1. The list's length has to stay equal to findingrules::kSlots, because
// RowFrom and SaveFinding index it up to that count.
const QStringList kScanColumns = {QStringLiteral("SCAN1"), QStringLiteral("SCAN2"), QStringLiteral("SCAN3"),
                                  QStringLiteral("SCAN4"), QStringLiteral("SCAN5"), QStringLiteral("SCAN6")};

// Writes a new file, private to the program's user; an existing one is refused, never replaced.
void WriteNewFile(const QString& path, const QByteArray& bytes) {
  if (QFile::exists(path)) throw FileError(QString::fromUtf8(kFileExists) + QDir::toNativeSeparators(path));
  platform::files::PrivateFile file(path);
  // When the open, write or commit fails, existence is checked again, so a file that appeared in
  // between is reported as existing rather than unwritten.
  if (!file.Open() || !file.Write(bytes) || !file.CommitNew()) {
    const bool existed = QFile::exists(path);
    throw FileError(QString::fromUtf8(existed ? kFileExists : kFileNotWritten) + QDir::toNativeSeparators(path));
  }
}

QByteArray ReadSource(const QString& path) {
  QFile file(path);
  // A source that cannot be opened throws. An empty file that can be read returns empty bytes, and
  // SaveFinding then refuses them.
  if (!file.open(QIODevice::ReadOnly)) throw FileError(QString::fromUtf8(kSourceNotRead) + QDir::toNativeSeparators(path));
  return file.readAll();
}

// The bytes a slot stores.
QByteArray SlotBytes(const SlotDocument& d) {
  // Precedence is the PDF path first, then imported JPEG bytes stored unchanged, then the image
  // encoded at kJpegQuality (50).
  if (!d.pdfPath.isEmpty()) return ReadSource(d.pdfPath);
  if (!d.jpegBytes.isEmpty()) return d.jpegBytes;
  return jpegfile::Encode(d.image, findingrules::kJpegQuality);
}

FindingRow RowFrom(const QSqlQuery& q) {
  FindingRow r;
  r.rekid = q.value(QStringLiteral("Rekid")).toInt();
  r.betegId = q.value(QStringLiteral("betegID")).toInt();
  r.datum1 = q.value(QStringLiteral("DATUM1")).toDate();
  r.datum2 = q.value(QStringLiteral("DATUM2")).toDate();
  r.celkod = q.value(QStringLiteral("CELKOD")).toString();
  r.helye = q.value(QStringLiteral("HELYE")).toString();
  r.osztaly = q.value(QStringLiteral("OSZTALY")).toString();
  r.szoveg = q.value(QStringLiteral("SZOVEG")).toString();
  // A NULL SCANn column reads as an empty string, the same as an unused slot.
  for (int i = 0; i < findingrules::kSlots; ++i) r.scans[std::size_t(i)] = q.value(kScanColumns[i]).toString();
  return r;
}
}  // namespace

std::vector<FindingRow> ReadFindings(const QSqlDatabase& db, int patientId) {
  // Rekid breaks ties among findings of the same date, so the order stays the same between reads.
  QSqlQuery q = Exec(db, QStringLiteral("SELECT * FROM leletek WHERE betegID = ? ORDER BY DATUM1, Rekid"), {patientId});
  std::vector<FindingRow> rows;
  while (q.next()) rows.push_back(RowFrom(q));
  return rows;
}

QStringList ReadHospitals(const QSqlDatabase& db) {
  QSqlQuery q = Exec(db, QStringLiteral("SELECT korhaznev FROM korhaz ORDER BY korhaznev"));
  QStringList names;
  while (q.next()) names << q.value(0).toString();
  return names;
}

bool AddHospitalIfNew(const QSqlDatabase& db, const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return false;
  // The trimmed name is compared with "=". A blank name was refused above, before any query ran.
  if (platform::sql::Scalar(db, QStringLiteral("SELECT COUNT(*) FROM korhaz WHERE korhaznev = ?"), {trimmed}).toInt() > 0)
    return false;
  Exec(db, QStringLiteral("INSERT INTO korhaz (korhaznev) VALUES (?)"), {trimmed});
  return true;
}

FindingRow SaveFinding(const QSqlDatabase& db, const QString& folder, const QString& journalVolume, int patientId,
                       const findingrules::NewFinding& finding, const SlotDocuments& documents) {
  using namespace findingrules;
  // The transaction spans the insert, the file writes and the name update. If Commit is never
  // reached, the inserted row is not kept.
  platform::sql::Transaction transaction(db);
  FindingRow row;
  row.betegId = patientId;
  row.datum1 = finding.admission;
  row.celkod = Celkod(finding.kind);
  row.helye = Helye(finding);
  row.osztaly = Osztaly(finding);
  row.szoveg = finding.text;
  // DATUM2 stays invalid for a specialist finding and is written as NULL below.
  if (finding.kind == FindingKind::Hospital) row.datum2 = finding.discharge;
  platform::sql::RowWriter insert(db, QStringLiteral("leletek"));
  insert.Set(QStringLiteral("betegID"), patientId)
      .Set(QStringLiteral("DATUM1"), row.datum1)
      .Set(QStringLiteral("DATUM2"), row.datum2.isValid() ? QVariant(row.datum2) : QVariant())
      .Set(QStringLiteral("CELKOD"), row.celkod)
      .Set(QStringLiteral("HELYE"), NullIfEmpty(row.helye))
      .Set(QStringLiteral("OSZTALY"), NullIfEmpty(row.osztaly))
      .Set(QStringLiteral("SZOVEG"), row.szoveg);
  // The key the database assigns names the files below, so two workstations saving at the same
  // time get different names.
  row.rekid = static_cast<int>(insert.Insert());

  QStringList written;
  try {
    // The folder is created only when some slot holds a document, so a finding with text only
    // touches no files.
    const bool anyDocument =
        std::any_of(documents.begin(), documents.end(), [](const SlotDocument& d) { return !d.IsEmpty(); });
    if (anyDocument && !platform::files::MakePrivateFolder(folder))
      throw FileError(QString::fromUtf8(kFileNotWritten) + QDir::toNativeSeparators(folder));
    // A second writer collects the SCANn names and updates the inserted row once, after the loop.
    platform::sql::RowWriter names(db, QStringLiteral("leletek"));
    for (int i = 0; i < kSlots; ++i) {
      const SlotDocument& d = documents[std::size_t(i)];
      if (d.IsEmpty()) continue;
      // Only slot 1 can hold the finding's PDF; elsewhere a PDF would name a file never written.
      if (!d.pdfPath.isEmpty() && i != 0) continue;
      // documents[i] is stored under digit i+1: with key 42 and volume "A", documents[0] becomes
      // "A0000421.jpg", or "A0000421.pdf" when it holds the PDF.
      const QString name = d.pdfPath.isEmpty() ? ImageFileName(journalVolume, row.rekid, i + 1)
                                               : PdfFileName(journalVolume, row.rekid);
      // A volume containing a separator would make the path leave the folder; such a name is
      // refused before anything is written.
      if (!platform::IsBareFileName(name))
        throw FileError(QString::fromUtf8(kFileNotWritten) + QDir::toNativeSeparators(folder + name));
      const QByteArray bytes = SlotBytes(d);
      // An empty encoding or an empty source file is refused, so no zero-byte document is ever
      // stored.
      if (bytes.isEmpty()) throw FileError(QString::fromUtf8(kFileNotWritten) + QDir::toNativeSeparators(folder + name));
      WriteNewFile(folder + name, bytes);
      // Each path is recorded right after its write, so the catch removes exactly the files this
      // call created.
      written << folder + name;
      row.scans[std::size_t(i)] = name;
      names.Set(kScanColumns[i], name);
    }
    // Overwrite runs only when some name was set; with no documents the row keeps its SCAN columns
    // NULL.
    if (!names.IsEmpty()) names.Overwrite(QStringLiteral("Rekid"), row.rekid);
    transaction.Commit();
  } catch (...) {
    // Removal results are not checked here; the exception that was caught is rethrown unchanged.
    for (const QString& path : written) QFile::remove(path);
    throw;
  }
  return row;
}

QStringList DeleteFinding(const QSqlDatabase& db, const QString& folder, const FindingRow& row) {
  // The row goes first, so a failing delete throws before any file is touched. A file that stays
  // behind afterwards is only reported.
  Exec(db, QStringLiteral("DELETE FROM leletek WHERE Rekid = ?"), {row.rekid});
  QStringList failed;
  for (const QString& name : row.scans) {
    if (name.isEmpty()) continue;
    const QString path = folder + name;
    // A stored name that is not a bare name points outside the folder: that file is not the
    // finding's to delete.
    if (!platform::IsBareFileName(name)) {
      failed << path;
      continue;
    }
    // A file that is already gone counts as deleted; only one that exists and cannot be removed is
    // reported.
    if (QFile::exists(path) && !QFile::remove(path)) failed << path;
  }
  return failed;
}

void UpdateFinding(const QSqlDatabase& db, const FindingRow& read, const FindingRow& row) {
  // Invalid dates become NULL both in the compared copy and in the written values, so an empty
  // date matches a NULL column.
  const auto date = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
  // ReadCopy holds the values the list read for the four edited columns, each with a caption, and
  // Update compares against them. CELKOD and OSZTALY are neither compared nor written.
  platform::sql::ReadCopy copy(QStringLiteral("leletek"), {{QStringLiteral("Rekid"), read.rekid}});
  copy.Keep(QStringLiteral("DATUM1"), date(read.datum1), QStringLiteral("dátum"))
      .Keep(QStringLiteral("DATUM2"), date(read.datum2), QStringLiteral("távozás"))
      .Keep(QStringLiteral("HELYE"), NullIfEmpty(read.helye), QStringLiteral("helye"))
      .Keep(QStringLiteral("SZOVEG"), read.szoveg, QStringLiteral("lelet"));
  platform::sql::Transaction tx(db);
  platform::sql::RowWriter w(db, QStringLiteral("leletek"));
  w.Set(QStringLiteral("DATUM1"), date(row.datum1))
      .Set(QStringLiteral("DATUM2"), date(row.datum2))
      .Set(QStringLiteral("HELYE"), NullIfEmpty(row.helye))
      .Set(QStringLiteral("SZOVEG"), row.szoveg);
  w.Update(copy);
  tx.Commit();
}

}  // namespace findingstore

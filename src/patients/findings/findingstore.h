#pragma once
// The findings in table leletek and their documents in the findings folder: reading a
// patient's list, saving a new finding with its documents, deleting one, the edits made in the
// list, and the hospital list (korhaz) that grows with the institutions typed.
//
// A new finding's row is inserted first and its files are named from the key the database gave
// it, inside one transaction that also stores the names: two workstations can never name each
// other's files, an existing file is never overwritten, and a file that cannot be written
// leaves neither a row nor a stray file behind.
#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>
#include <vector>

#include "patients/findings/findingrules.h"

namespace findingstore {

struct FindingRow {
  int rekid = 0;
  int betegId = 0;
  QDate datum1;
  QDate datum2;
  QString celkod;
  QString helye;
  QString osztaly;
  QString szoveg;
  std::array<QString, findingrules::kSlots> scans;  // SCAN1..SCAN6, empty when the slot is
};

// The patient's findings by DATUM1 (the newest last).
std::vector<FindingRow> ReadFindings(const QSqlDatabase& db, int patientId);
// The hospital names by name.
QStringList ReadHospitals(const QSqlDatabase& db);
// Adds the (trimmed) name unless it is blank or already listed; true when added.
bool AddHospitalIfNew(const QSqlDatabase& db, const QString& name);

// What waits in a slot for the new finding: a picture (scanned or pasted) to be stored as
// JPEG, the bytes of an imported JPEG file (stored unchanged), or a PDF file to be copied
// (imported, or converted from a word-processor document). At most one of them is set.
struct SlotDocument {
  QImage image = {};
  QByteArray jpegBytes = {};
  QString pdfPath = {};
  bool IsEmpty() const { return image.isNull() && jpegBytes.isEmpty() && pdfPath.isEmpty(); }
};
using SlotDocuments = std::array<SlotDocument, findingrules::kSlots>;

// A document file that could not be written or read; the save stored nothing.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

inline const char* const kFileExists = "A fájl már létezik, nem írjuk felül:\r";
inline const char* const kFileNotWritten = "A lelet fájlját nem sikerült elmenteni:\r";
inline const char* const kSourceNotRead = "A beemelt dokumentumot nem sikerült beolvasni:\r";
inline const char* const kFileNotDeleted = "A lelet fájlját nem sikerült törölni:\r";

// Stores the finding and its documents; returns the new row. A PDF is stored only in slot 1
// (under the PDF name); pictures of the other slots are stored as JPEG with their slot digit.
// Throws FileError or platform::sql::SqlError; then nothing is stored.
FindingRow SaveFinding(const QSqlDatabase& db, const QString& folder, const QString& journalVolume,
                       int patientId, const findingrules::NewFinding& finding, const SlotDocuments& documents);

// Deletes the row, then its files (missing files are skipped); returns the paths of the files
// that could not be deleted, a stored name that is not a bare file name among them (it is
// never followed). Database errors throw before any file is touched.
QStringList DeleteFinding(const QSqlDatabase& db, const QString& folder, const FindingRow& row);

// Stores the edits made in the list (text, dates, place) of one row over `read`, the row as the
// list read it: platform::sql::WriteConflict, and nothing written, when another workstation
// changed those columns or deleted the row meanwhile.
void UpdateFinding(const QSqlDatabase& db, const FindingRow& read, const FindingRow& row);

}  // namespace findingstore

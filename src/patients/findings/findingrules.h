#pragma once
// The rules of the findings dialog that need no widgets: where a finding's documents live and
// how they are named, which checks a new finding passes, how its columns are filled and how its
// text joins the open visit sheet's complaint.
#include <QDate>
#include <QString>

namespace findingrules {

inline constexpr int kSlots = 6;            // documents a finding holds
inline constexpr int kPlaceMaxLength = 25;  // institution, department, specialty
inline constexpr int kJpegQuality = 50;

// The findings folder: the scan folder with a separator at its end.
QString FindingsFolder(const QString& scanDir);
// Slot n (1..6) of finding `key` as a picture: volume, the key in six digits (more when it
// is longer, so large keys never share a name), the slot digit, ".jpg".
QString ImageFileName(const QString& journalVolume, int key, int slot);
// The finding's PDF (imported or converted): always under slot 1's name.
QString PdfFileName(const QString& journalVolume, int key);

// How a stored document is shown, by its lower-cased extension (".tif" and ".tiff" are TIFF).
enum class DocumentKind { Pdf, Tiff, Gif, Picture };
DocumentKind KindOf(const QString& fileName);
// Slot 1's enlargement opens the TIFF viewer for ".tif" and ".tiff" alike.
bool OpensInTiffViewer(const QString& fileName);

enum class FindingKind { Specialist = 0, Hospital = 1 };

// A finding as typed in the entry part.
struct NewFinding {
  FindingKind kind = FindingKind::Specialist;
  QDate admission;    // hospital: admission; specialist: the day of the finding
  QDate discharge;    // hospital only
  QString institution;
  QString department; // hospital only
  QString specialty;  // specialist only
  QString text;
};

inline const char* const kReadOnly = "Törölt páciensnél az adatok nem módosíthatóak!";
inline const char* const kNoSpecialty = "Nincs megadva a szakrendelés!";
inline const char* const kNoHospital = "Nincs megadva a kórház!";
inline const char* const kDatesReversed = "A felvétel dátuma későbbi, mint a távozás!";

// The message that refuses the save, in the order the dialog checks; empty when it may be saved.
QString Refusal(const NewFinding& finding, bool readOnly);

// The row's columns: CELKOD "2" hospital report, "1" specialist finding; HELYE the hospital or
// the specialty; OSZTALY the department or the institution; DATUM2 only for hospital reports.
QString Celkod(FindingKind kind);
QString Helye(const NewFinding& finding);
QString Osztaly(const NewFinding& finding);
// The label beside a listed finding's OSZTALY.
QString OsztalyLabel(const QString& celkod);

// The complaint text after copying a saved finding into it: the old text, a blank, the
// department (hospital) or specialty (specialist), ": " and the finding's text.
QString ComplaintWithFinding(const QString& complaint, const NewFinding& finding);

}  // namespace findingrules

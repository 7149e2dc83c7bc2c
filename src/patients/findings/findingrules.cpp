/*
 * Pure helpers for findings: file names built from journal volume, key and slot; the document kind
 * taken from the extension; the save checks in order; and how a new finding's fields map onto the
 * CELKOD, HELYE and OSZTALY columns.
 */
#include "patients/findings/findingrules.h"

#include <QFileInfo>

namespace findingrules {

QString FindingsFolder(const QString& scanDir) {
  // Either separator counts, so a backslash-ended path is kept as it is; any other path gets "/"
  // added.
  if (scanDir.endsWith(u'/') || scanDir.endsWith(u'\\')) return scanDir;
  return scanDir + u'/';
}

namespace {
// Zero-pads to six digits, so 42 becomes "000042". rightJustified never truncates, so 1234567
// stays seven digits.
QString KeyDigits(int key) { return QString::number(key).rightJustified(6, u'0'); }
QString Suffix(const QString& fileName) {
  const int dot = fileName.lastIndexOf(u'.');
  // The suffix runs from the last dot and is lower-cased: "scan.TIFF" gives ".tiff". A name with
  // no dot gives an empty suffix, which KindOf treats as Picture.
  return dot < 0 ? QString() : fileName.mid(dot).toLower();
}
}  // namespace

QString ImageFileName(const QString& journalVolume, int key, int slot) {
  // Volume "A", key 42 and slot 3 give "A0000423.jpg".
  return journalVolume + KeyDigits(key) + QString::number(slot) + QStringLiteral(".jpg");
}

QString PdfFileName(const QString& journalVolume, int key) {
  // Volume "A" and key 42 give "A0000421.pdf", slot 1's picture name with ".pdf".
  return journalVolume + KeyDigits(key) + QStringLiteral("1.pdf");
}

DocumentKind KindOf(const QString& fileName) {
  const QString suffix = Suffix(fileName);
  if (suffix == QStringLiteral(".pdf")) return DocumentKind::Pdf;
  if (suffix == QStringLiteral(".tif") || suffix == QStringLiteral(".tiff")) return DocumentKind::Tiff;
  if (suffix == QStringLiteral(".gif")) return DocumentKind::Gif;
  return DocumentKind::Picture;
}

// left(4) of ".tiff" is ".tif", so both extensions open the viewer, as would any suffix starting
// with ".tif".
bool OpensInTiffViewer(const QString& fileName) { return Suffix(fileName).left(4) == QStringLiteral(".tif"); }

QString Refusal(const NewFinding& f, bool readOnly) {
  // The read-only state is checked before any field. The date order is checked only for hospital
  // findings, after the institution.
  if (readOnly) return QString::fromUtf8(kReadOnly);
  if (f.kind == FindingKind::Specialist && f.specialty.trimmed().isEmpty()) return QString::fromUtf8(kNoSpecialty);
  if (f.kind == FindingKind::Hospital) {
    if (f.institution.trimmed().isEmpty()) return QString::fromUtf8(kNoHospital);
    if (f.discharge < f.admission) return QString::fromUtf8(kDatesReversed);
  }
  return {};
}

QString Celkod(FindingKind kind) { return kind == FindingKind::Hospital ? QStringLiteral("2") : QStringLiteral("1"); }

QString Helye(const NewFinding& f) { return f.kind == FindingKind::Hospital ? f.institution : f.specialty; }

QString Osztaly(const NewFinding& f) { return f.kind == FindingKind::Hospital ? f.department : f.institution; }

QString OsztalyLabel(const QString& celkod) {
  return celkod == QStringLiteral("1") ? QStringLiteral("Intézmény:") : QStringLiteral("Osztály:");
}

QString ComplaintWithFinding(const QString& complaint, const NewFinding& f) {
  const QString place = f.kind == FindingKind::Hospital ? f.department : f.specialty;
  // Complaint "Fejfájás", specialty "Neurológia" and text "ép" give "Fejfájás Neurológia: ép". An
  // empty complaint still gets the leading blank.
  return complaint + u' ' + place + QStringLiteral(": ") + f.text;
}

}  // namespace findingrules

#pragma once
// The common routines every dialog calls: date and number texts, the journal number, TAJ and
// e-mail checks, the BNO look-up and small database helpers, number words, form scaling and
// centring, rich-text helpers, drive lists and starting other programs. Their texts end up on
// printed forms and in statutory files, so the formats are exact.
#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "core/merkunit.h"
#include "platform/sql/sql.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QTextEdit;
class QWidget;
namespace platform::report {
class Report;
}

namespace merkunit {

// ---- Rounding -------------------------------------------------------------------------------

// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2): the rounding
// used wherever the program rounds to a whole number.
qint64 RoundHalfEven(double x);

// ---- Dates -----------------------------------------------------------------------------------

// Raised by ParseDateHu on a text that is not a date.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

// The zero date of the original date arithmetic; a null QDate stands for it in DateDigits and
// FormatDateHu, as a never-set date printed that way there.
inline const QDate kZeroDate{1899, 12, 30};

// "yyyy.mm.dd".
QString FormatDateHu(const QDate& date);
QString FormatDateHu(const QDateTime& dateTime);  // the time part is ignored
// A date as a form shows it: "yyyy.mm.dd", nothing for a missing date (NULL in the database, a
// null QDate or the zero date), where FormatDateHu prints the zero date.
QString DisplayDateHu(const QDate& date);
// "yyyy.mm.dd HH:MM"; only the date at exactly midnight.
QString FormatDateTimeHu(const QDateTime& dateTime);
// Year, month and day separated by ".", surrounding blanks allowed; a year of one or two digits
// is taken within 50 years of today, two numbers are month and day of the current year.
bool TryParseDateHu(const QString& text, QDate& date);
// As TryParseDateHu; throws EConvertError on bad text.
QDate ParseDateHu(const QString& text);
// "yyyymmdd" through ZeroPad.
QString DateDigits(const QDate& date);

// ---- Numbers ---------------------------------------------------------------------------------

// The last `width` characters of "0000000000" followed by the decimal digits of value.
QString ZeroPad(int value, int width);
// The value with 4 significant digits and 6 decimals in the workstation's regional format
// (scientific when the integer part has more than 4 digits), zero-filled on the left and cut
// to its last `width` characters.
QString ZeroPadFloat(int width, double value);
// Month (2), day (2), JournalVolume, counter (3): the consultation-journal number.
QString JournalNumber(int counter, const QDate& date);
// The age at `today`: "20 nap", "13 hó", "3 év  ", "45 év  7 hó".
QString AgeText(const QDate& birth, const QDate& today = QDate::currentDate());
// Hungarian words, first letter upper case: 21 -> "Huszonegy", 5 -> "Öt", -1 -> "Mínusz Egy".
// Throws std::out_of_range for magnitudes above 999 999 999 999.
QString NumberToWordsHu(qint64 value);
// Appends the Roman numerals of value (nothing for 0 or less).
void ToRoman(int value, QString& text);
// Latin words of a value below 10000 as prescriptions write quantities: 1234 -> "mille ducenta
// triginta quattuor". 10000 or more empties the text.
void NumberToLatin(int value, QString& text);
// ISO 8601 week number in the high 16 bits, the ISO week-year in the low 16 bits.
int WeekOfYearCode(const QDate& date);
inline int WeekOfCode(int code) { return (code >> 16) & 0xFFFF; }
inline int WeekYearOfCode(int code) { return code & 0xFFFF; }

// ---- TAJ and e-mail --------------------------------------------------------------------------

// "123 456 789" for a nine-character (trimmed) TAJ; any other text unchanged.
QString FormatTaj(const QString& taj);
// Empty is valid; a number starting with 6, 7 or 8 is valid after a warning; otherwise the
// check digit decides. Shows no message when invalid.
bool CheckTaj(const QString& taj);
inline const char* const kKepzettTajWarning = "Ez valószínűleg képzett TAJ szám !";
bool CheckEmail(const QString& address);

// ---- Database helpers (every value bound) ------------------------------------------------------

// Name of a BNO code from Torzsek.BNO: empty for an empty code, "-" for an unknown one (with the
// warning "Hibás BNO kód!" unless silent).
QString LookupBno(const QString& code, bool silent);
void LookupBno(const QString& code, bool silent, QString& name);
inline const char* const kBadBnoCode = "Hibás BNO kód!";
// Date of the current patient's last screening (table szures); a null date when none.
QDate LastScreeningDate();
// Orvosnev of the first orvosok row whose pecsetszam equals the stamp exactly; else empty.
QString DoctorNameByStamp(const QString& stamp);
void DoctorNameByStamp(const QString& stamp, QString& name);
// Whether the table ("table" or "database.table") of the connection has the column (letter
// case ignored).
bool ColumnExists(const QString& table, const QString& column, const QSqlDatabase& db);
// A writer for a new row of `table` pre-filled with every column of `current` but the first
// (the key, left to the database); the caller changes what differs and calls Insert().
platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QSqlRecord& current);
// The same for the row whose keyColumn equals key (the key column is left out); throws
// platform::sql::SqlError when there is no such row.
platform::sql::RowWriter CopyCurrentRecordAsNew(const QSqlDatabase& db, const QString& table,
                                                const QString& keyColumn, const QVariant& key);

// ---- Forms, controls and text ----------------------------------------------------------------

// The primary screen's area without the task bar, or the area SetWorkArea chose.
QRect WorkArea();
// Lays forms out against a chosen screen area (tests, screenshots); an empty rectangle goes back
// to the primary screen.
void SetWorkArea(const QRect& area);
// Scales a form laid out for 1000 x 750 to the work area and centres it; width and height
// (-1 = not given) fix the size of a form that would not fit. A form larger than the work area
// is shrunk to it (as far as its layout allows; not when width and height are given) so that no
// part of it is off the screen.
void ScaleFormToScreen(QWidget* form, int width = -1, int height = -1);
// The same against a given work area (tests, a second screen).
void ScaleFormToRect(QWidget* form, int width, int height, const QRect& workArea);
void CenterFormInWorkArea(QWidget* form);
void CenterFormInRect(QWidget* form, const QRect& workArea);
// The captions with an Alt letter each ("&" before it), different within the list: a caption's
// first free letter that starts a word, else its first free letter (plain Latin letters before
// accented ones); a caption that already has one keeps it. Letter case does not matter; "&&"
// stands for a plain "&" as in every Qt caption.
QStringList WithAccelerators(const QStringList& captions);
// The buttons' (and the menu's) captions through WithAccelerators.
void GiveAccelerators(const QList<QAbstractButton*>& buttons);
void GiveMenuAccelerators(const QList<QAction*>& actions);
// The caption as shown, without the accelerator marks.
QString WithoutAccelerator(const QString& caption);
// Caret to the end, the text underlined, underlining off, then an empty line.
void AppendUnderlinedLine(QTextEdit* edit, const QString& text);
// The editor's whole rich text. Qt has no RTF writer: the text is Qt's rich-text HTML, which
// the report engine's rich-text objects and QTextEdit read back unchanged.
QString RichEditRtfText(const QTextEdit* edit);
// When the report has a rich-text object of that name, its text becomes the editor's contents;
// false when there is no such object.
bool CopyRichEditToReport(platform::report::Report& report, const QString& objectName, const QTextEdit* edit);
// A left click at the centre of the control (delivered to the widget under that point).
void ClickBrowserCentre(QWidget* form, QWidget* browser);
// Selects the program's busy cursor for long operations. On Linux that is the cursor theme's
// animated wait cursor, which platform::BusyCursor shows; nothing has to be unpacked.
void LoadGearCursor();

// ---- System ----------------------------------------------------------------------------------

// The program version as major.minor.release (the application version); empty when unset.
QString GetFileVersionText();
// Size of the first file matching the path (wildcards * and ? allowed in the name); 0 if none.
qint64 FileSizeOf(const QString& path);
// The folder of the system's own programs (the shell and the core tools), no trailing slash.
QString GetSystemDirectoryText();

// Drives. A drive combo's items carry the drive's root folder in Qt::UserRole (a text such as
// "C" without it stands for "C:/"). FillDriveCombo lists the mounted volumes.
enum class DriveKind { Local, Removable, CdRom, Network };
void FillDriveCombo(QComboBox* combo);
QString DriveRoot(const QComboBox* combo, int index);
// How a root is classified; tests replace it. Returns the previous probe.
using DriveKindProbe = std::function<DriveKind(const QString& root)>;
DriveKindProbe SetDriveKindProbe(DriveKindProbe probe);
DriveKind DriveKindOf(const QString& root);
// Classification from a mount's file-system type and device.
DriveKind DriveKindFromMount(const QString& fileSystemType, const QString& device);
// Deletes the CD-ROM and network drives and selects the first remaining one.
void RemoveCdAndNetworkDrives(QComboBox* combo);
// CdDriveLetters := the first letters of the CD-ROM items, CdDriveRoots := their roots.
void CollectCdDriveLetters(QComboBox* combo);
inline QStringList CdDriveRoots;

// Starts the command line in its own process group; "Nem sikerült futtatni: " + the command
// line ("Hiba!") when it cannot start. wait blocks until it ends (the GUI too).
void RunProgram(const QString& commandLine, bool wait);
// Starts program + " " + parameters without a window, in the program's folder; false when it
// cannot start; otherwise keeps events flowing (10 ms steps) until it ends and returns true.
bool RunAndWait(const QString& programPath, const QString& parameters);
// Keeps events flowing for that many milliseconds (monotonic clock, so no wrap-around).
void WaitMs(int milliseconds);

}  // namespace merkunit

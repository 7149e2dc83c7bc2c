#pragma once
// The laboratories' result files in the lab folder, read only: the second laboratory's "*.txp"
// files (fixed columns in line 2, the result from line 3, Hungarian letters of a DOS code page
// repaired) and the GPC "*.lel" files (records typed by their first two characters).
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace labfiles {

// Text as the workstation's 8-bit code page (Windows-1250) reads it; the five bytes that code
// page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) become the characters of the same
// number, as Windows reads them, so that the repair below still finds them.
QString DecodeAnsi(const QByteArray& bytes);
// The lines of a text file: CR LF, LF or CR end a line; a final line end adds no empty line.
QStringList SplitLines(const QString& text);
// Blanks and control characters (code 0 to 32) off both ends, nothing else: a no-break space
// read from the byte 0xA0 is a letter of the result and stays.
QString TrimBlanks(const QString& line);
// The DOS-code-page letters of a result line, as read with Windows-1250, put right.
QString RepairLine(const QString& line);
// The lines joined as a finding's text: CR LF after every line.
QString JoinLines(const QStringList& lines);
// The text as the latin2 findings table will hold it (a character it lacks becomes "?"), so that
// a stored result compares equal to the file it came from.
QString AsStored(const QString& text);

// ---- Second laboratory ("*.txp")
struct TxpHeader {
  QString code;      // columns 1-3 of line 2, as they stand
  QString taj;       // columns 5-13, trimmed
  QString dateText;  // columns 15-25, trimmed ("yyyy.mm.dd")
};
struct TxpFile {
  TxpHeader header;
  QStringList lines;  // line 3 onward, trimmed and repaired
};
TxpHeader ParseTxpHeader(const QStringList& lines);
TxpFile ParseTxp(const QByteArray& bytes);

// ---- GPC ("*.lel"), record TGPCLelet
struct TGPCLelet {
  bool has00 = false;
  bool has20 = false;
  QString cimzett;    // the addressee code (not used)
  QString datumstr;   // year + "." + month + "." + day
  QString TAJ;
  QString betegnev;
  QStringList text;   // the lines from the first "40" record up to the next "70"
};
TGPCLelet ParseGpc(const QByteArray& bytes);

// The files with the extension in the folder, by name (names only).
QStringList FilesIn(const QString& folder, const QString& extension);
// A result file is a few kilobytes. A larger one is no result and would hold up the list while
// it is read, so it is never read, only named.
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;
// The file's bytes. Returns why it was not read (it cannot be, or it is over kMaxFileBytes),
// empty when it was.
QString ReadBytes(const QString& path, QByteArray& bytes);

}  // namespace labfiles

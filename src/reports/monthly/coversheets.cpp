#include "reports/monthly/coversheets.h"

#include <QFile>

#include "core/merkunit.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "platform/codepage.h"
#include "platform/report/lineprinter.h"
#include "platform/report/output.h"

namespace coversheets {

namespace {

using platform::report::LinePrinter;

// Horizontal position shared by all left-aligned text.
constexpr int kLeft = 90;
constexpr int kLastLine = 50;
constexpr int kFirstLineOfPage = 5;
const QString kDots = QStringLiteral(".............................");

// The practice block every sheet repeats: lines 8 to 11 and 14.
void PracticeBlock(LinePrinter& p, const Heading& h) {
  p.Text(8, kLeft, QStringLiteral("Működtető  kódja/neve:  ") + h.practice.operatorCode + QStringLiteral("   ") +
                       h.practice.operatorName);
  p.Text(9, kLeft, QStringLiteral("Működtető  címe:    ") + h.practice.operatorAddress);
  p.Text(10, kLeft, QStringLiteral("Háziorvosi szolgálat ÁNTSZ kódja:  ") + h.practice.serviceCode);
  p.Text(11, kLeft, QStringLiteral("Háziorvos neve:   ") + h.practice.doctorName + QStringLiteral("      Azonosítója:  ") +
                        h.practice.doctorStamp);
  p.Text(14, kLeft, QStringLiteral("Beküldött lemezek száma:    1"));
}

QString Title(const Heading& h, const QString& report) {
  return QStringLiteral("KÍSÉRŐJEGYZÉK A ") + QString::number(h.period.year) + QStringLiteral(". ") + h.monthName +
         QStringLiteral(" HAVI ") + report;
}

// The file from `line` on, a new page after line 50, then the date and the two signatures.
void ListFile(LinePrinter& p, int line, const QStringList& lines, const QDate& today) {
  for (const QString& text : lines) {
    p.Text(line, kLeft, text);
    if (++line > kLastLine) {
      p.NewPage();
      line = kFirstLineOfPage;
    }
  }
  p.Text(line + 5, kLeft, QStringLiteral("Dátum:  ") + merkunit::FormatDateHu(today));
  p.Text(line + 6, 790, kDots);
  p.Text(line + 6, 1790, kDots);
  p.Text(line + 7, 790, QStringLiteral("     működtető"));
  p.Text(line + 7, 1790, QStringLiteral("     háziorvos"));
}

}  // namespace

platform::report::PreparedReport PrepareTetjel(const Heading& h, const QString& itemisedName) {
  LinePrinter p(QStringLiteral("Kísérőjegyzék"));
  p.Text(5, kLeft, Title(h, QStringLiteral("TÉTELES BETEGFORGALMI JELENTÉSHEZ")));
  PracticeBlock(p, h);
  p.Text(15, kLeft, QStringLiteral("Állománynevek:"));
  p.Text(16, 105, itemisedName);
  // Fixed positions, because this sheet lists no file lines.
  p.Text(22, kLeft, QStringLiteral("Dátum:  ") + merkunit::FormatDateHu(h.today));
  p.Text(28, 590, kDots);
  p.Text(28, 1790, kDots);
  p.Text(29, 590, QStringLiteral("     működtető"));
  p.Text(29, 1790, QStringLiteral("     háziorvos"));
  return p.Result();
}

platform::report::PreparedReport PrepareValtjel(const Heading& h, const QString& registerChangeName,
                                                const QString& ambulantName, int enrolled, int departed,
                                                const QStringList& fileLines) {
  LinePrinter p(QStringLiteral("Kísérőjegyzék"));
  p.Text(5, kLeft, Title(h, QStringLiteral("VÁLTOZÁSJELENTÉSHEZ")));
  PracticeBlock(p, h);
  p.Text(15, kLeft, QStringLiteral("Állománynevek:   ") + registerChangeName + QStringLiteral("    ") + ambulantName);
  // The line count is the sum of both kinds: 3 enrolled and 2 departed print 5.
  p.Text(16, kLeft, QStringLiteral("Sorok száma:    ") + QString::number(enrolled + departed));
  p.Text(17, kLeft, QStringLiteral("Bejelentések száma:    ") + QString::number(enrolled));
  p.Text(18, kLeft, QStringLiteral("Kijelentések száma:    ") + QString::number(departed));
  p.Text(21, kLeft, QStringLiteral("Állomány:  ") + registerChangeName);
  ListFile(p, 23, fileLines, h.today);
  return p.Result();
}

platform::report::PreparedReport PrepareAmbjel(const Heading& h, const QString& ambulantName,
                                               const QStringList& fileLines) {
  LinePrinter p(QStringLiteral("Kísérőjegyzék"));
  // This sheet carries no title or practice block, only the file name and its listing.
  p.Text(5, kLeft, QStringLiteral("Állomány:  ") + ambulantName);
  ListFile(p, 7, fileLines, h.today);
  return p.Result();
}

QStringList FileLines(const QString& path) {
  QFile f(path);
  // An unreadable file gives no lines, so the sheet shows only the date and the signatures.
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines = platform::FromCp1250(f.readAll()).split(QStringLiteral("\r\n"));
  // A trailing CRLF leaves an empty last piece, which is dropped: "A\r\nB\r\n" splits to ["A",
  // "B", ""] and becomes ["A", "B"].
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool Print(const platform::report::PreparedReport& sheet) {
  // Never shows a printer dialog, and returns whatever platform::report::Print reports.
  return platform::report::Print(
      sheet, printplace::PrintOptionsFor(printplace::Printout::List, 0, platform::report::PrinterDialog::Never));
}

}  // namespace coversheets

/*
 * Turns a patient's visit rows into one text block per visit, then into a one-column report
 * dataset or a plain-text file in the program folder. VisitTexts reads the visits with their
 * diagnoses and referrals; PrepareKortortenet takes its header from the current patient, not from
 * the texts, so the header names whoever is current when it is called.
 */
#include "core/dokuprint/patienthistory.h"

#include <QSqlQuery>
#include <QUrl>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/records/fixedrecord.h"
#include "core/routines/dates.h"
#include "core/routines/identifiers.h"
#include "core/routines/lookups.h"
#include "platform/filenames.h"
#include "platform/programdir.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"
#include "platform/ui/desktop.h"

namespace patienthistory {

namespace {

QString Text(const QSqlQuery& q, const char* column) {
  // CR LF is replaced before a lone CR, so "a\r\nb" becomes "a\nb" rather than "a\n\nb".
  QString t = q.value(QString::fromLatin1(column)).toString();
  // Texts typed on another workstation carry CR LF; the report breaks lines on one of them.
  return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

}  // namespace

// Twelve months back, with the day clamped to the month's end: 2024-02-29 gives 2023-02-28.
QDate LastYearCutoff(const QDate& today) { return today.addMonths(-12); }

QStringList VisitTexts(const QSqlDatabase& adat, int patientId, Period period, const QDate& today) {
  using platform::sql::Exec;
  // The last-year query binds the cutoff and keeps only visits strictly after it, so a visit on
  // the cutoff day itself is left out.
  QSqlQuery visits =
      period == Period::Whole
          ? Exec(adat, QStringLiteral("SELECT * FROM rendel WHERE betegID=? ORDER BY RDATUM"), {patientId})
          : Exec(adat, QStringLiteral("SELECT * FROM rendel WHERE betegID=? AND RDATUM>? ORDER BY RDATUM"),
                 {patientId, LastYearCutoff(today)});
  QStringList texts;
  while (visits.next()) {
    const int id = visits.value(QStringLiteral("id")).toInt();
    QStringList lines;
    // Each block starts with a 60-underscore rule; diagnosis lines are indented seven spaces and
    // carry the code and its looked-up name.
    lines << QString(60, u'_');
    lines << QStringLiteral("DÁTUM:   ") + merkunit::FormatDateHu(visits.value(QStringLiteral("RDATUM")).toDate());
    lines << QStringLiteral("PANASZ:  ") + Text(visits, "PANASZ");
    lines << QStringLiteral("STÁTUSZ:  ") + Text(visits, "STATUSZ");
    lines << QStringLiteral("DIAGNÓZIS:  ");
    // Two extra queries per visit, by the visit id, fetch its diagnoses and its referral rows in
    // id order.
    QSqlQuery dg = Exec(adat, QStringLiteral("SELECT BNO FROM bno_has_rendel WHERE rendelID=? ORDER BY id"), {id});
    while (dg.next()) {
      const QString code = dg.value(0).toString();
      lines << QString(7, u' ') + code + QStringLiteral("  ") + merkunit::LookupBno(code, true);
    }
    lines << QStringLiteral("TERÁPIA: ") + Text(visits, "TERAPIA");
    const QString remark = Text(visits, "RMEGJ");
    // An empty remark adds no line at all.
    if (!remark.isEmpty()) lines << QStringLiteral("MEGJEGYZÉS: ") + remark;
    QSqlQuery docs = Exec(adat, QStringLiteral("SELECT Tipus, Cel FROM beutalo WHERE rendelid=? ORDER BY id"), {id});
    while (docs.next())
      if (docs.value(0).toInt() != 2) lines << QStringLiteral("BEUTALVA:  ") + Text(docs, "Cel");
    texts << lines.join(u'\n');
  }
  return texts;
}

platform::report::PreparedReport PrepareKortortenet(const QStringList& texts) {
  auto report = platform::report::Report::Load(QStringLiteral(":/core/dokuprint/layouts/frxKortortenet.xml"));
  report->SetVariable(QStringLiteral("praxisnév"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("praxiscim"), merkunit::OperatorAddress);
  report->SetVariable(QStringLiteral("nev"), currentpatient::Get().CurrentPatientName);
  report->SetVariable(QStringLiteral("szul"), currentpatient::Get().BirthDateText());
  report->SetVariable(QStringLiteral("taj"), merkunit::FormatTaj(currentpatient::Get().CurrentPatientTaj));
  // One column, szoveg, and one row per visit text, under the dataset name VirtualTable1.
  auto rows = std::make_shared<platform::report::TableDataset>(QStringList{QStringLiteral("szoveg")});
  for (const QString& t : texts) rows->AddRow({t});
  report->SetDataset(QStringLiteral("VirtualTable1"), rows);
  return report->Prepare();
}

QString ExportPath(const QString& taj) {
  // A foreign patient's identifier is free text: it must never lead out of the folder.
  return platform::ProgramDir() + QStringLiteral("jelentes/kortortenet_") + platform::FileNamePart(taj) +
         QStringLiteral(".txt");
}

bool ExportHistory(const platform::report::PreparedReport& report, const QString& taj) {
  // The path is derived again from the TAJ, so it matches what ExportPath returns to the caller.
  return records::WriteWhole(ExportPath(taj), platform::report::TextBytes(report));
}

bool OpenWithAssociatedProgram(const QString& path) { return platform::desktop::OpenFile(path); }

}  // namespace patienthistory

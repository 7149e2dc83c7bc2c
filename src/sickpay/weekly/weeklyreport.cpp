/*
 * Builds and runs the weekly sick-pay report. MakePlan reads and locks the candidate tappenz rows,
 * takes the header's count from their starting states, then applies every weekly step to every
 * case, turning each record a step yields into a fixed-width file line and a Line for tapprint.
 * Run writes the file whole, then Store writes back each case whose state moved, refills tapprint
 * and commits; if storing throws, the file is removed and the error passes on. Lines point into
 * Plan::cases, so that vector must not grow once lines are taken. PrepareReport reads tapprint
 * back for the printout.
 */
#include "sickpay/weekly/weeklyreport.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "core/routines/numbers.h"
#include "platform/programdir.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"
#include "sickpay/log/reportingstate.h"

namespace weeklyreport {

using platform::sql::Exec;
using reportingstate::CaseState;
using reportingstate::Flag;

namespace {

// The file's fields and the tapprint rows both read their text through this, so the two show a
// case alike.
QString Text(const QSqlRecord& row, const char* column) {
  return platform::sql::ShownText(row.value(QString::fromLatin1(column)));
}

// A case as the run found it, and the state the steps leave it in.
struct Case {
  QSqlRecord row;
  int id = 0;
  // now starts as a copy of before and each step that takes advances it; Store compares the two to
  // decide whether the row is updated.
  CaseState before;
  CaseState now;
  bool admitted = false;      // admitted in the week
  bool closedInWeek = false;  // its last day of incapacity lies in the week
  bool closed = false;        // it has a closing date
};

// One line of the file and of tapprint.
struct Line {
  QChar type;
  // Points into Plan::cases, so it is valid only while that vector is neither grown nor moved.
  const Case* c = nullptr;
  bool withClosing = false;
};

struct Plan {
  Practice practice;
  records::RecordFile file;
  int count = 0;
  std::vector<Case> cases;
  std::vector<Line> lines;
};

// The closing date is the day after the last day of incapacity, so the file and tapprint show one
// day earlier: a closing on a Monday reports the Sunday before.
QDate LastDay(const QDate& closing) { return closing.addDays(-1); }

records::FixedRecord Record(const Line& line) {
  const QSqlRecord& row = line.c->row;
  records::FixedRecord r{QString(line.type)};
  // Every field keeps its width, so an odd value (a one-digit age, no child) can never shift the
  // fields after it; a value longer than its field is refused, naming the case, rather than cut.
  const QString log = QStringLiteral(" (napló: %1)").arg(row.value(QStringLiteral("TNAPLOSZAM")).toInt());
  r.Zero(row.value(QStringLiteral("TNAPLOSZAM")).toInt(), 4)
      .Zero(row.value(QStringLiteral("ENAPLOSZAM")).toInt(), 4)
      .Fitted(Text(row, "TPTAJ"), 9, QStringLiteral("TAJ szám") + log)
      .Fitted(Text(row, "GYEREKTAJ"), 9, QStringLiteral("gyermek TAJ száma") + log)
      .Fitted(Text(row, "BETEGNEME"), 1, QStringLiteral("beteg neme") + log)
      .Fitted(Text(row, "BETEGKORA"), 2, QStringLiteral("beteg kora") + log)
      .Fitted(Text(row, "TDG"), 5, QStringLiteral("BNO kód") + log)
      .Fitted(Text(row, "FELVMODJA"), 1, QStringLiteral("felvétel módja") + log)
      .Fitted(Text(row, "TPJELLEGE"), 1, QStringLiteral("táppénz jellege") + log)
      .Date(row.value(QStringLiteral("TVDATUM")).toDate());
  // A closing is written only when the step asks for it and the case has a closing date; otherwise
  // nine blanks fill that place, so every record keeps one length either way.
  if (line.withClosing && line.c->closed)
    r.Date(LastDay(row.value(QStringLiteral("TKIDATUM")).toDate()))
        .Fitted(Text(row, "KIIRMODJA"), 1, QStringLiteral("kiírás módja") + log);
  else
    r.Blanks(9);
  return r;
}

// Decides everything without writing to the database; its only effect there is the FOR UPDATE
// locks, which hold until the caller's transaction ends.
Plan MakePlan(const QSqlDatabase& adat, int disk, const Week& week, const QDate& today) {
  Q_UNUSED(disk);
  Plan plan;
  plan.practice = ReadPractice(adat);
  const QDate from = week.monday;
  const QDate next = from.addDays(7);
  // Every row a step can take, locked until the run ends: the duties owed, and the plain cases
  // admitted or closed in the week. NULL counts as nothing extra owed.
  QSqlQuery q = Exec(adat,
                     QStringLiteral("SELECT * FROM tappenz WHERE BINARY FLAG IN ('t','K','U','u') OR "
                                    "((FLAG IS NULL OR FLAG='') AND ((TVDATUM>=? AND TVDATUM<?) OR "
                                    "(TKIDATUM>? AND TKIDATUM<=?))) ORDER BY ID FOR UPDATE"),
                     {from, next, from, next});
  // Admissions are taken on [Monday, next Monday) and closings on (Monday, next Monday], matching
  // admitted and closedInWeek below, since a closing marks the day after the last day.
  while (q.next()) {
    Case c;
    c.row = q.record();
    c.id = c.row.value(QStringLiteral("ID")).toInt();
    c.before.flag = reportingstate::FlagOf(c.row.value(QStringLiteral("FLAG")));
    c.before.admissionReported = c.row.value(QStringLiteral("F_JELENTVE")).toBool();
    c.before.closingReported = c.row.value(QStringLiteral("M_JELENTVE")).toBool();
    c.now = c.before;
    const QDate admission = c.row.value(QStringLiteral("TVDATUM")).toDate();
    const QDate closing = c.row.value(QStringLiteral("TKIDATUM")).toDate();
    c.admitted = admission.isValid() && admission >= from && admission < next;
    c.closed = closing.isValid();
    // A closing dated on the week's Monday means the last day was the Sunday before, so it does
    // not count; one dated on the next Monday means the last day was this Sunday, so it does.
    c.closedInWeek = c.closed && closing > from && closing <= next;
    plan.cases.push_back(c);
  }
  // The count is taken before any step: a record a step adds beyond these rows is not in it.
  for (const Case& c : plan.cases) {
    switch (c.before.flag) {
      // A plain case counts once per event in the week, so one both admitted and closed in it adds
      // 2.
      case Flag::None: plan.count += int(c.admitted) + int(c.closedInWeek); break;
      case Flag::DeletionOwed:
      case Flag::CorrectionOwed:
      // Each owed duty adds exactly 1; any other flag adds nothing.
      case Flag::ResendOwed: ++plan.count; break;
      default: break;
    }
  }
  // The practice's names are cut to their fields; its codes and stamp must have their widths.
  records::FixedRecord header;
  // Week number in 2 digits, year in 4, names padded or cut, the codes checked against their
  // widths (Stored with a label throws naming that field), then today's date and the count in 3
  // digits.
  header.Zero(week.number, 2)
      .Zero(week.year, 4)
      .Padded(plan.practice.operatorName, 50)
      .Stored(plan.practice.county, 2, QStringLiteral("megyekód"))
      .Stored(QStringLiteral("009"))
      .Stored(plan.practice.service, 4, QStringLiteral("szolgálati kód (SZOLGKOD) utolsó négy karaktere"))
      .Padded(plan.practice.doctorName, 30)
      .Stored(plan.practice.stamp, 5, QStringLiteral("orvosi pecsétszám"))
      .Date(today)
      .Zero(plan.count, 3);
  plan.file.Add(header);
  // Steps run outer and cases inner: every case passes one step before any case meets the next, so
  // the file's lines are grouped by step, and each case enters a step in the state the earlier
  // steps left it.
  for (reportingstate::WeeklyStep step : reportingstate::kWeeklySteps)
    for (Case& c : plan.cases) {
      const reportingstate::StepOutcome o = reportingstate::ApplyStep(step, c.now, c.admitted, c.closedInWeek, c.closed);
      if (!o.takes) continue;
      for (const reportingstate::Record& r : o.records) {
        plan.lines.push_back({r.type, &c, r.withClosing});
        // Built from the Line just pushed; a field that does not fit throws here, before anything
        // is written, so the whole run is dropped.
        plan.file.Add(Record(plan.lines.back()));
      }
      c.now = o.after;
    }
  return plan;
}

// Only cases whose flag or either reported bit changed are updated. tapprint is emptied and
// refilled from the plan's lines in step order, so afterwards it holds only this run's lines.
void Store(const QSqlDatabase& adat, const Plan& plan) {
  for (const Case& c : plan.cases) {
    if (c.now.flag == c.before.flag && c.now.admissionReported == c.before.admissionReported &&
        c.now.closingReported == c.before.closingReported)
      continue;
    Exec(adat, QStringLiteral("UPDATE tappenz SET FLAG=?, F_JELENTVE=?, M_JELENTVE=? WHERE ID=?"),
         {reportingstate::Code(c.now.flag), c.now.admissionReported, c.now.closingReported, c.id});
  }
  Exec(adat, QStringLiteral("DELETE FROM tapprint"));
  for (const Line& line : plan.lines) {
    const QSqlRecord& row = line.c->row;
    // Unlike the file, tapprint gets the last day for any line of a closed case, not only for
    // lines asked to carry the closing.
    const QDate closing = row.value(QStringLiteral("TKIDATUM")).toDate();
    platform::sql::RowWriter w(adat, QStringLiteral("tapprint"));
    w.Set(QStringLiteral("TIPUS"), QString(line.type))
        .Set(QStringLiteral("NAPLOSZAM"), merkunit::ZeroPad(row.value(QStringLiteral("TNAPLOSZAM")).toInt(), 4))
        .Set(QStringLiteral("TPTAJ"), Text(row, "TPTAJ"))
        .Set(QStringLiteral("GYEREKTAJ"), Text(row, "GYEREKTAJ"))
        .Set(QStringLiteral("BETEGNEME"), Text(row, "BETEGNEME"))
        .Set(QStringLiteral("BETEGKORA"), Text(row, "BETEGKORA"))
        .Set(QStringLiteral("BNO"), Text(row, "TDG"))
        .Set(QStringLiteral("FELVMODJA"), Text(row, "FELVMODJA"))
        .Set(QStringLiteral("TPJELLEGE"), Text(row, "TPJELLEGE"))
        .Set(QStringLiteral("KKKEZDETE"), merkunit::DateDigits(row.value(QStringLiteral("TVDATUM")).toDate()))
        .Set(QStringLiteral("KKVEGE"), closing.isValid() ? QVariant(merkunit::DateDigits(LastDay(closing)))
                                                         : QVariant(QMetaType(QMetaType::QString)))
        .Set(QStringLiteral("KIIRMODJA"), Text(row, "KIIRMODJA"));
    w.Insert();
  }
}

}  // namespace

Week WeekOf(const QDate& day) {
  Week w;
  // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday (3) steps back 2 days to its
  // Monday.
  w.monday = day.addDays(1 - day.dayOfWeek());
  // The week belongs to the year of its Thursday: a Monday on 29 December whose Thursday is 1
  // January counts for the new year.
  w.year = w.monday.addDays(3).year();
  w.number = merkunit::IsoWeekNumber(w.monday);
  return w;
}

// Going back seven days and then to that Monday turns any day of this week into last week.
Week PreviousWeek(const QDate& today) { return WeekOf(today.addDays(-7)); }

// Only the first praxadat row is read; with none, every field stays empty. The codes are trimmed,
// while the names are left as they are, because the header pads or cuts them.
Practice ReadPractice(const QSqlDatabase& adat) {
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT MEGYEKOD, Szolgkod, MukodtetoNev, ORVOSNEV, Orvospecset FROM praxadat"));
  Practice p;
  if (!q.next()) return p;
  p.county = platform::sql::ShownText(q.value(0)).trimmed();
  p.service = platform::sql::ShownText(q.value(1)).trimmed().right(4);
  p.operatorName = platform::sql::ShownText(q.value(2));
  p.doctorName = platform::sql::ShownText(q.value(3));
  p.stamp = platform::sql::ShownText(q.value(4)).trimmed();
  return p;
}

// Disk 0, county 01, service 1234 and week 5 of a year ending in 7 give K0011234.705.
QString FileName(int disk, const Practice& practice, const Week& week) {
  return QStringLiteral("K") + QString::number(disk) + practice.county + practice.service + QStringLiteral(".") +
         QString::number(week.year % 10) + merkunit::ZeroPad(week.number, 2);
}

Result Run(const QSqlDatabase& adat, int disk, const Week& week, const QDate& today) {
  Result result;
  // The transaction opens before planning, so the FOR UPDATE locks cover planning, writing and
  // storing; a return before Commit leaves every case as it was.
  platform::sql::Transaction tx(adat);
  const Plan plan = MakePlan(adat, disk, week, today);
  result.path = platform::ProgramDir() + QStringLiteral("jelentes/") + FileName(disk, plan.practice, week);
  result.count = plan.count;
  result.records = int(plan.lines.size());
  // The file first, whole: the cases move on only once the insurer's copy exists.
  if (!records::WriteWhole(result.path, plan.file.Bytes())) return result;
  try {
    Store(adat, plan);
    tx.Commit();
  } catch (...) {
    // The states did not move: a file that claims they did must not stay behind.
    QFile::remove(result.path);
    throw;
  }
  result.written = true;
  return result;
}

platform::report::PreparedReport PrepareReport(const QSqlDatabase& adat, const Practice& practice, const Week& week,
                                               const QDate& today) {
  // The first dataset takes every line except the M type, and kiirtak takes the M lines, each in
  // insertion order by id.
  auto report = platform::report::Report::Load(QStringLiteral(":/sickpay/weekly/layouts/frxTPJelRep1.xml"));
  QSqlQuery started = Exec(adat, QStringLiteral("SELECT * FROM tapprint WHERE TIPUS<>'M' ORDER BY id"));
  report->SetDataset(QStringLiteral("tapprint"), platform::report::TableDataset::FromQuery(started));
  QSqlQuery ended = Exec(adat, QStringLiteral("SELECT * FROM tapprint WHERE TIPUS='M' ORDER BY id"));
  report->SetDataset(QStringLiteral("kiirtak"), platform::report::TableDataset::FromQuery(ended));
  report->SetVariable(QStringLiteral("het"), QString::number(week.year) + QStringLiteral(".  ") +
                                                 QString::number(week.number) + QStringLiteral(". hét"));
  // The practice name comes from merkunit::OperatorName, not from the practice record; the
  // doctor's name is cut or padded to 30 characters, as in the header.
  report->SetVariable(QStringLiteral("Praxisnev"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("Orvosnev"), practice.doctorName.leftJustified(30, u' ', true));
  report->SetVariable(QStringLiteral("pecsetszam"), practice.stamp);
  // The same three codes the file header carries, joined into one.
  report->SetVariable(QStringLiteral("praxiskod"), practice.county + QStringLiteral("009") + practice.service);
  report->SetVariable(QStringLiteral("datum"), merkunit::FormatDateHu(today));
  return report->Prepare();
}

}  // namespace weeklyreport

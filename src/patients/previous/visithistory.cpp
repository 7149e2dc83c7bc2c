/*
 * Reads a patient's earlier visits from rendel and turns one visit record into what the
 * previous-visits dialog and its printout show. PreviousVisits returns whole rows. ReadExtras
 * adds, for one visit, its diagnosis lines from bno_has_rendel, its referrals and a certificate
 * flag from beutalo, and a sick-pay intake from tappenz on the visit's day. VisitHeader derives
 * the label texts. VisitHtml and PrepareRendelesiLap build the screen sheet and the printed report
 * from the record plus those extras. Columns read through Text show a NULL as empty.
 */
#include "patients/previous/visithistory.h"

#include <QSqlQuery>
#include <QTime>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "core/routines/lookups.h"
#include "patients/visit/visitdiagnoses.h"
#include "platform/report/report.h"
#include "platform/sql/sql.h"

namespace visithistory {

namespace {

// A missing value shows empty, not as the "0" of a NULL number.
QString Text(const QSqlRecord& r, const char* column) {
  return platform::sql::ShownText(r.value(QString::fromLatin1(column)));
}

// Lines of a stored text; a text typed on another workstation may carry CR LF.
QString Html(const QString& text) {
  QString t = text;
  // CR LF is replaced first so it does not turn into two breaks: "a\r\nb\rc" becomes "a\nb\nc".
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  // Escaping comes before the breaks are inserted, so typed < or & stay text and the inserted <br>
  // tags are not escaped.
  return t.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

}  // namespace

std::vector<QSqlRecord> PreviousVisits(const QSqlDatabase& adat, int patientId, const QDate& exclude,
                                       const QDate& only) {
  // With an only date, just that day is listed, exclude is ignored and there is no ORDER BY.
  // Otherwise every other day is listed in ascending date order, which puts the latest visit last.
  QSqlQuery q = only.isValid()
                    ? platform::sql::Exec(adat, QStringLiteral("SELECT * FROM rendel WHERE betegID=? AND RDATUM=?"),
                                          {patientId, only})
                    // A NULL bound for a missing exclude date would match nothing at all.
                    : platform::sql::Exec(adat,
                                          QStringLiteral("SELECT * FROM rendel WHERE betegID=? AND RDATUM<>? "
                                                         "ORDER BY RDATUM"),
                                          {patientId, merkunit::OrZero(exclude)});
  std::vector<QSqlRecord> rows;
  while (q.next()) rows.push_back(q.record());
  return rows;
}

VisitExtras ReadExtras(const QSqlDatabase& adat, int patientId, const QSqlRecord& visit) {
  VisitExtras extras;
  // The visit's id is the key into bno_has_rendel and beutalo.
  const int id = visit.value(QStringLiteral("id")).toInt();
  QSqlQuery q = platform::sql::Exec(adat, QStringLiteral("SELECT bno FROM bno_has_rendel WHERE rendelID=? ORDER BY id"),
                                    {id});
  while (q.next()) {
    const QString code = q.value(0).toString();
    // Each line is the code, two blanks, then the looked-up name.
    extras.diagnoses << code + QStringLiteral("  ") + merkunit::LookupBno(code, true);
  }
  q = platform::sql::Exec(adat, QStringLiteral("SELECT Tipus, Cel FROM beutalo WHERE rendelid=? ORDER BY id"), {id});
  while (q.next()) {
    // A type-2 row only sets the flag, and its Cel is not listed. Every other type adds its Cel to
    // the referrals.
    if (q.value(0).toInt() == 2) extras.certificate = true;
    else extras.referrals << q.value(1).toString();
  }
  // Sick pay is matched by patient and day, not by visit id. LIMIT 1 with ORDER BY id takes the
  // lowest-id intake of that day.
  q = platform::sql::Exec(adat,
                          QStringLiteral("SELECT TVDATUM, TDG, tpjellege, felvmodja FROM tappenz WHERE betegid=? "
                                         "AND rdatum IS NOT NULL AND rdatum=? ORDER BY id LIMIT 1"),
                          {patientId, visit.value(QStringLiteral("rdatum")).toDate()});
  if (q.next())
    extras.sickPay = SickPayIntake{q.value(0).toDate(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString()};
  return extras;
}

Header VisitHeader(const QSqlRecord& visit) {
  Header h;
  // A missing arrival time gives an invalid QTime and so an empty text.
  h.time = visit.value(QStringLiteral("rerk")).toTime().toString(QStringLiteral("HH:mm"));
  h.date = merkunit::DisplayDateHu(visit.value(QStringLiteral("rdatum")).toDate());
  h.naploszam = Text(visit, "naploszam");
  // Ambulant only when ell_form reads exactly "2".
  h.ambulant = Text(visit, "ell_form") == QStringLiteral("2");
  const QString place = Text(visit, "ell_hely");
  // Only a one-character code is looked up. "" or "12" gives -1 directly, and a single character
  // that is not in the list gives -1 from indexOf.
  h.placeIndex = place.size() == 1 ? static_cast<int>(visitdiagnoses::kPlaceCodes.indexOf(place)) : -1;
  // Only "N" means outside the TB; any other value, empty included, shows "TB terhére".
  h.payer = Text(visit, "elljogcim") == QStringLiteral("N") ? QStringLiteral("Nem TB terhére")
                                                              : QStringLiteral("TB terhére");
  const QString stamp = Text(visit, "rorvos");
  // The stamp follows the name in parentheses: stamp 12345 gives "Ellátó orvos: <name>  (12345)".
  h.doctor = QStringLiteral("Ellátó orvos: ") + merkunit::DoctorNameByStamp(stamp) + QStringLiteral("  (") + stamp +
             u')';
  return h;
}

QString VitalSignsLine(const QSqlRecord& visit) {
  // 130, 80 and 72 give "RR: 130/80 Hgmm   Pulzus: 72 /min". Missing values leave gaps, as in "RR:
  // / Hgmm".
  return QStringLiteral("RR: ") + Text(visit, "rrsyst") + u'/' + Text(visit, "rrdiast") +
         QStringLiteral(" Hgmm   Pulzus: ") + Text(visit, "pulzus") + QStringLiteral(" /min");
}

QString VisitHtml(const QSqlRecord& visit, const VisitExtras& extras, bool generalPractice) {
  QStringList sections;
  // The heading is escaped and set bold, and each line follows on its own break. An empty list
  // still yields the heading alone.
  auto section = [&sections](const QString& heading, const QStringList& lines) {
    QString s = QStringLiteral("<b>") + heading.toHtmlEscaped() + QStringLiteral("</b>");
    for (const QString& line : lines) s += QStringLiteral("<br>") + Html(line);
    sections << s;
  };
  section(QStringLiteral("Panasz: "), {Text(visit, "panasz")});
  QStringList status;
  // Here the vital-signs line is added whatever its values; the printout adds it only when rrsyst
  // is above zero.
  if (generalPractice) status << VitalSignsLine(visit);
  status << Text(visit, "statusz");
  section(QStringLiteral("Státusz: "), status);
  section(QStringLiteral("Diagnózisok: "), extras.diagnoses);
  section(QStringLiteral("Terápia: "), {Text(visit, "terapia")});
  section(QStringLiteral("Megjegyzés: "), {Text(visit, "rmegj")});
  section(QStringLiteral("Továbbküldés: "), extras.referrals);
  // The section appears only when ReadExtras found an intake on the visit's day.
  if (extras.sickPay) {
    const SickPayIntake& tp = *extras.sickPay;
    section(QStringLiteral("Táppénzre vétel: "),
            {QStringLiteral("TP kezdete: ") + merkunit::DisplayDateHu(tp.start) + QStringLiteral(" |  BNO: ") + tp.bno +
             QStringLiteral(" |  Jellege: ") + tp.kind + QStringLiteral(" |  Felv. módja: ") + tp.takenUp});
  }
  // Blanks as typed: diagnosis lines put two between code and name, and texts are often aligned.
  return QStringLiteral("<div style=\"white-space: pre-wrap\">") + sections.join(QStringLiteral("<br><br>")) +
         QStringLiteral("</div>");
}

platform::report::PreparedReport PrepareRendelesiLap(const QSqlRecord& visit, const QStringList& diagnoses,
                                                     bool generalPractice) {
  // The layout is loaded from the Qt resources.
  auto report = platform::report::Report::Load(QStringLiteral(":/patients/previous/layouts/frxRendelesilap.xml"));
  const Header h = VisitHeader(visit);
  report->SetVariable(QStringLiteral("praxisnév"), merkunit::OperatorName);
  report->SetVariable(QStringLiteral("praxiscim"), merkunit::OperatorAddress);
  report->SetVariable(QStringLiteral("név"), currentpatient::Get().CurrentPatientName);
  report->SetVariable(QStringLiteral("szuldatum"), currentpatient::Get().BirthDateText());
  report->SetVariable(QStringLiteral("taj"), currentpatient::Get().CurrentPatientTaj);
  report->SetVariable(QStringLiteral("lakcim"), currentpatient::Get().CurrentPatientAddress);
  report->SetVariable(QStringLiteral("datumido"), h.date + QStringLiteral("   ") + h.time);
  report->SetVariable(QStringLiteral("panasz"), Text(visit, "panasz"));
  const QString statusz = Text(visit, "statusz");
  // A NULL rrsyst reads as 0, so an unrecorded measurement leaves the status alone. Otherwise the
  // vital-signs line goes before the status, separated by one blank.
  report->SetVariable(QStringLiteral("statusz"), generalPractice && visit.value(QStringLiteral("rrsyst")).toInt() > 0
                                                     ? VitalSignsLine(visit) + u' ' + statusz
                                                     : statusz);
  report->SetVariable(QStringLiteral("terapia"), Text(visit, "terapia"));
  report->SetVariable(QStringLiteral("megjegyzes"), Text(visit, "rmegj"));
  // Diagnosis lines are joined with CR, the break this report's texts use.
  report->SetVariable(QStringLiteral("dg"), diagnoses.join(u'\r'));
  // The prepared report goes back to the caller, which prints it with its own options.
  return report->Prepare();
}

}  // namespace visithistory

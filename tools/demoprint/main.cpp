// Prints the demo's patient list, a visit sheet of its latest visit (a sample visit of its
// first patient while none is stored) and a prescription for that visit's patient on the default
// printer, read from the demo database and printed as the program prints them, so that the
// demo's print queue can be checked end to end (scripts/demo-printer check). The database
// account comes from the site settings of the program folder (HALVENOR_PROGRAM_DIR).
//   demoprint [host [port [database]]]     default 127.0.0.1 3307 halvenor_demo
// Each printout's line names the print job's title, which the demo's queue names its file after.
// Exits non-zero when the database cannot be read or a printout is refused.
#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/routines/dates.h"
#include "medication/gyogyunit.h"
#include "medication/prescription/rxprint.h"
#include "patients/lists/patientlist.h"
#include "patients/previous/visithistory.h"
#include "platform/report/output.h"
#include "platform/sql/sql.h"

namespace {

struct Printout {
  const char* name;
  platform::report::PreparedReport report;
};

std::vector<Printout> Prepare() {
  merkunit::LoadPracticeData();
  std::vector<Printout> out;
  const std::vector<patientlist::Row> rows = patientlist::Load(
      adatok->Adat(), patientlist::BuildQuery({.kind = patientlist::Kind::Both}), patientlist::SortKey::Name);
  out.push_back({"beteglista", patientlist::Prepare(rows, QStringLiteral("Minden beteg"), false)});

  // The latest stored visit; a demo where none is stored yet gets a sample visit (not stored)
  // of its first patient by the practice's first doctor.
  QSqlQuery last = platform::sql::Exec(adatok->Adat(), QStringLiteral("SELECT * FROM rendel ORDER BY rdatum DESC, id DESC LIMIT 1"));
  QSqlRecord visit;
  QStringList diagnoses;
  if (last.next()) {
    visit = last.record();
    diagnoses = visithistory::ReadExtras(adatok->Adat(), visit.value(QStringLiteral("betegid")).toInt(), visit).diagnoses;
  } else {
    QSqlQuery patient = platform::sql::Exec(adatok->Adat(), QStringLiteral("SELECT betegID FROM beteg ORDER BY NEV LIMIT 1"));
    QSqlQuery doctor = platform::sql::Exec(adatok->Adat(), QStringLiteral("SELECT pecsetszam FROM orvosok LIMIT 1"));
    if (!patient.next() || !doctor.next()) throw std::runtime_error("the demo database holds no patient or no doctor");
    visit = platform::sql::Exec(adatok->Adat(), QStringLiteral("SELECT * FROM rendel LIMIT 0")).record();
    const std::pair<const char*, QVariant> values[] = {
        {"betegid", patient.value(0)}, {"rdatum", QDate::currentDate()}, {"rerk", QTime(9, 30)},
        {"naploszam", QStringLiteral("1")}, {"rorvos", doctor.value(0)},
        {"panasz", QStringLiteral("Két napja lázas, torokfájás")}, {"statusz", QStringLiteral("Garat belövellt")},
        {"terapia", QStringLiteral("Algopyrin 3x1")}, {"rrsyst", 130}, {"rrdiast", 85}, {"pulzus", 72}};
    for (const auto& [field, value] : values) visit.setValue(QString::fromLatin1(field), value);
    diagnoses = {QStringLiteral("J0690  Heveny felső légúti fertőzés, k.m.n.")};
  }
  if (!currentpatient::LoadFromRow(adatok->Adat(), visit.value(QStringLiteral("betegid")).toInt()))
    throw std::runtime_error("the visit's patient is missing");
  out.push_back({"rendelési lap", visithistory::PrepareRendelesiLap(visit, diagnoses, true)});

  const currentpatient::Patient& p = currentpatient::Get();
  gyogyunit::Prescription rx;
  rx.RxPatientName = p.CurrentPatientName;
  rx.RxPatientAddress = p.CurrentPatientAddress;
  rx.RxPatientTaj = p.CurrentPatientTaj;
  rx.RxPatientBirthDateText = p.BirthDateText();
  rx.RxDateText = merkunit::DisplayDateHu(QDate::currentDate());
  merkunit::CurrentDoctorName = visithistory::VisitHeader(visit).doctor;
  out.push_back(
      {"recept", rxprint::PrepareRecept(rx, {.itemHtml = QStringLiteral("<b>Algopyrin 500 mg tabletta</b><br>S.: 3x1")})});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString host = args.size() > 1 ? args[1] : QStringLiteral("127.0.0.1");
  const int port = args.size() > 2 ? args[2].toInt() : 3307;
  const QString database = args.size() > 3 ? args[3] : QStringLiteral("halvenor_demo");
  Tadatok module;
  adatok = &module;
  module.SetTarget(Tadatok::AdatConnection, {host, port, Tadatok::LocalUser(), Tadatok::LocalPassword(), database});
  module.SetTarget(Tadatok::TorzsConnection, {host, port, Tadatok::LocalUser(), Tadatok::LocalPassword(), QStringLiteral("Torzsek")});
  std::vector<Printout> printouts;
  try {
    printouts = Prepare();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "A demó adatbázisa nem olvasható (%s:%d/%s): %s\n", qPrintable(host), port, qPrintable(database), e.what());
    adatok = nullptr;
    return 2;
  }
  int failed = 0;
  for (const Printout& p : printouts) {
    const bool printed = platform::report::Print(
        p.report, {.printerIndex = -1, .dialog = platform::report::PrinterDialog::Never, .copies = 1, .callerSaysFailure = true});
    std::printf("%s: %s (feladat: %s)\n", p.name, printed ? "nyomtatva" : "NEM SIKERÜLT",
                qPrintable(platform::report::JobTitle(p.report)));
    if (!printed) ++failed;
  }
  adatok = nullptr;
  return failed == 0 ? 0 : 1;
}

// The monthly insurer files on ten years of a generated practice (default 100,000 patients and
// 1,000,000 visits from 2015 to 2024, with diagnoses, consents, care programmes, referrals,
// vaccinations, prescriptions and status examinations): the time to build one month's itemised
// traffic file and its register-change, ambulant and international files. Goal: each under 2 s.
//
//   monthly_report_bench [--patients=N] [--visits=N]
//
// A plain timing program (each file is built three times; the best time counts). It starts its
// own MariaDB as the tests do.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <functional>

#include "bench/benchpractice.h"
#include "core/adatok.h"
#include "core/merkunit.h"
#include "platform/sql/sql.h"
#include "reports/itemised/itemisedfile.h"
#include "reports/registerfiles/registerfiles.h"
#include "support/database.h"

namespace {

int patients = 100000;
int visits = 1000000;
const QString kDb = QStringLiteral("havi_bench");

using platform::sql::Exec;

// Rows made by the server from its sequence tables. Visits spread over 3,650 days from 2015; every
// visit has one or two diagnoses, every tenth a referral, every fifth a prescription.
void Generate(const QSqlDatabase& db) {
  Exec(db, QStringLiteral(
               "INSERT INTO beteg (betegID, karton, TAJ, SZEM_AZON, NEV, NEM, SZULDATUM, BEDATUM, KIDATUM, AMB, "
               "AllampolgarsagID, KGYIG, KGYERV) "
               "SELECT seq, seq, LPAD(seq * 7, 9, '0'), '1', "
               "CONCAT(ELT(1 + seq % 6, 'Nagy', 'Kovács', 'Tóth', 'Szűcs', 'Őri', 'Ürge'), ' ', "
               "ELT(1 + seq % 5, 'Anna', 'Béla', 'Ödön', 'Zsófia', 'Győző'), ' ', seq), "
               "1 + seq % 2, DATE('1930-01-01') + INTERVAL (seq % 30000) DAY, "
               "DATE('2015-01-01') + INTERVAL (seq % 3650) DAY, "
               "IF(seq % 20 = 0, DATE('2015-01-01') + INTERVAL (seq % 3650 + 100) DAY, NULL), "
               "IF(seq % 9 = 0, 'A', NULL), 'HUN', IF(seq % 30 = 0, seq, NULL), "
               "IF(seq % 30 = 0, DATE('2030-01-01'), NULL) FROM seq_1_to_%1")
                   .arg(patients));
  const int perPatient = std::max(1, visits / std::max(1, patients));
  // One visit per patient and day: the day steps by 365 per visit round, shifted per patient.
  Exec(db, QStringLiteral(
               "INSERT INTO rendel (betegid, rdatum, rsorszam, naploszam, rorvos, ell_form, ell_hely, "
               "elljogcim, eu_adatlap, mentve) "
               "SELECT p.seq, DATE('2015-01-01') + INTERVAL ((v.seq - 1) * 365 + p.seq % 365) DAY, "
               "1 + p.seq % 60, CONCAT(DATE_FORMAT(DATE('2015-01-01') + INTERVAL ((v.seq - 1) * 365 + p.seq % 365) "
               "DAY, '%m%d'), '1', LPAD(1 + p.seq % 60, 3, '0')), '12345', IF(p.seq % 9 = 0, '2', '1'), "
               "IF(p.seq % 11 = 0, '2', '1'), 'T', IF(p.seq % 97 = 0, '1', '2'), 1 "
               "FROM seq_1_to_%1 p JOIN seq_1_to_%2 v")
                   .arg(patients)
                   .arg(perPatient));
  Exec(db, QStringLiteral("INSERT INTO bno_has_rendel (rendelid, bno, ell_ok) SELECT id, "
                          "ELT(1 + id % 4, 'J0690', 'I10H0', 'Z0000', 'E1190'), '1' FROM rendel"));
  Exec(db, QStringLiteral("INSERT INTO bno_has_rendel (rendelid, bno, ell_ok) SELECT id, 'M5450', '2' FROM rendel "
                          "WHERE id % 3 = 0"));
  Exec(db, QStringLiteral("INSERT INTO adatkezeles (betegID, DATUM, NYILATK) SELECT betegid, rdatum, 1 FROM rendel "
                          "WHERE id % 4 = 0"));
  Exec(db, QStringLiteral("INSERT INTO gondozas (betegID, KEZDETE, NAPLOSZAM, bno, GONDKOD, KEZD_OKA) "
                          "SELECT betegid, rdatum, naploszam, 'I10H0', '04B', 'H' FROM rendel WHERE id % 50 = 0"));
  Exec(db, QStringLiteral("INSERT INTO beutalo (RendelID, Naploszam, Tipus, betegid, datum, TOV_OK, TOV_IR, "
                          "TOV_ESZK, TOV_BNO, surgosseg) SELECT id, naploszam, 0, betegid, rdatum, '1', '123451234', "
                          "IF(id % 7 = 0, '5', '1'), 'J0690', 0 FROM rendel WHERE id % 10 = 0"));
  Exec(db, QStringLiteral("INSERT INTO oltasok (betegID, datum, OENO) SELECT betegid, rdatum, "
                          "ELT(1 + id % 5, '43591', '43592', '43593', '43594', '11111') FROM rendel WHERE id % 25 = 0"));
  Exec(db, QStringLiteral("INSERT INTO recept (betegID, rpdatum, rsorszam, naplokotet, gyfs_jel, ttt, gysznev, "
                          "gyszmenny, jogcim, gy_bno) SELECT betegid, rdatum, rsorszam, '1', 'V', "
                          "IF(id % 40 = 0, 'maginev', '123456789'), IF(id % 40 = 0, 'Kenőcs', 'Algopyrin'), 1, "
                          "'100', 'J0690' FROM rendel WHERE id % 5 = 0"));
  Exec(db, QStringLiteral("INSERT INTO magi (MAGINEVE, ANYAG1, ANYAG1TTT, ANYAG1MENY, ANYAG2, ANYAG2TTT, ANYAG2MENY) "
                          "VALUES ('Kenőcs', 'Acidum', '200000123', '12.5', 'Vaselinum', '200000999', '100')"));
  Exec(db, QStringLiteral("INSERT INTO status (betegID, STKOD, STDATUM, RSORSZAM, GBNO) SELECT betegid, "
                          "ELT(1 + id % 4, '1', '5', '9', 'C'), rdatum, rsorszam, 'Z0010' FROM rendel WHERE id % 30 = 0"));
  Exec(db, QStringLiteral("INSERT INTO betegidegen (BetegID, NyomtAzon, BiztAzon, KbiztOrszagID) "
                          "SELECT betegID, 'EUCARD', 'X1', 'DE' FROM beteg WHERE betegID % 97 = 0"));
}

double Best(const std::function<void()>& step) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    QElapsedTimer t;
    t.start();
    step();
    best = std::min(best, t.nsecsElapsed() / 1e9);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  benchpractice::ParseSizes(argc, argv, patients, visits);
  QCoreApplication app(argc, argv);
  const QSqlDatabase db = benchpractice::FreshPractice(kDb);
  QElapsedTimer t;
  t.start();
  Generate(db);
  std::printf("generated %d patients and %lld visits in %.1f s\n", patients,
              platform::sql::Scalar(db, QStringLiteral("SELECT COUNT(*) FROM rendel")).toLongLong(),
              t.nsecsElapsed() / 1e9);

  merkunit::JournalVolume = QStringLiteral("1");
  merkunit::ProgramIdText = QStringLiteral("Corvel Plus").leftJustified(30);
  reportmonth::Practice practice;
  practice.countyCode = QStringLiteral("05");
  practice.serviceCode = QStringLiteral("1234");
  practice.providerCode = QStringLiteral("891234");
  practice.operatorCode = QStringLiteral("7654321");
  practice.doctorStamp = QStringLiteral("12345");
  const reportmonth::Period month = reportmonth::MakePeriod(2020, 6);
  int lines = 0;
  const double itemisedTime = Best([&] {
    lines = itemised::BuildReport(db, practice, month, QDateTime::currentDateTime()).file.Bytes().count('\n');
  });
  std::printf("itemised file of %d/%02d: %d lines in %.3f s\n", month.year, month.month, lines, itemisedTime);
  const double changeTime = Best([&] { registerfiles::BuildRegisterChange(db, practice, month); });
  std::printf("register-change file: %.3f s\n", changeTime);
  const double ambulantTime = Best([&] { registerfiles::BuildAmbulant(db, practice, month); });
  std::printf("ambulant file: %.3f s\n", ambulantTime);
  const double internationalTime = Best([&] { registerfiles::BuildInternational(db, practice, month); });
  std::printf("international file: %.3f s\n", internationalTime);
  return 0;
}

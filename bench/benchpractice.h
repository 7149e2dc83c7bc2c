#pragma once
// What every benchmark on generated practice data shares: the size options
// (--patients=N, --visits=N), a fresh practice database on the benchmark's own MariaDB with
// the data module pointed at it, and the practice's generated years.
#include <QSqlDatabase>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/adatok.h"
#include "platform/sql/sql.h"
#include "support/database.h"

namespace benchpractice {

inline void ParseSizes(int argc, char** argv, int& patients, int& visits) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--patients=", 11) == 0) patients = std::max(1, std::atoi(argv[i] + 11));
    if (std::strncmp(argv[i], "--visits=", 9) == 0) visits = std::max(1, std::atoi(argv[i] + 9));
  }
}

// Needs the application object.
inline QSqlDatabase FreshPractice(const QString& name) {
  testsupport::FreshDatabase(name, QStringLiteral("practice"));
  const auto& s = testsupport::Server();
  adatok = new Tadatok;
  adatok->SetTarget(Tadatok::AdatConnection, {s.host, s.port, s.user, s.password, name});
  return adatok->Adat();
}

// Ten years of a practice, made by the server from its sequence tables. Visits spread over 3,650
// days from 2015; every visit has one or two diagnoses with their activity codes, every tenth a
// referral (to laboratory, imaging or elsewhere, one in three to an institution that admits),
// every fifth a prescription; one in fifty starts a care programme in one of six disease groups,
// one programme in three ended a year later. Birth dates run from 1930 to 2012, so about one
// patient in eight is a child in the later years. What picks the visits' rows and codes is a
// hash of the visit's id, so that every day gets its share.
inline void Generate(const QSqlDatabase& db, int patients, int visits) {
  using platform::sql::Exec;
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
  // Stored day by day, as a practice stores them, so that a year's visits lie together.
  Exec(db, QStringLiteral(
               "INSERT INTO rendel (betegid, rdatum, rsorszam, naploszam, rorvos, ell_form, ell_hely, "
               "elljogcim, eu_adatlap, mentve) "
               "SELECT p.seq, DATE('2015-01-01') + INTERVAL ((v.seq - 1) * 365 + p.seq % 365) DAY, "
               "1 + p.seq % 60, CONCAT(DATE_FORMAT(DATE('2015-01-01') + INTERVAL ((v.seq - 1) * 365 + p.seq % 365) "
               "DAY, '%m%d'), '1', LPAD(1 + p.seq % 60, 3, '0')), '12345', IF(p.seq % 9 = 0, '2', '1'), "
               "IF(p.seq % 11 = 0, '2', '1'), 'T', IF(p.seq % 97 = 0, '1', '2'), 1 "
               "FROM seq_1_to_%1 p JOIN seq_1_to_%2 v ORDER BY 2, 1")
                   .arg(patients)
                   .arg(perPatient));
  // A visit's diagnoses lie together, its first one first.
  Exec(db, QStringLiteral("INSERT INTO bno_has_rendel (rendelid, bno, tevkod, ell_ok) SELECT * FROM ("
                          "SELECT id, ELT(1 + CRC32(id) % 4, 'J0690', 'I10H0', 'Z0000', 'E1190'), "
                          "ELT(1 + CRC32(id) % 7, 1, 5, 4, 12, 15, 13, 0), '1' AS ell_ok FROM rendel "
                          "UNION ALL SELECT id, 'M5450', 1, '2' FROM rendel WHERE CRC32(id) % 3 = 0) d "
                          "ORDER BY 1, ell_ok"));
  Exec(db, QStringLiteral("INSERT INTO adatkezeles (betegID, DATUM, NYILATK) SELECT betegid, rdatum, 1 FROM rendel "
                          "WHERE CRC32(id) % 4 = 0"));
  Exec(db, QStringLiteral("INSERT INTO gondozas (betegID, KEZDETE, NAPLOSZAM, bno, GONDKOD, KEZD_OKA, vege) "
                          "SELECT betegid, rdatum, naploszam, "
                          "ELT(1 + CRC32(id) DIV 50 % 6, 'I10H0', 'E1190', 'J4590', 'C5090', 'F3200', 'M4190'), '04B', 'H', "
                          "IF(CRC32(id) DIV 50 % 3 = 0, rdatum + INTERVAL 1 YEAR, NULL) FROM rendel WHERE CRC32(id) % 50 = 0"));
  Exec(db, QStringLiteral("INSERT INTO beutalo (RendelID, Naploszam, Tipus, betegid, datum, TOV_OK, TOV_IR, "
                          "TOV_ESZK, TOV_BNO, surgosseg) SELECT id, naploszam, 0, betegid, rdatum, "
                          "ELT(1 + CRC32(id) DIV 10 % 4, '1', '2', '3', '3'), IF(CRC32(id) DIV 10 % 3 = 0, '123411234', '123451234'), "
                          "IF(CRC32(id) % 7 = 0, '5', '1'), 'J0690', 0 FROM rendel WHERE CRC32(id) % 10 = 0"));
  Exec(db, QStringLiteral("INSERT INTO oltasok (betegID, datum, OENO) SELECT betegid, rdatum, "
                          "ELT(1 + CRC32(id) DIV 25 % 5, '43591', '43592', '43593', '43594', '11111') FROM rendel WHERE CRC32(id) % 25 = 0"));
  Exec(db, QStringLiteral("INSERT INTO recept (betegID, rpdatum, rsorszam, naplokotet, gyfs_jel, ttt, gysznev, "
                          "gyszmenny, jogcim, gy_bno) SELECT betegid, rdatum, rsorszam, '1', 'V', "
                          "IF(CRC32(id) % 40 = 0, 'maginev', '123456789'), IF(CRC32(id) % 40 = 0, 'Kenőcs', 'Algopyrin'), 1, "
                          "'100', 'J0690' FROM rendel WHERE CRC32(id) % 5 = 0"));
  Exec(db, QStringLiteral("INSERT INTO magi (MAGINEVE, ANYAG1, ANYAG1TTT, ANYAG1MENY, ANYAG2, ANYAG2TTT, ANYAG2MENY) "
                          "VALUES ('Kenőcs', 'Acidum', '200000123', '12.5', 'Vaselinum', '200000999', '100')"));
  Exec(db, QStringLiteral("INSERT INTO status (betegID, STKOD, STDATUM, RSORSZAM, GBNO) SELECT betegid, "
                          "ELT(1 + CRC32(id) DIV 30 % 4, '1', '5', '9', 'C'), rdatum, rsorszam, 'Z0010' FROM rendel WHERE CRC32(id) % 30 = 0"));
  Exec(db, QStringLiteral("INSERT INTO betegidegen (BetegID, NyomtAzon, BiztAzon, KbiztOrszagID) "
                          "SELECT betegID, 'EUCARD', 'X1', 'DE' FROM beteg WHERE betegID % 97 = 0"));
  // Statistics as a practice's server would have them after its nightly recalculation.
  Exec(db, QStringLiteral("ANALYZE TABLE beteg, rendel, bno_has_rendel, gondozas, beutalo"));
}

}  // namespace benchpractice

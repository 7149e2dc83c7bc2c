#pragma once
// A fixture month (March 2024) holding a row of every kind the monthly files report: saved and
// unsaved visits, diagnoses with a Z code, consents, public-healthcare cards, care programmes,
// referrals with a transport, vaccinations, plain and magistral prescriptions, child status
// examinations, adult screenings. Rows outside the month or of other kinds sit beside them and
// must not appear.
#include <QDate>
#include <QSqlDatabase>
#include <QVariant>
#include <initializer_list>
#include <utility>

#include "platform/sql/sql.h"
#include "support/text.h"

namespace reportstest {

using Row = std::initializer_list<std::pair<const char*, QVariant>>;

inline int Insert(const QSqlDatabase& db, const char* table, Row row) {
  platform::sql::RowWriter w(db, QString::fromLatin1(table));
  for (const auto& [column, value] : row) w.Set(QString::fromLatin1(column), value);
  return int(w.Insert());
}

struct FixtureMonth {
  int anna = 0, peter = 0, ambulant = 0;
  int annaVisit = 0, peterVisit = 0, ambulantVisit = 0;
};

inline FixtureMonth AddFixtureMonth(const QSqlDatabase& db) {
  using testsupport::S;
  FixtureMonth m;
  m.anna = Insert(db, "beteg",
                  {{"NEV", S("Kovács Anna")}, {"NEM", "2"}, {"SZULDATUM", QDate(1970, 4, 5)}, {"TAJ", "111111110"},
                   {"SZEM_AZON", "1"}, {"AllampolgarsagID", "HUN"}, {"karton", 123}, {"KGYIG", "123456789"},
                   {"KGYERV", QDate(2024, 12, 31)}, {"BEDATUM", QDate(2001, 1, 2)}});
  m.peter = Insert(db, "beteg",
                   {{"NEV", S("Nagy Péter")}, {"NEM", "1"}, {"SZULDATUM", QDate(2018, 6, 7)}, {"TAJ", "222222220"},
                    {"SZEM_AZON", "1"}, {"AllampolgarsagID", "HUN"}, {"karton", 45}, {"BEDATUM", QDate(2018, 7, 1)}});
  // Ambulant, with a card that ran out after the visit but long before the file is made.
  m.ambulant = Insert(db, "beteg",
                      {{"NEV", S("Szabó Ödön")}, {"NEM", "1"}, {"SZULDATUM", QDate(1950, 1, 1)}, {"TAJ", "K12345"},
                       {"SZEM_AZON", "3"}, {"AllampolgarsagID", "DEU"}, {"AMB", "A"}, {"KGYIG", " 98765 "},
                       {"KGYERV", QDate(2024, 3, 10)}});

  m.annaVisit = Insert(db, "rendel",
                       {{"betegid", m.anna}, {"rdatum", QDate(2024, 3, 4)}, {"naploszam", "03041001"},
                        {"rorvos", "67890"}, {"ell_form", "1"}, {"ell_hely", "1"}, {"rsorszam", 1}});
  m.peterVisit = Insert(db, "rendel",
                        {{"betegid", m.peter}, {"rdatum", QDate(2024, 3, 11)}, {"naploszam", "03111002"},
                         {"rorvos", "67890"}, {"ell_form", "1"}, {"ell_hely", "2"}, {"terkat", "02"},
                         {"kvazitaj", "999888777"}, {"rsorszam", 2}});
  m.ambulantVisit = Insert(db, "rendel",
                           {{"betegid", m.ambulant}, {"rdatum", QDate(2024, 3, 5)}, {"naploszam", "03051003"},
                            {"rorvos", "67890"}, {"ell_form", "2"}, {"ell_hely", "1"}, {"terkat", " "},
                            {"elljogcim", "T"}, {"rsorszam", 3}});
  // Opened and never saved; a vaccination of that day still finds it.
  Insert(db, "rendel", {{"betegid", m.anna}, {"rdatum", QDate(2024, 3, 20)}});
  // The next month.
  const int april = Insert(db, "rendel",
                           {{"betegid", m.anna}, {"rdatum", QDate(2024, 4, 2)}, {"naploszam", "04021001"},
                            {"ell_form", "1"}, {"ell_hely", "1"}});

  Insert(db, "bno_has_rendel", {{"rendelid", m.annaVisit}, {"bno", "J0690"}, {"ell_ok", "1"}});
  Insert(db, "bno_has_rendel", {{"rendelid", m.annaVisit}, {"bno", "Z0000"}, {"ell_ok", "2"}});
  Insert(db, "bno_has_rendel", {{"rendelid", m.annaVisit}, {"bno", "I10H0"}, {"ell_ok", "1"}});
  Insert(db, "bno_has_rendel", {{"rendelid", m.ambulantVisit}, {"bno", "I10H0"}, {"ell_ok", "1"}});
  Insert(db, "bno_has_rendel", {{"rendelid", april}, {"bno", "J0690"}, {"ell_ok", "1"}});

  Insert(db, "adatkezeles", {{"betegID", m.anna}, {"DATUM", QDate(2024, 3, 4)}, {"NYILATK", 1}});
  Insert(db, "adatkezeles", {{"betegID", m.peter}, {"DATUM", QDate(2024, 3, 1)}, {"NYILATK", 2}});  // another day

  // Started at Anna's visit and open; started and ended there; ended as "000"; and the
  // ambulant patient's, ended at his visit.
  Insert(db, "gondozas",
         {{"betegID", m.anna}, {"KEZDETE", QDate(2024, 3, 4)}, {"NAPLOSZAM", "03041001"}, {"bno", "i10h0"},
          {"GONDKOD", "04B"}, {"KEZD_OKA", "H"}});
  Insert(db, "gondozas",
         {{"betegID", m.anna}, {"KEZDETE", QDate(2024, 3, 4)}, {"NAPLOSZAM", "03041001"}, {"bno", "E1190"},
          {"GONDKOD", "01B"}, {"KEZD_OKA", "S"}, {"vege", QDate(2024, 3, 4)}, {"VEGOKA", "A"},
          {"VEGENAPLO", "03041001"}});
  Insert(db, "gondozas",
         {{"betegID", m.anna}, {"KEZDETE", QDate(2024, 3, 4)}, {"NAPLOSZAM", "03041001"}, {"bno", "J4500"},
          {"GONDKOD", "000"}, {"KEZD_OKA", "H"}});
  Insert(db, "gondozas",
         {{"betegID", m.ambulant}, {"KEZDETE", QDate(2023, 5, 2)}, {"NAPLOSZAM", "05021003"}, {"bno", "I2500"},
          {"GONDKOD", "02B"}, {"KEZD_OKA", "G"}, {"vege", QDate(2024, 3, 5)}, {"VEGENAPLO", "03051003"}});

  // A transport referral, a referral without an institution, and Péter's referral whose outcome
  // his status examination carries; Anna's referral of the same day and diagnosis is not his.
  Insert(db, "beutalo",
         {{"RendelID", m.annaVisit}, {"Naploszam", "03041001"}, {"Tipus", 0}, {"betegid", m.anna},
          {"datum", QDate(2024, 3, 4)}, {"TOV_OK", "1"}, {"TOV_IR", "123451234"}, {"TOV_ESZK", "5"},
          {"TOV_BNO", ""}, {"KT_UT", "KT123"}, {"surgosseg", 2}});
  Insert(db, "beutalo",
         {{"RendelID", m.annaVisit}, {"Naploszam", "03041001"}, {"Tipus", 2}, {"betegid", m.anna},
          {"datum", QDate(2024, 3, 4)}, {"TOV_IR", " "}});
  Insert(db, "beutalo",
         {{"RendelID", m.annaVisit}, {"Naploszam", "03041001"}, {"Tipus", 0}, {"betegid", m.anna},
          {"datum", QDate(2024, 3, 11)}, {"TOV_OK", "4"}, {"TOV_BNO", "Z0010"}});
  Insert(db, "beutalo",
         {{"RendelID", m.peterVisit}, {"Naploszam", "03111002"}, {"Tipus", 0}, {"betegid", m.peter},
          {"datum", QDate(2024, 3, 11)}, {"TOV_OK", "3"}, {"TOV_IR", "987654321"}, {"TOV_ESZK", "1"},
          {"TOV_BNO", "Z0010"}, {"surgosseg", 0}});

  Insert(db, "oltasok", {{"betegID", m.peter}, {"datum", QDate(2024, 3, 11)}, {"OENO", "43591"}});
  Insert(db, "oltasok", {{"betegID", m.anna}, {"datum", QDate(2024, 3, 20)}, {"OENO", "43593"}});
  Insert(db, "oltasok", {{"betegID", m.anna}, {"datum", QDate(2024, 3, 4)}, {"OENO", "11111"}});  // not counted
  Insert(db, "oltasok", {{"betegID", m.anna}, {"datum", QDate(2024, 3, 21)}, {"OENO", "43594"}});  // no visit

  Insert(db, "recept",
         {{"betegID", m.anna}, {"rpdatum", QDate(2024, 3, 4)}, {"rsorszam", 1}, {"naplokotet", "2"},
          {"gyfs_jel", "V"}, {"ttt", "123456789"}, {"gysznev", "Algopyrin"}, {"gyszmenny", 2}, {"jogcim", "100"},
          {"gy_bno", "j0690"}});
  Insert(db, "recept",
         {{"betegID", m.anna}, {"rpdatum", QDate(2024, 3, 4)}, {"rsorszam", 1}, {"naplokotet", "2"},
          {"gyfs_jel", "V"}, {"ttt", "maginev"}, {"gysznev", S("Szalicilos kenőcs")}, {"gyszmenny", 1},
          {"jogcim", "100"}});
  Insert(db, "recept",
         {{"betegID", m.anna}, {"rpdatum", QDate(2024, 3, 4)}, {"rsorszam", 1}, {"naplokotet", "2"},
          {"gyfs_jel", "V"}, {"ttt", ""}, {"gysznev", "Ismeretlen"}, {"gyszmenny", 1}, {"jogcim", "100"}});
  Insert(db, "recept",  // a recipe the practice no longer has: nothing
         {{"betegID", m.anna}, {"rpdatum", QDate(2024, 3, 4)}, {"rsorszam", 1}, {"naplokotet", "2"},
          {"ttt", "maginev"}, {"gysznev", "Elveszett"}, {"jogcim", "100"}});
  Insert(db, "magi",
         {{"MAGINEVE", S("Szalicilos kenőcs")}, {"ANYAG1", "Acidum salicylicum"}, {"ANYAG1TTT", "200000123"},
          {"ANYAG1MENY", "12.5"}, {"ANYAG2", "Aqua"}, {"ANYAG2TTT", " "}, {"ANYAG2MENY", "50"},
          {"ANYAG9", "Vaselinum"}, {"ANYAG9TTT", "200000999"}, {"ANYAG9MENNY", "100"}});

  // A boy's examination of kind "9" and a girl's of kind "A"; one of the month before.
  Insert(db, "status",
         {{"betegID", m.peter}, {"STKOD", "9"}, {"STDATUM", QDate(2024, 3, 11)}, {"RSORSZAM", 2}, {"GBNO", "z0010"}});
  Insert(db, "status", {{"betegID", m.anna}, {"STKOD", "A"}, {"STDATUM", QDate(2024, 3, 4)}, {"RSORSZAM", 1}});
  Insert(db, "status", {{"betegID", m.anna}, {"STKOD", "1"}, {"STDATUM", QDate(2024, 2, 28)}, {"RSORSZAM", 7}});
  // Adult screenings: three codes; a rest shorter than a code; none of the next month.
  Insert(db, "szures", {{"betegid", m.anna}, {"datum", QDate(2024, 3, 4)}, {"RSORSZAM", 1}, {"BNO", "i10h0"},
                        {"SZURKODOK", "101102103 "}});
  Insert(db, "szures", {{"betegid", m.ambulant}, {"datum", QDate(2024, 3, 5)}, {"RSORSZAM", 3}, {"SZURKODOK", "10"}});
  Insert(db, "szures", {{"betegid", m.anna}, {"datum", QDate(2024, 4, 2)}, {"RSORSZAM", 1}, {"SZURKODOK", "101"}});
  return m;
}

}  // namespace reportstest

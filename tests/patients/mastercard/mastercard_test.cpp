// The master card: its rules, the list's question, each mode of the card saving its row, the
// refusals before a save, a failed save, and the visit sheet's notice after a new card.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/services.h"
#include "patients/mastercard/mastercarddata.h"
#include "patients/mastercard/mastercardrules.h"
#include "patients/mastercard/mastercardservices.h"
#include "patients/mastercard/torzskardlg.h"
#include "patients/mastercard/torzskarvaldlg.h"
#include "patients/patientfixture.h"
#include "patients/visit/rendelesdlg.h"
#include "platform/sql/rowguard.h"
#include "platform/sql/storablenumber.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/text.h"
#include "support/workstation.h"

using namespace patienttest;
using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::S;

namespace mastercardtest {

// Hungarian locale for the text conversions below, so numbers come out with a decimal comma: a
// stored 81.5 becomes "81,5" and 178.0 becomes "178".
const QLocale kHu(QLocale::Hungarian, QLocale::Hungary);

// A fixed today keeps the boundaries steady: a card 179 days old triggers the question and one 180
// days old does not. A card from today also triggers it, and an invalid date (no earlier card)
// never does.
TEST(MasterCardRulesTest, QuestionAgeLimitAndOperationYears) {
  const QDate today(2024, 6, 30);
  EXPECT_TRUE(mastercard::AskBeforeNewCard(today.addDays(-179), today));
  EXPECT_FALSE(mastercard::AskBeforeNewCard(today.addDays(-180), today));
  EXPECT_TRUE(mastercard::AskBeforeNewCard(today, today));
  EXPECT_FALSE(mastercard::AskBeforeNewCard({}, today));

  // 13 years and 5 months: not yet; 13 years and 7 months: asked.
  EXPECT_FALSE(mastercard::AsksAdultHabits(today.addYears(-13).addMonths(-5), today));
  EXPECT_TRUE(mastercard::AsksAdultHabits(today.addYears(-13).addMonths(-7), today));
  // An invalid birth date does not ask about the adult habits.
  EXPECT_FALSE(mastercard::AsksAdultHabits({}, today));

  // Years from 1900 to 2050 inclusive pass, and so does an empty or blank text (no year given).
  // Letters, a sign or a year outside the range are refused.
  const std::pair<const char*, bool> years[] = {{"1899", false}, {"1900", true}, {"2050", true}, {"2051", false},
                                                {"", true},      {"   ", true},  {"19a0", false}, {"-1", false}};
  for (const auto& [text, accepted] : years) EXPECT_EQ(mastercard::OperationYearAccepted(text), accepted) << text;
}

// The newest card's texts are carried over through the locale, except blood pressure. With an
// earlier card it restarts as "0" rather than empty. A NULL finding such as NYALKAH stays empty,
// so the normal findings can fill it.
TEST(MasterCardRulesTest, NewCardCopiesTheNewestButNotItsPressure) {
  const QVariantMap newest = {{"SULY", 81.5},        {"MAGASSAG", 178.0},  {"RRSYST", 145},     {"RRDIAST", 95},
                              {"BOR", S("Sápadt")},  {"CHR_BNO1", "I10H0"}, {"MUTET", "Appendectomia"},
                              {"MUTETEVE", "1998"},  {"NIKOTINDB", 20},     {"NYALKAH", QVariant()}};
  mastercard::Texts texts = mastercard::NewCardTexts(newest, kHu);
  EXPECT_EQ(texts["SULY"], "81,5");
  EXPECT_EQ(texts["MAGASSAG"], "178");
  // 145 on the newest card is not copied: the new card shows "0".
  EXPECT_EQ(texts["RRSYST"], "0");
  EXPECT_EQ(texts["RRDIAST"], "0");
  EXPECT_EQ(texts["CHR_BNO1"], "I10H0");
  EXPECT_EQ(texts["MUTET"], "Appendectomia");
  EXPECT_EQ(texts["MUTETEVE"], "1998");
  EXPECT_EQ(texts["NIKOTINDB"], "20");
  // Normal findings go only where the copy left the finding empty.
  mastercard::ApplyNormalFindings(texts);
  EXPECT_EQ(texts["BOR"], S("Sápadt"));
  EXPECT_EQ(texts["NYALKAH"], S("Kp. vérbő"));
  EXPECT_EQ(texts["ERZEKSZERV"], S("Épek"));
  EXPECT_EQ(texts["EGYEB"], "");

  // A first card starts empty, blood pressure too.
  mastercard::Texts first = mastercard::NewCardTexts(std::nullopt, kHu);
  // Without an earlier card the pressure is empty, not "0", unlike the copied case above.
  EXPECT_EQ(first["RRSYST"], "");
  mastercard::ApplyNormalFindings(first);
  // On an empty first card every normal finding is filled in.
  for (const auto& [column, normal] : mastercard::NormalFindings()) EXPECT_EQ(first[column], normal) << column.toStdString();
}

// The status examination overwrites weight, length and the findings it carries. An empty value
// there empties the card's field. MOZGASSZER and ERZEKSZERV keep the normal findings they had
// before.
TEST(MasterCardRulesTest, StatusExaminationTakesOverWeightLengthAndFindings) {
  mastercard::Texts texts = mastercard::NewCardTexts(std::nullopt, kHu);
  mastercard::ApplyNormalFindings(texts);
  merkunit::Tstatusrekord status;
  status.suly = "18,4";
  status.hossz = "";
  status.bor = S("Ekzémás");
  status.nyh = "";  // left empty in the examination: stays empty here
  status.ideg = S("Ép");
  // TOROK had its normal finding and is emptied here because the status record leaves it empty.
  mastercard::ApplyStatusExamination(texts, status, kHu);
  EXPECT_EQ(texts["SULY"], "18,4");
  EXPECT_EQ(texts["MAGASSAG"], "");
  EXPECT_EQ(texts["BOR"], S("Ekzémás"));
  EXPECT_EQ(texts["NYALKAH"], "");
  EXPECT_EQ(texts["TOROK"], "");
  EXPECT_EQ(texts["IDEGRSZ"], S("Ép"));
  EXPECT_EQ(texts["MOZGASSZER"], S("L. ép"));
  EXPECT_EQ(texts["ERZEKSZERV"], S("Épek"));
  // A weight that is no number leaves the card's own.
  texts["SULY"] = "17";
  status.suly = "kb. 18";
  // Under the Hungarian locale "kb. 18" does not parse, so the "17" already on the card stays.
  mastercard::ApplyStatusExamination(texts, status, kHu);
  EXPECT_EQ(texts["SULY"], "17");
}

// Texts become column values. A decimal comma is read as a number, a blank text becomes NULL, BNO
// codes are upper-cased and plain texts are kept as they are.
TEST(MasterCardRulesTest, TextsBecomeStoredValues) {
  mastercard::Texts texts = mastercard::NewCardTexts(std::nullopt, kHu);
  texts["SULY"] = "72,5";
  // A single blank counts as empty and is stored as NULL.
  texts["MAGASSAG"] = " ";
  texts["RRSYST"] = "130";
  // A lower-case code is stored upper-case: "i10h0" becomes "I10H0".
  texts["CHR_BNO2"] = "i10h0";
  texts["BOR"] = S("Őszes");
  const QVariantMap values = mastercard::ValuesOfTexts(texts);
  EXPECT_DOUBLE_EQ(values["SULY"].toDouble(), 72.5);
  EXPECT_TRUE(values["MAGASSAG"].isNull());
  EXPECT_EQ(values["RRSYST"].toInt(), 130);
  EXPECT_TRUE(values["RRDIAST"].isNull());
  EXPECT_EQ(values["CHR_BNO2"].toString(), "I10H0");
  EXPECT_EQ(values["BOR"].toString(), S("Őszes"));
  EXPECT_TRUE(values["EGYEB"].isNull());
  // Three refusals: letters in a decimal field, a decimal in a whole-number field ("8,5" for
  // diastolic pressure), and a word in the nicotine count. Each refusal leaves the shared texts
  // untouched, since it works on a copy.
  for (const auto& [column, text] : {std::pair{"SULY", "7x"}, std::pair{"RRDIAST", "8,5"}, std::pair{"NIKOTINDB", "sok"}}) {
    mastercard::Texts bad = texts;
    bad[column] = text;
    try {
      mastercard::ValuesOfTexts(bad);
      ADD_FAILURE() << column << " taken";
    } catch (const platform::sql::NotANumber& refusal) {
      // The refusal names the field by its caption, the same one NumberCaption gives for the
      // column.
      EXPECT_EQ(refusal.Field(), mastercard::NumberCaption(QString::fromLatin1(column)));
    }
  }
}

// Each test starts with no cards, no refusing trigger, no departed browsing and default status
// values. A 45-year-old patient is current, and patient_ holds that patient's id.
class MasterCardFormTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    Exec(Db(), "DELETE FROM torzskarton");
    // A trigger left behind by a test that stopped midway would refuse every insert, so it is
    // dropped before the test as well as after.
    Exec(Db(), "DROP TRIGGER IF EXISTS torzskarton_refused");
    merkunit::BrowsingDepartedPatients = false;
    merkunit::StatusDefaults = {};
    patient_ = Choose(S("Kovács Őrs"), QDate::currentDate().addYears(-45));
  }
  // The visit sheet test registers services, so the handlers are cleared before the next test
  // runs.
  void TearDown() override {
    Exec(Db(), "DROP TRIGGER IF EXISTS torzskarton_refused");
    services::Handlers().clear();
    DatabaseFixture::TearDown();
  }
  // Adds the patient and makes them current. Every chosen patient gets the same TAJ.
  int Choose(const QString& name, const QDate& birth) {
    const int id = int(AddPatient(Db(), {name, birth, QStringLiteral("123456788")}));
    testsupport::MakePatientCurrent(Db(), id);
    return id;
  }
  // Inserts one card for patient_ with the given date and the given columns, and returns the new
  // id.
  int AddCard(const QDate& date, const QVariantMap& values) {
    platform::sql::RowWriter w(Db(), "torzskarton");
    w.Set("betegID", patient_).Set("DATUM", date);
    for (auto it = values.begin(); it != values.end(); ++it) w.Set(it.key(), it.value());
    return int(w.Insert());
  }
  int CardCount() { return Scalar(Db(), "SELECT COUNT(*) FROM torzskarton WHERE betegID=?", {patient_}).toInt(); }
  // Reads one column of a card by its id. The column name is pasted into the SQL text, so only
  // fixed names are passed.
  QVariant Card(const char* column, int id) {
    return Scalar(Db(), QStringLiteral("SELECT %1 FROM torzskarton WHERE id=?").arg(QString::fromLatin1(column)), {id});
  }
  // Runs `inCard` on the card once it is open, then closes it with "Rögzít".
  static void WhenCardOpens(std::function<void(TTorzskarDlg&)> inCard) {
    // A zero-delay timer fires only once the event loop runs, which means after the card's modal
    // loop has started and the global TorzskarDlg points at it. If the callback has already closed
    // the card, the card is not saved a second time.
    QTimer::singleShot(0, [inCard] {
      ASSERT_NE(TorzskarDlg, nullptr);
      inCard(*TorzskarDlg);
      if (TorzskarDlg && TorzskarDlg->isVisible()) TorzskarDlg->RogzitBtnClick();
    });
  }
  int patient_ = 0;
  testsupport::MessageScript messages_;
};

TEST_F(MasterCardFormTest, NewCardFromTheListCopiesTheNewestAndAViewedCardIsUpdatedInPlace) {
  // 400 and 200 days old: both are past half a year, so a new card comes without the question.
  const QDate old = QDate::currentDate().addDays(-400);
  const QDate newer = QDate::currentDate().addDays(-200);
  const int first = AddCard(old, {{"SULY", 90.0}, {"EGYEB", "régi"}});
  const int second = AddCard(newer, {{"SULY", 84.5}, {"RRSYST", 150}, {"RRDIAST", 90}, {"BOR", S("Sápadt")},
                                     {"CHR_BNO1", "I10H0"}, {"MUTET", "Cholecystectomia"}, {"MUTETEVE", "2001"}});
  TTorzskarvalDlg list;
  list.FormShow();
  list.FormActivate();
  EXPECT_EQ(testsupport::Child<QLabel>(list, "Betegneve")->text(), S("Kovács Őrs"));
  EXPECT_EQ(testsupport::Child<QLabel>(list, "SzulLabel")->text(), "Szül.: " + currentpatient::Get().BirthDateText());
  ASSERT_EQ(testsupport::Child<QTableWidget>(list, "DBGrid1")->rowCount(), 2);
  // Row 1 holds the newer date, so the grid lists cards oldest first, and the selection starts on
  // the newest.
  EXPECT_EQ(testsupport::Child<QTableWidget>(list, "DBGrid1")->item(1, 0)->text(), merkunit::FormatDateHu(newer));
  EXPECT_EQ(list.SelectedCardId(), second);
  EXPECT_TRUE(testsupport::Child<QPushButton>(list, "MegnezBtn")->isEnabled());

  // These are captured inside the callback because the card is gone once it is saved and closed.
  QString title, bno, rr;
  bool dateEnabled = false;
  WhenCardOpens([&](TTorzskarDlg& card) {
    title = card.windowTitle();
    bno = testsupport::Child<QLabel>(card, "BNONevLabel1")->text();
    rr = testsupport::Child<QLineEdit>(card, "EditRRSYST")->text() + "/" + testsupport::Child<QLineEdit>(card, "EditRRDIAST")->text();
    dateEnabled = testsupport::Child<QDateEdit>(card, "DatumPicker")->isEnabled();
    EXPECT_EQ(testsupport::Child<QDateEdit>(card, "DatumPicker")->date(), QDate::currentDate());
    EXPECT_EQ(testsupport::Child<QLineEdit>(card, "EditNYALKAH")->text(), S("Kp. vérbő"));
    testsupport::Child<QLineEdit>(card, "EditRRSYST")->setText("125");
  });
  list.UjkartonBtnClick();  // 200 days: no question
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
  EXPECT_EQ(title, S("Törzskarton    Kovács Őrs    ") + merkunit::AgeText(QDate::currentDate().addYears(-45)));
  EXPECT_EQ(bno, S("Esszenciális (elsődleges) magas vérnyomás"));
  // The newest card's 150/90 shows as 0/0. The 125 typed into the systolic field is what gets
  // stored.
  EXPECT_EQ(rr, "0/0");
  EXPECT_TRUE(dateEnabled);
  ASSERT_EQ(CardCount(), 3);
  ASSERT_EQ(testsupport::Child<QTableWidget>(list, "DBGrid1")->rowCount(), 3);
  const int added = list.SelectedCardId();
  EXPECT_NE(added, second);
  EXPECT_EQ(Card("DATUM", added).toDate(), QDate::currentDate());
  EXPECT_EQ(Card("betegID", added).toInt(), patient_);
  // 84.5 comes from the newest card, not the 90 of the oldest.
  EXPECT_DOUBLE_EQ(Card("SULY", added).toDouble(), 84.5);
  EXPECT_EQ(Card("RRSYST", added).toInt(), 125);
  EXPECT_EQ(Card("RRDIAST", added).toInt(), 0);
  EXPECT_EQ(Card("BOR", added).toString(), S("Sápadt"));
  // HAS was empty on the newest card, so the normal finding filled it.
  EXPECT_EQ(Card("HAS", added).toString(), "Puha betapintható");
  EXPECT_EQ(Card("CHR_BNO1", added).toString(), "I10H0");
  EXPECT_EQ(Card("MUTETEVE", added).toString(), "2001");

  // "Megnéz" on the oldest card: its date is fixed, the same row changes.
  testsupport::Child<QTableWidget>(list, "DBGrid1")->setCurrentCell(0, 0);
  QDate shownDate;
  WhenCardOpens([&](TTorzskarDlg& card) {
    shownDate = testsupport::Child<QDateEdit>(card, "DatumPicker")->date();
    dateEnabled = testsupport::Child<QDateEdit>(card, "DatumPicker")->isEnabled();
    EXPECT_EQ(card.windowTitle(), S("Törzskarton    Kovács Őrs"));
    EXPECT_EQ(testsupport::Child<QLineEdit>(card, "EditEGYEB")->text(), S("régi"));
    EXPECT_EQ(testsupport::Child<QLineEdit>(card, "EditBOR")->text(), "");  // no normal findings when viewing
    testsupport::Child<QLineEdit>(card, "EditEGYEB")->setText(S("átnézve"));
  });
  list.MegnezBtnClick();
  // Viewing shows the card's own date and locks it, and saving updates the same row instead of
  // adding one.
  EXPECT_EQ(shownDate, old);
  EXPECT_FALSE(dateEnabled);
  EXPECT_EQ(CardCount(), 3);
  EXPECT_EQ(Card("EGYEB", first).toString(), S("átnézve"));
  EXPECT_EQ(Card("DATUM", first).toDate(), old);
  EXPECT_EQ(list.SelectedCardId(), first);
}

// Two workstations on one card: the other stores its change between this card's reading and its
// store. The store is refused with the changed column named, the other's value stays, the typed
// value stays on screen when the reload is declined and the stored card shows when accepted.
TEST_F(MasterCardFormTest, ACardAnotherWorkstationChangedIsNotOverwritten) {
  // Changing the SULY column from another connection must not be lost when this workstation saves
  // EGYEB.
  const int id = AddCard(QDate::currentDate().addDays(-10), {{"EGYEB", S("első")}, {"SULY", 80.0}});
  // The snapshot is taken before the other workstation's change. SaveCard compares the row against
  // it.
  const platform::sql::ReadCopy read = mastercard::CardCopy(id, *mastercard::ReadCard(Db(), id));
  // A second connection to the same database stands for the other workstation.
  QSqlDatabase other = testsupport::OpenConnection("card_other", testsupport::kPracticeDb);
  Exec(other, "UPDATE torzskarton SET EGYEB=? WHERE id=?", {S("másik gép"), id});
  try {
    // Only EGYEB is saved. The other side's change to that column is reported by its caption,
    // "Egyéb".
    mastercard::SaveCard(Db(), read, patient_, QDate::currentDate(), {{"EGYEB", S("ez a gép")}});
    ADD_FAILURE() << "stored over the other workstation's card";
  } catch (const platform::sql::WriteConflict& e) {
    EXPECT_EQ(e.ConflictKind(), platform::sql::WriteConflict::Kind::Changed);
    EXPECT_EQ(e.Fields(), QStringList{S("Egyéb")});
  }
  EXPECT_EQ(Card("EGYEB", id).toString(), S("másik gép"));

  TTorzskarDlg card(torzskardlg::CardMode::ViewEdit, id);
  ASSERT_TRUE(card.FormShow());
  // The dialog read the card in FormShow, so this later SULY change is the conflict it meets, even
  // though only EGYEB is typed on screen.
  Exec(other, "UPDATE torzskarton SET SULY=91 WHERE id=?", {id});
  testsupport::Child<QLineEdit>(card, "EditEGYEB")->setText(S("beírt"));
  // Declining the reload keeps the typed text on screen and writes nothing.
  messages_.No();
  EXPECT_FALSE(card.RogzitBtnClick());
  EXPECT_TRUE(messages_.Last().text.contains(S("másik munkaállomáson módosították"))) << messages_.Last().text.toStdString();
  EXPECT_TRUE(messages_.Last().text.contains(S("(Súly)"))) << messages_.Last().text.toStdString();
  EXPECT_EQ(testsupport::Child<QLineEdit>(card, "EditEGYEB")->text(), S("beírt"));
  EXPECT_DOUBLE_EQ(Card("SULY", id).toDouble(), 91.0);
  EXPECT_EQ(Card("EGYEB", id).toString(), S("másik gép"));
  // Accepting the reload still stores nothing on this click and replaces the screen with the
  // stored card. The next click saves from that fresh read, so the other side's SULY of 91
  // survives.
  messages_.Yes();
  EXPECT_FALSE(card.RogzitBtnClick());
  EXPECT_EQ(testsupport::Child<QLineEdit>(card, "EditEGYEB")->text(), S("másik gép"));
  testsupport::Child<QLineEdit>(card, "EditEGYEB")->setText(S("tudatosan"));
  EXPECT_TRUE(card.RogzitBtnClick());
  EXPECT_EQ(Card("EGYEB", id).toString(), S("tudatosan"));
  EXPECT_DOUBLE_EQ(Card("SULY", id).toDouble(), 91.0);
  testsupport::CloseConnection("card_other");
}

// 179 days old: the question comes first. "No" adds no card, and "Yes" opens a card that is then
// saved.
TEST_F(MasterCardFormTest, ACardUnderHalfAYearOldIsQuestionedFirst) {
  AddCard(QDate::currentDate().addDays(-179), {});
  TTorzskarvalDlg list;
  list.FormShow();
  messages_.No();
  list.UjkartonBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  // The two sentences are joined by a carriage return.
  EXPECT_EQ(messages_.Last().text, S("A betegnek fél évnél frissebb törzskartonja van.\rValóban szeretne újat kitölteni?"));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_EQ(CardCount(), 1);

  messages_.Yes();
  WhenCardOpens([](TTorzskarDlg&) {});
  list.UjkartonBtnClick();
  EXPECT_EQ(CardCount(), 2);
}

// A 6-year-old with no earlier card, filled from the status values. The child's card hides the
// habits group. Empty status values become NULL columns, and blood pressure stays NULL as on any
// first card.
TEST_F(MasterCardFormTest, CardFromTheStatusExaminationWithoutAnEarlierCard) {
  const int child = Choose(S("Kis Ödön"), QDate::currentDate().addYears(-6));
  patient_ = child;
  // By the stored results, the first value is the weight and the second the length. The empty
  // values end up as NULL findings such as NYALKAH and NYCS.
  merkunit::StatusDefaults = {"21,3", "118", S("Ép"), "", S("Belövellt"), "Tiszta", "Ritmusos", "Puha", "Ép", "Ép",
                              "", "", S("Ép idegrendszer")};
  bool habitsShown = true;
  WhenCardOpens([&](TTorzskarDlg& card) {
    habitsShown = testsupport::Child<QGroupBox>(card, "SzokasokGroup")->isVisibleTo(&card);
    EXPECT_EQ(testsupport::Child<QLineEdit>(card, "EditSULY")->text(), "21,3");
  });
  // The card is saved by the callback, so the dialog returns Accepted.
  EXPECT_EQ(ShowTorzskarDlg(torzskardlg::CardMode::FromStatus), QDialog::Accepted);
  EXPECT_FALSE(habitsShown);
  ASSERT_EQ(CardCount(), 1);
  const int id = Scalar(Db(), "SELECT id FROM torzskarton WHERE betegID=?", {child}).toInt();
  EXPECT_DOUBLE_EQ(Card("SULY", id).toDouble(), 21.3);
  EXPECT_DOUBLE_EQ(Card("MAGASSAG", id).toDouble(), 118);
  EXPECT_EQ(Card("BOR", id).toString(), S("Ép"));
  EXPECT_TRUE(Card("NYALKAH", id).isNull());
  EXPECT_EQ(Card("TOROK", id).toString(), S("Belövellt"));
  EXPECT_TRUE(Card("NYCS", id).isNull());
  EXPECT_EQ(Card("IDEGRSZ", id).toString(), S("Ép idegrendszer"));
  EXPECT_EQ(Card("MOZGASSZER", id).toString(), S("L. ép"));
  EXPECT_EQ(Card("ERZEKSZERV", id).toString(), S("Épek"));
  EXPECT_TRUE(Card("RRSYST", id).isNull());
}

TEST_F(MasterCardFormTest, WrongYearsNumbersAndCodesAreRefusedAndNothingIsStored) {
  // A new card for the 45-year-old shows the habits group.
  TTorzskarDlg card(torzskardlg::CardMode::New);
  ASSERT_TRUE(card.FormShow());
  EXPECT_TRUE(testsupport::Child<QGroupBox>(card, "SzokasokGroup")->isVisibleTo(&card));
  testsupport::Child<QLineEdit>(card, "EditMUTET3EVE")->setText("1899");
  // 1899 is refused when the field is left, and "Rögzít" is refused while the year stands.
  EXPECT_FALSE(card.EditMUTETEVEExit(3));
  EXPECT_EQ(messages_.Last().text, S("Hibás évszám!"));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_FALSE(card.RogzitBtnClick());
  testsupport::Child<QLineEdit>(card, "EditMUTET3EVE")->setText("2050");
  EXPECT_TRUE(card.EditMUTETEVEExit(3));
  // A measure that is no number, by the field's caption; whole numbers take no decimals.
  const struct {
    const char* edit;
    const char* text;
    const char* message;
  } numbers[] = {{"EditSULY", "80kg", "A(z) „Súly” mezőbe csak számot lehet írni."},
                 {"EditRRDIAST", "8x", "A(z) „Vérnyomás (diasztolés)” mezőbe csak egész számot lehet írni."},
                 {"EditNIKOTINDB", "1,5", "A(z) „Nikotin (db)” mezőbe csak egész számot lehet írni."}};
  // Each bad number gives exactly one message. The bad text stays in the field and nothing is
  // stored. Clearing the field afterwards leaves only the next case's field wrong.
  for (const auto& n : numbers) {
    QLineEdit* edit = testsupport::Child<QLineEdit>(card, n.edit);
    edit->setText(n.text);
    messages_.Clear();
    EXPECT_FALSE(card.RogzitBtnClick());
    EXPECT_EQ(messages_.Texts(), QStringList{S(n.message)});
    EXPECT_EQ(edit->text(), n.text);
    EXPECT_EQ(CardCount(), 0);
    edit->clear();
  }
  // A valid weight, so the refusals that follow come from the BNO code alone.
  testsupport::Child<QLineEdit>(card, "EditSULY")->setText("80");

  // An unknown code is refused when the field is left, and its name label shows "-".
  testsupport::Child<QLineEdit>(card, "EditCHR_BNO2")->setText("X9999");
  EXPECT_FALSE(card.EditCHR_BNOExit(2));
  EXPECT_EQ(messages_.Last().text, S("Hibás BNO kód!"));
  EXPECT_EQ(testsupport::Child<QLabel>(card, "BNONevLabel2")->text(), "-");
  messages_.Clear();
  EXPECT_FALSE(card.RogzitBtnClick());  // also when "Rögzít" is reached straight from the code
  EXPECT_EQ(messages_.Texts(), QStringList{S("Hibás BNO kód!")});
  EXPECT_EQ(CardCount(), 0);
  testsupport::Child<QLineEdit>(card, "EditCHR_BNO2")->setText("J0690");
  EXPECT_TRUE(card.EditCHR_BNOExit(2));
  EXPECT_EQ(testsupport::Child<QLabel>(card, "BNONevLabel2")->text(), S("Heveny felső légúti fertőzés, k.m.n."));

  // The fifth "BNO" button fills the fifth chronic disease.
  QTimer::singleShot(0, [] {
    // The BNO picker runs modally inside BNOBtn5Click. The timer types "e1190" into its code
    // column and confirms, and the card stores the code upper-cased.
    frmBNO->SetFocusedColumn(bnosearch::Column::Code);
    for (QChar c : QStringLiteral("e1190")) frmBNO->DBGrid1KeyPress(c, false);
    frmBNO->OKBtnClick();
  });
  card.BNOBtn5Click();
  EXPECT_EQ(testsupport::Child<QLineEdit>(card, "EditCHR_BNO5")->text(), "E1190");
  EXPECT_EQ(testsupport::Child<QLabel>(card, "BNONevLabel5")->text(), S("Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"));

  // A failing save says so, keeps the card open with its texts, and stores nothing.
  Exec(Db(), "CREATE TRIGGER torzskarton_refused BEFORE INSERT ON torzskarton FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
  // The trigger raises SQLSTATE 45000 on each insert, so the save fails in the database, after
  // every field check has passed.
  messages_.Clear();
  EXPECT_FALSE(card.RogzitBtnClick());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  // A result of 0 means the dialog was neither accepted nor closed by the failure.
  EXPECT_EQ(card.result(), 0);
  EXPECT_EQ(CardCount(), 0);
  Exec(Db(), "DROP TRIGGER torzskarton_refused");
  // With the trigger gone, the same card, texts unchanged, saves on the next click.
  EXPECT_TRUE(card.RogzitBtnClick());
  EXPECT_EQ(CardCount(), 1);
  EXPECT_EQ(Scalar(Db(), "SELECT CHR_BNO5 FROM torzskarton WHERE betegID=?", {patient_}).toString(), "E1190");
}

TEST_F(MasterCardFormTest, DepartedPatientsCardsCanBeViewedOnly) {
  AddCard(QDate::currentDate().addDays(-30), {});
  // While departed patients are browsed, the list offers no new card, and an open card has no
  // "Rögzít" button.
  merkunit::BrowsingDepartedPatients = true;
  TTorzskarvalDlg list;
  list.FormShow();
  EXPECT_FALSE(testsupport::Child<QPushButton>(list, "UjkartonBtn")->isVisibleTo(&list));
  TTorzskarDlg card(torzskardlg::CardMode::ViewEdit);
  ASSERT_TRUE(card.FormShow());
  EXPECT_FALSE(testsupport::Child<QPushButton>(card, "RogzitBtn")->isVisibleTo(&card));
  // SetUp clears this flag only at the start of a test, so it is reset here too.
  merkunit::BrowsingDepartedPatients = false;
}

// The visit sheet's "Törzskarton" button opens the list; a new card hides the sheet's notice.
TEST_F(MasterCardFormTest, NewCardHidesTheOpenVisitSheetsNotice) {
  merkunit::JournalVolume = "1";
  merkunit::CurrentDoctorStamp = "12345";
  merkunit::PickerAction = merkunit::paVisit;
  // Registers the master card services, so the sheet's "Törzskarton" button can open the list.
  RegisterMasterCardServices();
  auto sheet = std::make_unique<TRendelesDlg>();
  ASSERT_TRUE(sheet->OpenSheet());
  sheet->FormShow();
  // The new card reaches the open sheet through the global RendelesDlg. It points at this sheet
  // during the test and is cleared at the end.
  RendelesDlg = sheet.get();
  ASSERT_TRUE(testsupport::Child<QLabel>(sheet, "TorzskarLabel")->isVisibleTo(sheet.get()));  // no card at 45
  ASSERT_TRUE(testsupport::Child<QPushButton>(sheet, "TorzskartonBtn")->isEnabled());
  // Nested modal loops. The list opens from the button, then the card opens from "Új karton" with
  // its own timer. After the card is saved, accept closes the list and click returns.
  QTimer::singleShot(0, [] {
    ASSERT_NE(TorzskarvalDlg, nullptr);
    WhenCardOpens([](TTorzskarDlg&) {});
    TorzskarvalDlg->UjkartonBtnClick();
    TorzskarvalDlg->accept();
  });
  testsupport::Child<QPushButton>(sheet, "TorzskartonBtn")->click();
  EXPECT_EQ(CardCount(), 1);
  EXPECT_FALSE(testsupport::Child<QLabel>(sheet, "TorzskarLabel")->isVisibleTo(sheet.get()));
  RendelesDlg = nullptr;
  // Rolls back what the open sheet holds through its lock, so the sheet leaves nothing stored.
  sheet->Lock()->Rollback();
}

}  // namespace mastercardtest

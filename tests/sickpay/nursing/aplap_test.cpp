// The nursing sheet: visits added by a nurse or a doctor, the minutes from the two times, the
// checks before it closes (what was saved stays saved), deleting a visit, the place and times
// of a visit kept when another one is chosen, and the printout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>

#include "nursingfixture.h"
#include "platform/sql/storablenumber.h"
#include "sickpay/nursing/aplapdlg.h"
#include "sickpay/nursing/nursingsheet.h"
#include "support/locales.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace nursingtest {
namespace {

using testsupport::Child;

// The minutes are the absolute difference in whole minutes, so the order of the two times does not
// matter. Seconds are dropped: 8:30:50 to 9:15 is 44 min 10 s, giving 44. A midnight arrival or an
// invalid departure gives no value.
TEST(NursingSheetRules, TheMinutesOfAVisitComeFromBothTimesInEitherOrder) {
  const struct {
    QTime arrival, departure;
    std::optional<int> minutes;
  } cases[] = {
      {QTime(8, 30), QTime(9, 15), 45},
      {QTime(9, 15), QTime(8, 30), 45},
      {QTime(23, 10), QTime(23, 59), 49},
      {QTime(8, 30, 50), QTime(9, 15), 44},  // whole minutes
      {QTime(0, 0), QTime(9, 15), std::nullopt},
      {QTime(8, 30), QTime(), std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nursingsheet::VisitMinutes(c.arrival, c.departure), c.minutes) << c.arrival.toString().toStdString();
}

// Only the first bad visit is reported. Within one visit the date is checked before the type:
// noType at index 1 wins over noDate at index 2, and a visit lacking both reports the missing
// date.
TEST(NursingSheetRules, TheFirstVisitWithoutADateOrATypeStopsTheSheet) {
  nursingstore::Visit fine{.datum = QDate(2026, 3, 3), .tipusE = true};
  nursingstore::Visit noDate{.tipusA = true};
  nursingstore::Visit noType{.datum = QDate(2026, 3, 4)};
  nursingstore::Visit neither{};
  EXPECT_FALSE(nursingsheet::FirstFailure({fine, fine}));
  // An empty sheet has no failing visit, which is why OK succeeds after every visit is deleted.
  EXPECT_FALSE(nursingsheet::FirstFailure({}));
  const auto a = nursingsheet::FirstFailure({fine, noType, noDate});
  ASSERT_TRUE(a);
  EXPECT_EQ(a->index, 1);
  EXPECT_EQ(a->message, S("Be kell jelölni az ápolási tevékenység típusát!"));
  const auto b = nursingsheet::FirstFailure({fine, neither});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->index, 1);
  EXPECT_EQ(b->message, S("Meg kell adni a látogatás dátumát!"));
}

// The fixture gives Anna's sheet a diagnosis and an end status. The dialog and the printout read
// both of them back.
class AplapTest : public NursingFixture {
 protected:
  void SetUp() override {
    NursingFixture::SetUp();
    AddNursesAndAnna();
    platform::sql::Run(Db(), QStringLiteral("UPDATE apoltak SET DG='Decubitus', VEGE='folyamatban' WHERE APID=1"));
  }
  // Anna is the only nursed patient in this fixture, so the first record is hers.
  static QSqlRecord Nursed() { return nursingstore::NursedPatients(Db()).value(0); }
  template <class T>
  static T* W(const TAplapDlg& f, const char* name) {
    return Child<T>(f, name);
  }
  // Calling TimeEditExit mimics leaving the time fields, which is what writes the computed minutes
  // into the Idő field.
  static void SetTimes(TAplapDlg& f, QTime t1, QTime t2) {
    W<QTimeEdit>(f, "TimeEdit1")->setTime(t1);
    W<QTimeEdit>(f, "TimeEdit2")->setTime(t2);
    f.TimeEditExit();
  }
  testsupport::MessageScript script_;
};

TEST_F(AplapTest, ANewVisitIsStoredAtOnceForTheNurseOrForNoNurseWhenADoctorAddsIt) {
  TAplapDlg form(Nursed());
  form.FormShow();
  EXPECT_EQ(W<QLineEdit>(form, "Nevedit")->text(), S("Őri Anna"));
  EXPECT_EQ(W<QLineEdit>(form, "Tajedit")->text(), "111111110");
  EXPECT_EQ(W<QLineEdit>(form, "DgEdit")->text(), "Decubitus");
  // Before any visit exists, the count is 0 and the grid and delete button are disabled.
  EXPECT_EQ(W<QLabel>(form, "Ossz")->text(), "0");
  EXPECT_FALSE(W<platform::ui::DataGrid>(form, "SMDBGrid1")->isEnabled());
  EXPECT_FALSE(W<QPushButton>(form, "TorlesBtn")->isEnabled());

  merkunit::CurrentNurseId = nagy_;
  W<QPushButton>(form, "UjapolasBtn")->click();
  // A current nurse id of 0 stands for a doctor. That visit is stored at once with apolonoID 0,
  // not NULL.
  merkunit::CurrentNurseId = 0;
  W<QPushButton>(form, "UjapolasBtn")->click();
  const QString today = QDate::currentDate().toString(Qt::ISODate);
  EXPECT_EQ(Rows("SELECT APID, DATUM, apolonoID FROM apolasok ORDER BY ID"),
            QStringList({"1|" + today + "|" + QString::number(nagy_), "1|" + today + "|0"}));
  EXPECT_EQ(W<QLabel>(form, "Ossz")->text(), "2");
  EXPECT_TRUE(W<platform::ui::DataGrid>(form, "SMDBGrid1")->isEnabled());
  EXPECT_TRUE(W<QPushButton>(form, "TorlesBtn")->isEnabled());
  // The doctor's visit, now current, names no nurse; the nurse's names hers.
  EXPECT_EQ(W<QComboBox>(form, "DBLookupComboBox1")->currentIndex(), -1);
  W<platform::ui::DataGrid>(form, "SMDBGrid1")->SetCurrentRow(0);
  EXPECT_EQ(W<QComboBox>(form, "DBLookupComboBox1")->currentText(), S("Nagy Júlia"));
  // The grid stores ISO dates, but the date field shows the Hungarian format.
  EXPECT_EQ(W<QLineEdit>(form, "DBEdit1")->text(), merkunit::FormatDateHu(QDate::currentDate()));
}

TEST_F(AplapTest, OkRefusesAVisitWithoutATypeButKeepsItsPlaceAndTimesAndThenSavesTheSheet) {
  AddVisit({.apid = 1, .datum = QDate(2026, 3, 3), .apolonoId = kiss_});
  TAplapDlg form(Nursed());
  form.FormShow();
  W<QComboBox>(form, "HelyCombo")->setCurrentIndex(1);
  SetTimes(form, QTime(8, 30), QTime(9, 15));
  EXPECT_EQ(W<QLineEdit>(form, "IdoEdit")->text(), "45");
  W<QLineEdit>(form, "DgEdit")->setText(S("Lábszárfekély"));
  W<QLineEdit>(form, "DBEdit5")->setText(S("Kötéscsere"));
  // setText does not emit textEdited, so the signal is emitted by hand to mimic typing.
  emit W<QLineEdit>(form, "DBEdit5")->textEdited(S("Kötéscsere"));

  EXPECT_FALSE(form.OKBtnClick());
  ASSERT_EQ(script_.Messages().size(), 1u);
  EXPECT_EQ(script_.Last().text, S("Be kell jelölni az ápolási tevékenység típusát!"));
  EXPECT_EQ(script_.Last().caption, S("Hiba!"));
  EXPECT_EQ(script_.Last().icon, platform::ui::Icon::Warning);
  // The refused OK has still written the current visit's place, times, minutes and activity. Its
  // type flag stays 0.
  EXPECT_EQ(Rows("SELECT helye, time1, time2, ido, TEVEKENYS, TIPUS_A FROM apolasok"),
            QStringList({S("1|08:30:00|09:15:00|45|Kötéscsere|0")}));
  // The sheet's own texts wait until every visit is right.
  EXPECT_EQ(Rows("SELECT DG FROM apoltak"), QStringList({"Decubitus"}));

  W<QCheckBox>(form, "ACheck")->click();
  W<QCheckBox>(form, "KCheck")->click();
  EXPECT_TRUE(form.OKBtnClick());
  // The count stays at one, showing that the second OK showed no new message.
  EXPECT_EQ(script_.Messages().size(), 1u);
  EXPECT_EQ(Rows("SELECT TIPUS_A, TIPUS_K, TIPUS_G, TIPUS_E FROM apolasok"), QStringList({"1|1|0|0"}));
  EXPECT_EQ(Rows("SELECT DG, VEGE FROM apoltak"), QStringList({S("Lábszárfekély|folyamatban")}));
}

// "Idő" held 30; a number with a group separator as the workstation writes one is typed into
// it (or set there, past the field's keys) and OK is pressed. The field either never took the
// separator and the digits it shows are stored, or the text is refused with the number message
// and the sheet stays open: never an empty time, nor the old one kept without a word.
TEST_F(AplapTest, AMinutesTextWithAGroupSeparatorIsStoredAsShownOrRefused) {
  // The workstation's locale goes back as it was however the case ends.
  const testsupport::DefaultLocaleKept back;
  for (const QLocale& locale : testsupport::NumberLocales()) {
    QLocale::setDefault(locale);
    // Each grouped number is tried twice: once key by key through the field's own key handling,
    // and once set directly past it.
    for (const bool typed : {true, false})
      for (const char* keys : testsupport::kGroupedNumbers) {
        SCOPED_TRACE(locale.name().toStdString() + (typed ? " typed \"" : " set \"") + keys + '"');
        // The visit is recreated with 30 minutes for every combination, so each case starts from
        // the same stored value.
        platform::sql::Run(Db(), QStringLiteral("DELETE FROM apolasok"));
        AddVisit({.apid = 1, .datum = QDate(2026, 3, 3), .types = "A"});
        platform::sql::Run(Db(), QStringLiteral("UPDATE apolasok SET ido=30"));
        TAplapDlg form(Nursed());
        form.FormShow();
        auto* ido = W<QLineEdit>(form, "IdoEdit");
        ASSERT_EQ(ido->text(), "30");
        ido->selectAll();
        if (typed) {
          // One key event per character goes through QApplication::sendEvent, so the field filters
          // keys as it would for a user.
          for (const QChar key : QString::fromUtf8(keys)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QApplication::sendEvent(ido, &press);
          }
        } else {
          ido->setText(QString::fromUtf8(keys));
        }
        const QString shown = ido->text();
        // Clearing first means only the messages raised by this OK are counted.
        script_.Clear();
        W<QPushButton>(form, "OKBtn")->click();
        // A digits-only field must be accepted and stored as its integer. Anything else must be
        // refused.
        if (QRegularExpression(QStringLiteral("^[0-9]+$")).match(shown).hasMatch()) {
          EXPECT_TRUE(script_.Messages().empty()) << script_.Last().text.toStdString();
          EXPECT_EQ(form.result(), QDialog::Accepted);
          EXPECT_EQ(Rows("SELECT ido FROM apolasok"), QStringList({QString::number(shown.toInt())}));
        } else {
          if (script_.Messages().size() != 1u) {
            ADD_FAILURE() << '"' << shown.toStdString() << "\" stored without a word as "
                          << Rows("SELECT ido FROM apolasok").join(u',').toStdString();
            // Skipping the remaining checks avoids reading the last message of a script that holds
            // no message.
            continue;
          }
          EXPECT_EQ(script_.Last().text,
                    platform::sql::NotANumberText(S("Idő"), platform::sql::NotANumber::Kind::Whole));
          EXPECT_EQ(script_.Last().icon, platform::ui::Icon::Warning);
          EXPECT_NE(form.result(), QDialog::Accepted);
          EXPECT_EQ(ido->text(), shown);
          // The refusal leaves both the typed text in the field and the old 30 in the table.
          EXPECT_EQ(Rows("SELECT ido FROM apolasok"), QStringList({"30"}));
        }
      }
  }
}

TEST_F(AplapTest, AVisitWithoutADateIsNamedFirstAndChosenInTheList) {
  AddVisit({.apid = 1, .datum = QDate(2026, 3, 3), .types = "A"});
  AddVisit({.apid = 1, .datum = QDate(2026, 3, 5), .types = "G"});
  TAplapDlg form(Nursed());
  form.FormShow();
  auto* grid = W<platform::ui::DataGrid>(form, "SMDBGrid1");
  // The grid shows SORSZAM|date for each visit, the first column empty while no number is set.
  EXPECT_EQ(GridTexts(grid), QStringList({"|2026.03.03", "|2026.03.05"}));
  // The date is typed in the list: text that is no date leaves none.
  grid->Model()->setData(grid->Model()->index(0, 1), "2026.13.45");
  // Surrounding spaces are trimmed, so " 7 " is stored as 7.
  grid->Model()->setData(grid->Model()->index(0, 0), " 7 ");
  EXPECT_EQ(GridTexts(grid), QStringList({"7|", "|2026.03.05"}));
  EXPECT_FALSE(form.OKBtnClick());
  EXPECT_EQ(script_.Last().text, S("Meg kell adni a látogatás dátumát!"));
  // The refusal moves the grid to the failing visit, row 0.
  EXPECT_EQ(grid->CurrentRow(), 0);
  // The edits already reached the table before OK refused: the number 7 and the cleared date.
  EXPECT_EQ(Rows("SELECT SORSZAM, DATUM FROM apolasok ORDER BY ID"), QStringList({"7|<NULL>", "<NULL>|2026-03-05"}));
  grid->Model()->setData(grid->Model()->index(0, 1), "2026.03.04");
  EXPECT_TRUE(form.OKBtnClick());
  EXPECT_EQ(Rows("SELECT DATUM FROM apolasok ORDER BY ID"), QStringList({"2026-03-04", "2026-03-05"}));
}

TEST_F(AplapTest, ChoosingAnotherVisitKeepsThePlaceAndTimesOfTheOneLeft) {
  AddVisit({.apid = 1, .datum = QDate(2026, 3, 3), .types = "A"});
  AddVisit({.apid = 1, .datum = QDate(2026, 3, 5), .types = "G", .time1 = QTime(10, 0), .time2 = QTime(10, 20)});
  TAplapDlg form(Nursed());
  form.FormShow();
  auto* grid = W<platform::ui::DataGrid>(form, "SMDBGrid1");
  // The form opens on the last visit and shows its times.
  EXPECT_EQ(grid->CurrentRow(), 1);  // the last visit
  EXPECT_EQ(W<QTimeEdit>(form, "TimeEdit1")->time(), QTime(10, 0));
  grid->SetCurrentRow(0);
  W<QComboBox>(form, "HelyCombo")->setCurrentIndex(1);
  SetTimes(form, QTime(14, 0), QTime(14, 30));
  grid->SetCurrentRow(1);
  EXPECT_EQ(W<QTimeEdit>(form, "TimeEdit2")->time(), QTime(10, 20));
  // Returning to the second visit shows its own time and place, not the values just typed for the
  // first visit.
  EXPECT_EQ(W<QComboBox>(form, "HelyCombo")->currentIndex(), 0);
  EXPECT_TRUE(form.OKBtnClick());
  EXPECT_EQ(Rows("SELECT helye, time1, time2, ido FROM apolasok ORDER BY ID"),
            QStringList({"1|14:00:00|14:30:00|30", "0|10:00:00|10:20:00|<NULL>"}));
}

TEST_F(AplapTest, DeletingAVisitAsksAndIsWrittenAtOnce) {
  AddVisit({.apid = 1, .datum = QDate(2026, 3, 3), .types = "A"});
  const qint64 second = AddVisit({.apid = 1, .datum = QDate(2026, 3, 5), .types = "G"});
  TAplapDlg form(Nursed());
  form.FormShow();
  // Declining the question leaves both visits stored.
  script_.No();
  W<QPushButton>(form, "TorlesBtn")->click();
  EXPECT_EQ(script_.Last().text, S("Töröljük a kijelölt látogatást?"));
  EXPECT_EQ(script_.Last().caption, S("Törlés?"));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM apolasok"), QStringList({"2"}));
  script_.Yes();
  W<QPushButton>(form, "TorlesBtn")->click();
  // Delete removes the current visit, the last one, and the count label drops to 1 at once.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM apolasok WHERE ID=" + QString::number(second)), QStringList({"0"}));
  EXPECT_EQ(W<QLabel>(form, "Ossz")->text(), "1");
  script_.Yes();
  W<QPushButton>(form, "TorlesBtn")->click();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM apolasok"), QStringList({"0"}));
  EXPECT_FALSE(W<QPushButton>(form, "TorlesBtn")->isEnabled());
  EXPECT_FALSE(W<platform::ui::DataGrid>(form, "SMDBGrid1")->isEnabled());
  // A sheet with no visits passes the checks, so OK succeeds.
  EXPECT_TRUE(form.OKBtnClick());
}

// Another workstation stores the same sheet while this one is open. This sheet's save is
// refused, naming what changed or that the visit is gone; the other workstation's data stays,
// the typed values stay in the sheet, and a reload shows what is stored.
TEST_F(AplapTest, ASheetStoredElsewhereMeanwhileIsNotOverwritten) {
  const struct {
    const char* other;    // what the other workstation stored
    const char* message;  // the start of the conflict's text
    const char* visits;   // helye|TEVEKENYS|TIPUS_K afterwards
    const char* sheet;    // DG|ERTEKELES afterwards
    int visitsShown;      // visits after the reload
  } cases[] = {
      {"UPDATE apolasok SET TEVEKENYS='Kötéscsere', TIPUS_K=1",
       "A rekordot időközben egy másik munkaállomáson módosították (Elvégzett tevékenység, Tevékenység típusa).",
       "0|Kötéscsere|1", "Decubitus|<NULL>", 1},
      {"DELETE FROM apolasok", "A rekordot időközben egy másik munkaállomáson törölték.", "", "Decubitus|<NULL>", 0},
      // The visits are saved before the sheet's texts, as without a conflict.
      {"UPDATE apoltak SET DG='Lábszárfekély', ERTEKELES='Javult'",
       "A rekordot időközben egy másik munkaállomáson módosították (Orvosi diagnózis, Ápolás eredménye, értékelése).",
       "1|<NULL>|0", "Lábszárfekély|Javult", 1},
  };
  // Each case resets the visits and the sheet's texts, so the other workstation's change is always
  // made against the same loaded state.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.other);
    platform::sql::Exec(Db(), QStringLiteral("DELETE FROM apolasok"));
    platform::sql::Exec(Db(), QStringLiteral("UPDATE apoltak SET DG='Decubitus', ERTEKELES=NULL"));
    AddVisit({.apid = 1, .datum = QDate(2026, 3, 3), .types = "A"});
    TAplapDlg form(Nursed());
    form.FormShow();
    QSqlDatabase other = testsupport::Connect(QStringLiteral("aplap_other"), QString::fromLatin1(kNursingDb));
    // The change is made after the form has loaded, so the form's copy is now stale.
    platform::sql::Exec(other, S(c.other));

    W<QComboBox>(form, "HelyCombo")->setCurrentIndex(1);
    W<QLineEdit>(form, "DgEdit")->setText(S("Decubitus, javuló"));
    // Declining the reload question keeps the typed values in the open sheet.
    script_.No();
    W<QPushButton>(form, "OKBtn")->click();
    // An empty expectation means no visit row remains. In the third case the visit's new place is
    // saved, because visits are written before the sheet's texts.
    EXPECT_EQ(Rows("SELECT helye, TEVEKENYS, TIPUS_K FROM apolasok"),
              *c.visits ? QStringList{S(c.visits)} : QStringList{});
    EXPECT_EQ(Rows("SELECT DG, ERTEKELES FROM apoltak"), QStringList{S(c.sheet)});
    // Skipping the remaining checks avoids reading the last message of an empty script.
    if (script_.Messages().empty()) {
      ADD_FAILURE() << "saved without a word";
      continue;
    }
    EXPECT_TRUE(script_.Last().text.startsWith(S(c.message))) << script_.Last().text.toStdString();
    EXPECT_TRUE(script_.Last().text.endsWith(S("Betölti a tárolt adatokat? (A beírt adatok elvesznek.)")));
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(W<QComboBox>(form, "HelyCombo")->currentIndex(), 1);
    EXPECT_EQ(W<QLineEdit>(form, "DgEdit")->text(), S("Decubitus, javuló"));

    // Accepting the question reloads the sheet: the diagnosis field and the visit count then show
    // what is stored.
    script_.Yes();
    W<QPushButton>(form, "OKBtn")->click();
    EXPECT_EQ(W<QLineEdit>(form, "DgEdit")->text(), S(c.sheet).section(u'|', 0, 0));
    EXPECT_EQ(W<QLabel>(form, "Ossz")->text(), QString::number(c.visitsShown));
    // Clearing the script lets the next case's message checks start from empty.
    script_.Clear();
  }
}

TEST_F(AplapTest, ThePrintoutCarriesTheSheetAndOneRowAVisitWithItsTypesCrossed) {
  testsupport::ReportCapture capture;
  AddVisit({.apid = 1, .datum = QDate(2026, 3, 3), .types = "AK"});
  AddVisit({.apid = 1, .datum = QDate(2026, 3, 5), .types = "E"});
  TAplapDlg form(Nursed());
  form.FormShow();
  // The evaluation is printed from the open form, even though OK never saved it.
  W<QPlainTextEdit>(form, "Ertekeles")->setPlainText(S("Javult"));
  script_.SetCtrlHeld(true);  // never a printer dialog
  W<QPushButton>(form, "PrintBt")->click();
  ASSERT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(capture.DialogsShown(), 0);
  const platform::report::PreparedReport& r = capture.LastJob().report;
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_NE(r.FindText(S("ÁPOLÁSI DOKUMENTÁCIÓS LAP")), nullptr);
  // Returns the nth item with the given name on page 0, counted in item order. Datum 0 and Datum 1
  // are therefore the two visit rows in order.
  const auto text = [&](const char* name, int nth = 0) {
    int seen = 0;
    for (const platform::report::Item* i : r.Items(0))
      if (i->name == QLatin1String(name) && seen++ == nth) return i->text;
    return QStringLiteral("<none>");
  };
  EXPECT_EQ(text("Nev"), S("Őri Anna"));
  EXPECT_EQ(text("Dg"), "Decubitus");
  EXPECT_EQ(text("Vege"), "folyamatban");
  EXPECT_EQ(text("Ossz"), "2");
  EXPECT_EQ(text("Ertekeles"), "Javult");
  EXPECT_EQ(text("Datum", 0), "2026.03.03");
  EXPECT_EQ(text("Datum", 1), "2026.03.05");
  const QStringList crosses{text("TipusA", 0), text("TipusK", 0), text("TipusG", 0), text("TipusE", 0),
                            text("TipusA", 1), text("TipusK", 1), text("TipusG", 1), text("TipusE", 1)};
  // The first visit, AK, crosses A and K. The second, E, crosses only E.
  EXPECT_EQ(crosses, QStringList({"X", "X", "", "", "", "", "", "X"}));
}

}  // namespace
}  // namespace nursingtest

// The referral, lab-request and certificate dialog against a real database, inside an open
// visit: what each page stores, the checks before storing, the copy buttons, the earlier
// documents and the templates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTextCursor>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "certificates/certfixture.h"
#include "certificates/referral/beutalodlg.h"
#include "core/templates/sablonstore.h"
#include "platform/inifile.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/inputquery.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/visitcontext.h"

namespace beutalodlg_test {

using testsupport::Child;
using testsupport::S;
using platform::ui::DataGrid;

const QDate kVisitDay(2024, 3, 5);

class ReferralDialog : public certtest::CertificateFixture {
 protected:
  void SetUp() override {
    CertificateFixture::SetUp();
    patient_ = AddCurrentPatient();
    // The visit has two diagnoses and a therapy with a leading space. The copy test shows how that
    // therapy is trimmed.
    visit_ = std::make_unique<testsupport::OpenVisitContext>(testsupport::VisitValues{
        .date = kVisitDay,
        .serial = 3,
        .naploszam = "1234",
        .rendelId = 77,
        .diagnoses = {{"I10H0", S("Esszenciális (elsődleges) magas vérnyomás"), {}, 0},
                      {"E1190", S("Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"), {}, 0}},
        .therapy = " Enalapril 10 mg\n"});
    openvisit::Visit& v = visit_->Edit();
    // The complaint's surrounding spaces are trimmed when it is copied into the letter.
    v.complaint = S(" Fejfájás ");
    v.status = S("Szív, tüdő ép.");
    v.vitals = {"150", "95", "80"};
    // Beeps are counted instead of sounded.
    platform::ui::GridBeep = [this] { ++beeps_; };
  }
  void TearDown() override {
    // The form is destroyed before the beep hook and the visit it reads are reset.
    form_.reset();
    platform::ui::GridBeep = nullptr;
    visit_.reset();
    CertificateFixture::TearDown();
  }
  TBeutaloDlg& Open() {
    form_ = std::make_unique<TBeutaloDlg>();
    form_->FormShow();
    form_->show();
    return *form_;
  }
  template <class W>
  W* W_(const char* name) {
    return Child<W>(form_, QString::fromLatin1(name));
  }
  QLineEdit* Edit(const char* name) { return W_<QLineEdit>(name); }
  QComboBox* Combo(const char* name) { return W_<QComboBox>(name); }
  QPlainTextEdit* Memo(const char* name) { return W_<QPlainTextEdit>(name); }
  DataGrid* Grid(const char* name) { return W_<DataGrid>(name); }
  void Page(int index) { W_<QTabWidget>("PageControl1")->setCurrentIndex(index); }
  // Ticks (or unticks) the test of the id in the lab grid, as a click on its box does.
  bool Tick(int idLab, bool on = true) {
    platform::ui::GridModel* m = Grid("LaborGrid")->Model();
    const int row = m->Find("idLab", idLab);
    EXPECT_GE(row, 0) << idLab;
    return m->setData(m->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  }
  // These are the ticked ids in grid order, joined with commas.
  QString TickedIds() {
    QStringList ids;
    const platform::ui::GridModel* m = Grid("LaborGrid")->Model();
    for (int row = 0; row < m->RowCount(); ++row)
      if (platform::ui::GridModel::IsTicked(m->Value(row, "Jel"))) ids << m->Value(row, "idLab").toString();
    return ids.join(u',');
  }
  void FillReferral() {
    Edit("IntkodEditBeut")->setText("123415678");
    // The code is typed in lower case and stored upper case. Index 2 of the means box is stored as
    // TOV_ESZK 3.
    Combo("BnoEditBeut")->setEditText("i10h0");
    Combo("EszkozComboBeut")->setCurrentIndex(2);
  }
  void FillLab() {
    Edit("IntkodEditLabor")->setText("1234A5000");
    Combo("BnoEditLabor")->setEditText("E1190");
    // Index 3 of the lab means box is stored as TOV_ESZK 4.
    Combo("EszkozComboLabor")->setCurrentIndex(3);
  }

  int patient_ = 0;
  int beeps_ = 0;
  std::unique_ptr<testsupport::OpenVisitContext> visit_;
  testsupport::MessageScript messages_;
  std::unique_ptr<TBeutaloDlg> form_;
};

TEST_F(ReferralDialog, ShowsThePatientAndTheVisitsDiagnoses) {
  // A default means of 2 selects index 1 in both means boxes.
  merkunit::DefaultReferralDevice = 2;
  TBeutaloDlg& f = Open();
  EXPECT_EQ(f.windowTitle(), S("Beutaló / igazolás"));
  EXPECT_EQ(W_<QTabWidget>("PageControl1")->currentIndex(), 0);
  EXPECT_EQ(W_<QLabel>("NevLabel")->text(), S("Kovács Éva"));
  // The TAJ number is shown in groups of three digits.
  EXPECT_EQ(W_<QLabel>("IgTajLabel")->text(), "123 456 788");
  EXPECT_EQ(W_<QLabel>("SzulLabel")->text(), "1961.04.09");
  EXPECT_EQ(W_<QLabel>("AnyjaLabel")->text(), S("Szabó Ilona"));
  EXPECT_EQ(W_<QDateEdit>("IgDateTimePicker")->date(), kVisitDay);
  EXPECT_EQ(Combo("OkaComboBeut")->currentText(), S("konzílium"));
  EXPECT_EQ(Combo("OkaComboLabor")->currentText(), S("labor diagnosztika"));
  EXPECT_EQ(Combo("EszkozComboBeut")->currentIndex(), 1);
  EXPECT_EQ(Combo("EszkozComboLabor")->currentIndex(), 1);
  // The voucher box is hidden until the means at index 4 is chosen.
  EXPECT_TRUE(Edit("UtszamEditBeut")->isHidden());
  Combo("EszkozComboBeut")->setCurrentIndex(4);
  EXPECT_FALSE(Edit("UtszamEditBeut")->isHidden());
  EXPECT_TRUE(W_<QCheckBox>("chkTEKB")->isChecked());
  // The chooser shows code and name; the code boxes offer the codes with none chosen.
  EXPECT_EQ(Combo("BnoEdit")->currentText(), S("I10H0   Esszenciális (elsődleges) magas vérnyomás"));
  EXPECT_EQ(Combo("BnoEditBeut")->count(), 2);
  EXPECT_EQ(Combo("BnoEditBeut")->currentText(), "");
  EXPECT_EQ(Combo("BnoEditLabor")->itemText(1), "E1190");
  // Every button is at hand, saving and printing first.
  for (const char* name : {"IntkodBtn", "IntkodLaborBtn", "KorabbiBtn", "MentPrintBtn", "MentBtn", "PrintBt"})
    EXPECT_TRUE(W_<QPushButton>(name)->isEnabled()) << name;
  EXPECT_TRUE(W_<QPushButton>("MentPrintBtn")->isDefault());
  EXPECT_FALSE(W_<QPushButton>("AnamnMasolBtn")->isHidden());
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ReferralDialog, PaediatricPracticeHasNoAdultAnamnesisAndNoDefaultMeansLeavesTheChoiceOpen) {
  // This edition code hides the adult anamnesis button and leaves the means unchosen. Storing
  // therefore stops at the means check.
  merkunit::EditionCode = "GY";
  Open();
  EXPECT_TRUE(W_<QPushButton>("AnamnMasolBtn")->isHidden());
  EXPECT_EQ(Combo("EszkozComboBeut")->currentIndex(), -1);
  Edit("IntkodEditBeut")->setText("123425678");
  Combo("BnoEditBeut")->setEditText("I10H0");
  EXPECT_FALSE(form_->MentPrintBtnClick());
  EXPECT_EQ(messages_.Last().text, S("Nincs megadva a továbbküldés eszköze!"));
  EXPECT_EQ(form_->focusWidget(), Combo("EszkozComboBeut"));
}

TEST_F(ReferralDialog, ReferralStoresEveryCodedColumnAndMarksTheVisit) {
  Open();
  FillReferral();
  // Reason index 2 and urgency index 2 are stored as 2. A referral is stored with tipus 0.
  Combo("OkaComboBeut")->setCurrentIndex(2);
  // A means without voucher hides the box, but what it holds is stored.
  Edit("UtszamEditBeut")->setText("V-1");
  Edit("CelEdit")->setText(S("Szent Imre Kórház Belgyógyászat"));
  Memo("BeutMemo")->setPlainText(S("Kérem betegem felvételét.\nRR: 150/95"));
  Combo("SurgosCombo")->setCurrentIndex(2);
  ASSERT_TRUE(form_->MentPrintBtnClick());
  EXPECT_EQ(Rows("SELECT betegID, RendelID, Naploszam, DATUM, TOV_OK, TOV_IR, TOV_ESZK, TOV_BNO, KT_UT, CEL, SZOVEG, "
                 "surgosseg, tipus FROM beutalo"),
            QStringList{QStringLiteral("%1|77|1234|2024-03-05|2|123415678|3|I10H0|V-1|%2|%3|2|0")
                            .arg(patient_)
                            .arg(S("Szent Imre Kórház Belgyógyászat"), S("Kérem betegem felvételét.\nRR: 150/95"))});
  // Storing a referral marks the open visit.
  EXPECT_TRUE(openvisit::Current().referralMade);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ReferralDialog, LabRequestStoresTheTickedIdsInListOrderAndRemembersTheLaboratory) {
  // The settings file's remembered laboratory fills the lab code when the dialog opens.
  programDir_->Write("Localsets.ini", "[Other]\r\ncellabor=OLD\r\n");
  Open();
  EXPECT_EQ(Edit("IntkodEditLabor")->text(), "OLD");
  Page(1);
  FillLab();
  Edit("CelEditLabor")->setText(S("Központi Labor"));
  // Ticked out of order across three groups; a group heading takes no tick.
  for (int id : {16, 2, 12}) EXPECT_TRUE(Tick(id));
  platform::ui::GridModel* m = Grid("LaborGrid")->Model();
  // Row 0 is a group heading, so its box cannot be ticked.
  EXPECT_FALSE(m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(m->Value(0, "Nev").toString(), S("Kémia-immunkémia"));
  // A ticked row's name cell gets a coloured background.
  EXPECT_EQ(m->Style(m->Find("idLab", 2), 1).background, QColor(0xC0, 0xDC, 0xC0));
  ASSERT_TRUE(form_->MentPrintBtnClick());
  EXPECT_EQ(Rows("SELECT RendelID, DATUM, TOV_OK, TOV_IR, TOV_ESZK, TOV_BNO, CEL, SZOVEG, surgosseg, tipus FROM beutalo"),
            QStringList{S("77|2024-03-05|1|1234A5000|4|E1190|Központi Labor|2,12,16|0|1")});
  EXPECT_TRUE(openvisit::Current().referralMade);
  // After storing, the settings file holds the laboratory's code and name.
  platform::IniFile ini(merkunit::LocalSettingsPath());
  EXPECT_EQ(ini.ReadString("Other", "cellabor"), "1234A5000");
  EXPECT_EQ(ini.ReadString("Other", "cellabornev"), S("Központi Labor"));
}

TEST_F(ReferralDialog, WithoutTheSettingsFileTheLaboratoryIsNeitherReadNorRemembered) {
  Open();
  EXPECT_EQ(Edit("IntkodEditLabor")->text(), "");
  Page(1);
  FillLab();
  Tick(11);
  ASSERT_TRUE(form_->MentPrintBtnClick());
  // Without the settings file, storing does not create one.
  EXPECT_FALSE(QFileInfo::exists(merkunit::LocalSettingsPath()));
  EXPECT_EQ(Rows("SELECT SZOVEG FROM beutalo"), QStringList{"11"});
}

TEST_F(ReferralDialog, CertificateStoresOnlyItsSixColumnsAndLeavesTheVisitUnmarked) {
  Open();
  Page(2);
  // Even an empty certificate is stored; the referral page's fields are not checked.
  W_<QDateEdit>("IgDateTimePicker")->setDate(QDate(2024, 3, 8));
  ASSERT_TRUE(form_->MentPrintBtnClick());
  // Only the certificate's own columns are filled. Every referral column stays NULL, and the text
  // is empty.
  EXPECT_EQ(Rows("SELECT betegID, RendelID, Naploszam, DATUM, SZOVEG, tipus, TOV_OK, TOV_IR, TOV_ESZK, TOV_BNO, KT_UT, "
                 "CEL, surgosseg FROM beutalo"),
            QStringList{QStringLiteral("%1|77|1234|2024-03-08||2|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>|<NULL>")
                            .arg(patient_)});
  EXPECT_FALSE(openvisit::Current().referralMade);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ReferralDialog, BothPagesCheckInOrderAndFocusTheField) {
  Open();
  struct Step {
    const char* message;
    const char* caption;
    const char* focus;
    std::function<void()> fix;
  };
  // Each step expects a refused store with exactly one warning, with its caption and with focus on
  // the field. Then the step fixes that field, and the next check comes up. No row is written
  // until all checks pass.
  auto run = [&](const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      messages_.Clear();
      EXPECT_FALSE(form_->MentPrintBtnClick()) << s.message;
      ASSERT_EQ(messages_.Messages().size(), 1u) << s.message;
      EXPECT_EQ(messages_.Last().text, S(s.message));
      EXPECT_EQ(messages_.Last().caption, S(s.caption));
      EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
      EXPECT_EQ(form_->focusWidget(), W_<QWidget>(s.focus)) << s.message;
      s.fix();
    }
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM beutalo"), QStringList{"0"});
  };
  // The referral checks run in this order: place, diagnosis, means, then the voucher that means
  // index 4 requires.
  run({{"Nincs kiválasztva a továbbküldés helye!", "Hiba!", "IntkodEditBeut",
        [&] { Edit("IntkodEditBeut")->setText("123415678"); }},
       {"Nincs megadva továbbküldési diagnózis!", "Hiba!", "BnoEditBeut",
        [&] { Combo("BnoEditBeut")->setEditText("I10H0"); }},
       {"Nincs megadva a továbbküldés eszköze!", "Hiba!", "EszkozComboBeut",
        [&] { Combo("EszkozComboBeut")->setCurrentIndex(4); }},
       {"Adja meg az Utazási Költségtér. Utalvány számát!", "Hiba!", "UtszamEditBeut",
        [&] { Edit("UtszamEditBeut")->setText("12345678901"); }}});
  Page(1);
  // The lab page adds a final check for at least one ticked test, under a different caption.
  run({{"Nincs kiválasztva a továbbküldés helye!", "Hiba!", "IntkodEditLabor",
        [&] { Edit("IntkodEditLabor")->setText("1234A5000"); }},
       {"Nincs megadva továbbküldési diagnózis!", "Hiba!", "BnoEditLabor",
        [&] { Combo("BnoEditLabor")->setEditText("E1190"); }},
       {"Nincs megadva a továbbküldés eszköze!", "Hiba!", "EszkozComboLabor",
        [&] { Combo("EszkozComboLabor")->setCurrentIndex(4); }},
       {"Adja meg az Utazási Költségtér. Utalvány számát!", "Hiba!", "UtszamEditLabor",
        [&] { Edit("UtszamEditLabor")->setText("9"); }},
       {"Válasszon a vizsgálatok közül!", "Figyelem", "LaborGrid", [&] { Tick(13); }}});
  EXPECT_TRUE(form_->MentPrintBtnClick());
  // Only the page on show is stored, so the single row is the lab request.
  EXPECT_EQ(Rows("SELECT KT_UT, SZOVEG FROM beutalo"), QStringList{"9|13"});
}

TEST_F(ReferralDialog, CodesAreLookedUpAtFiveCharactersAndOnLeaving) {
  Open();
  QComboBox* code = Combo("BnoEditBeut");
  QLabel* name = W_<QLabel>("BNOTextBeut");
  // Typed codes are upper-cased. Four characters trigger no lookup, and five look up the name.
  code->setEditText("e119");
  EXPECT_EQ(code->currentText(), "E119");
  EXPECT_EQ(name->text(), "");
  code->setEditText("E1190");
  EXPECT_EQ(name->text(), S("Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"));
  code->setEditText("E11");
  // Leaving the box with a code that is too short shows "-", warns and puts focus back.
  form_->BNOEditBeutExit();
  EXPECT_EQ(name->text(), "-");
  EXPECT_EQ(messages_.Last().text, S("Hibás BNO kód!"));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_EQ(form_->focusWidget(), code);
  // Leaving the box empty clears the name without any message.
  code->setEditText("");
  form_->BNOEditBeutExit();
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

TEST_F(ReferralDialog, UrgencyForIncapacityNeedsAnOpenSickPayCase) {
  Open();
  QComboBox* urgency = Combo("SurgosCombo");
  // Urgency index 1 needs an open sick-pay case. Without one, the box is set back to 0 with a
  // warning.
  urgency->setCurrentIndex(1);
  form_->SurgosComboChange();
  EXPECT_EQ(urgency->currentIndex(), 0);
  EXPECT_EQ(messages_.Last().text, S("A beteg nincs táppénzen, ezért ez nem választható!"));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_EQ(form_->focusWidget(), urgency);
  // An ended case does not count; an open one does and is left for the printout.
  const QDate today = QDate::currentDate();
  // A case that ended yesterday does not count, so the lab urgency box is reset as well.
  Exec("INSERT INTO tappenz (betegID, tnaploszam, TVDATUM, TKIDATUM, TDG) VALUES (?, 41, ?, ?, 'J0190')",
       {patient_, today.addDays(-30), today.addDays(-1)});
  QComboBox* labUrgency = Combo("SurgosCombo2");
  labUrgency->setCurrentIndex(1);
  form_->SurgosCombo2Change();
  EXPECT_EQ(labUrgency->currentIndex(), 0);
  // An open case started six days ago allows the choice. Its log number and day count are kept on
  // the visit for the printout.
  Exec("INSERT INTO tappenz (betegID, tnaploszam, TVDATUM, TDG) VALUES (?, 42, ?, 'I10H0')", {patient_, today.addDays(-6)});
  messages_.Clear();
  urgency->setCurrentIndex(1);
  form_->SurgosComboChange();
  EXPECT_EQ(urgency->currentIndex(), 1);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(openvisit::Current().sickPay.naploszam, "42");
  EXPECT_EQ(openvisit::Current().sickPay.days, "6");
  FillReferral();
  ASSERT_TRUE(form_->MentPrintBtnClick());
  // The allowed urgency is stored as 1.
  EXPECT_EQ(Rows("SELECT surgosseg FROM beutalo"), QStringList{"1"});
}

TEST_F(ReferralDialog, CopyButtonsAddTheSheetsTextsAndThePatientsRecords) {
  Open();
  // The result starts with a newline. The complaint is trimmed, the vitals precede the status, the
  // therapy is prefixed "Th: " and the diagnosis at chooser index 1 is prefixed "Dg: ".
  form_->PanaszideBtnClick();
  form_->StatustideBtnClick();
  form_->ThtIdeBtnClick();
  Combo("BnoEdit")->setCurrentIndex(1);
  form_->DgideBtnClick();
  EXPECT_EQ(Memo("BeutMemo")->toPlainText(),
            S("\nFejfájás\nRR: 150/95 Hgmm P: 80/min Szív, tüdő ép.\nTh: Enalapril 10 mg\n"
              "Dg: E1190   Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"));

  // Nothing recorded: a warning each, the letter unchanged.
  Memo("BeutMemo")->setPlainText("Kérem");
  // With nothing recorded, each copy button warns and leaves the letter alone.
  form_->GondMasolBtnClick();
  form_->AllgymasolBtnClick();
  EXPECT_EQ(messages_.Texts(), QStringList({S("Nincs gondozott betegsége."), S("Nincs állandó gyógyszere.")}));
  EXPECT_EQ(messages_.Last().caption, "");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  // With no anamnesis row, only a line break is added to the letter.
  form_->AnamnMasolBtnClick();
  EXPECT_EQ(Memo("BeutMemo")->toPlainText(), "Kérem\n");

  // Every care programme, ended ones too, by name ("-" for a code the catalogue lacks); the
  // permanent drugs by name.
  Exec("INSERT INTO gondozas (betegID, bno, vege) VALUES (?, 'I10H0', NULL), (?, 'ZZZ99', '2020-01-01'), (?, 'E1190', NULL)",
       {patient_, patient_, patient_});
  // The drugs come out as Enalapril before Metformin, although Metformin was inserted first.
  Exec("INSERT INTO allgyogy (betegID, GYNEV) VALUES (?, 'Metformin'), (?, 'Enalapril')", {patient_, patient_});
  // The anamnesis text is trimmed when copied.
  Exec("INSERT INTO anamnf (betegID, FELNOTTBET) VALUES (?, ' Appendectomia 1990 ')", {patient_});
  Memo("BeutMemo")->setPlainText("Kérem");
  form_->AnamnMasolBtnClick();
  form_->GondMasolBtnClick();
  form_->AllgymasolBtnClick();
  EXPECT_EQ(Memo("BeutMemo")->toPlainText(),
            S("Kérem\nAppendectomia 1990\n\nGondozott betegségek:\nEsszenciális (elsődleges) magas vérnyomás\n-\n"
              "Nem-inzulin-dependens diabetes mellitus szövődmények nélkül\nÁllandó gyógyszerek:\n - Enalapril\n"
              " - Metformin"));
}

TEST_F(ReferralDialog, EarlierReferralsOpenOnTheNewestAndFillTheLetter) {
  // Two referrals (tipus 0) and two lab requests (tipus 1). Each kind lists only its own rows.
  Exec("INSERT INTO beutalo (betegid, datum, tipus, CEL, TOV_IR, TOV_BNO, SZOVEG, TOV_OK, surgosseg) VALUES "
       "(?, '2023-01-10', 0, 'Régi', '111111111', 'E1190', 'régi levél', '5', 2), "
       "(?, '2023-06-10', 0, 'Sebészet', '123415678', 'I10H0', 'új levél', '5', 2), "
       "(?, '2023-07-10', 1, 'Labor', '1234A5000', 'E1190', '2,16', '1', 0), "
       "(?, '2023-08-10', 1, 'Labor 2', '1234B5000', 'I10H0', '12', '1', 0)",
       {patient_, patient_, patient_, patient_});
  Open();
  form_->KorabbibolBtnClick();
  EXPECT_TRUE(W_<QWidget>("BeutPanel")->isVisible());
  DataGrid* grid = Grid("BeutGrid");
  ASSERT_EQ(grid->Model()->RowCount(), 2);
  // The referral list opens on its last row, the 2023-06-10 letter.
  EXPECT_EQ(grid->CurrentRow(), 1);
  // Taking the row fills the letter, the target, the code and the code's name, and closes the
  // panel.
  form_->BeutvalasztBtnClick();
  EXPECT_FALSE(W_<QWidget>("BeutPanel")->isVisible());
  EXPECT_EQ(Memo("BeutMemo")->toPlainText(), S("új levél"));
  EXPECT_EQ(Edit("CelEdit")->text(), S("Sebészet"));
  EXPECT_EQ(Edit("IntkodEditBeut")->text(), "123415678");
  EXPECT_EQ(W_<QLabel>("BNOTextBeut")->text(), S("Esszenciális (elsődleges) magas vérnyomás"));
  // Reason and urgency are chosen anew.
  EXPECT_EQ(Combo("OkaComboBeut")->currentIndex(), 4);
  EXPECT_EQ(Combo("SurgosCombo")->currentIndex(), 0);

  // Lab requests open on the oldest; taking one over adds its ticks to those set.
  Page(1);
  // A tick set before taking over is kept. The taken request's ids are added to it.
  Tick(13);
  form_->KorabbiLabBtnClick();
  EXPECT_EQ(Grid("BeutGrid")->CurrentRow(), 0);
  form_->BeutvalasztBtnClick();
  EXPECT_EQ(TickedIds(), "2,13,16");
  EXPECT_EQ(Edit("CelEditLabor")->text(), "Labor");
  EXPECT_EQ(Edit("IntkodEditLabor")->text(), "1234A5000");
  form_->KorabbiLabBtnClick();
  Grid("BeutGrid")->SetCurrentRow(1);
  // Closing without taking leaves every tick and field as it was.
  form_->NoBeutbolBtnClick();
  EXPECT_EQ(TickedIds(), "2,13,16");
  EXPECT_EQ(Edit("CelEditLabor")->text(), "Labor");
}

TEST_F(ReferralDialog, DeletingAnEarlierReferralAsksFirst) {
  Exec("INSERT INTO beutalo (betegid, datum, tipus, CEL) VALUES (?, '2023-01-10', 0, 'A'), (?, '2023-06-10', 0, 'B'), "
       "(?, '2023-06-11', 0, 'C')",
       {patient_, patient_, patient_});
  Open();
  form_->KorabbibolBtnClick();
  Grid("BeutGrid")->SetCurrentRow(1);
  // With No, nothing is deleted.
  messages_.No();
  form_->BtorolBtnClick();
  EXPECT_EQ(messages_.Last().text, S("Töröljük a kijelölt beutalót?"));
  EXPECT_EQ(messages_.Last().caption, S("Törlés?"));
  EXPECT_EQ(messages_.Last().buttons, platform::ui::Buttons::YesNo);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM beutalo"), QStringList{"3"});
  messages_.Yes();
  form_->BtorolBtnClick();
  // Only the current row, B, is deleted. The grid reloads with the cursor on row 1, now C.
  EXPECT_EQ(Rows("SELECT CEL FROM beutalo ORDER BY id"), QStringList({"A", "C"}));
  EXPECT_EQ(Grid("BeutGrid")->Model()->RowCount(), 2);
  EXPECT_EQ(Grid("BeutGrid")->CurrentRow(), 1);
}

TEST_F(ReferralDialog, NoEarlierDocumentsAreReportedPerKind) {
  // A certificate (tipus 2) counts neither as an earlier referral nor as an earlier lab request.
  Exec("INSERT INTO beutalo (betegid, datum, tipus, SZOVEG) VALUES (?, '2023-01-10', 2, 'igazolás')", {patient_});
  Open();
  form_->KorabbibolBtnClick();
  form_->KorabbiLabBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[0].text, S("A betegnek nincs rögzítve korábbi beutaló."));
  EXPECT_EQ(messages_.Messages()[0].caption, S("Korábbi beutalók"));
  EXPECT_EQ(messages_.Messages()[1].text, S("A betegnek nincs rögzítve korábbi laborkérő."));
  EXPECT_EQ(messages_.Messages()[1].caption, S("Korábbi laborkérők"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Information);
  EXPECT_FALSE(W_<QWidget>("BeutPanel")->isVisible());
}

// The name typed into the template name box, or a cancel.
class TypedName {
 public:
  explicit TypedName(std::optional<QString> name) {
    // The input query backend is replaced, and the request is kept for inspection. A missing name
    // answers as a cancel; a given name is returned as typed.
    previous_ = platform::ui::inputquery::SetBackend([this, name](const platform::ui::inputquery::Request& r, QString& v) {
      asked_ = r;
      if (name) v = *name;
      return name.has_value();
    });
  }
  // The previous backend is restored when the object is destroyed.
  ~TypedName() { platform::ui::inputquery::SetBackend(previous_); }
  platform::ui::inputquery::Request asked_;

 private:
  platform::ui::inputquery::Backend previous_;
};

TEST_F(ReferralDialog, LettersAndCertificatesSavedAsTemplatesFillLaterOnes) {
  Open();
  form_->SablonbolBtnClick(beutsablstore::TemplateKind::Referral);
  EXPECT_EQ(messages_.Last().text, S("Nincs rögzített sablon."));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  Edit("CelEdit")->setText(S("Szemészet"));
  Memo("BeutMemo")->setPlainText(S("Kérem szemfenék vizsgálatát."));
  Memo("IgMemo")->setPlainText(S("Munkába állhat."));
  {
    // A cancelled name stores no template.
    TypedName cancelled(std::nullopt);
    form_->MentesSblBtnClick(beutsablstore::TemplateKind::Referral);
  }
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM beutsabl"), QStringList{"0"});
  {
    TypedName name(S("Szemészet"));
    form_->MentesSblBtnClick(beutsablstore::TemplateKind::Referral);
    EXPECT_EQ(name.asked_.caption, S("Új sablon"));
    EXPECT_EQ(name.asked_.prompt, S("Legyen a sablon neve:"));
  }
  EXPECT_EQ(messages_.Last().text, S("Új sablonként rögzítettük."));
  EXPECT_EQ(messages_.Last().caption, "");
  {
    // An empty name is still accepted. The certificate template is stored with an empty name and a
    // NULL target.
    TypedName empty(QString(""));
    form_->MentesSblBtnClick(beutsablstore::TemplateKind::Certificate);
  }
  EXPECT_EQ(Rows("SELECT tipus, SABLONNEV, CEL, SZOVEG FROM beutsabl ORDER BY id"),
            QStringList({S("0|Szemészet|Szemészet|Kérem szemfenék vizsgálatát."), S("2||<NULL>|Munkába állhat.")}));

  Edit("CelEdit")->clear();
  Memo("BeutMemo")->clear();
  Memo("IgMemo")->clear();
  form_->SablonbolBtnClick(beutsablstore::TemplateKind::Referral);
  // The referral template list shows only the referral kind.
  ASSERT_EQ(Grid("SablonGrid")->Model()->RowCount(), 1);
  form_->KitoltesBtnClick();
  EXPECT_FALSE(W_<QWidget>("SablonPanel")->isVisible());
  EXPECT_EQ(Edit("CelEdit")->text(), S("Szemészet"));
  EXPECT_EQ(Memo("BeutMemo")->toPlainText(), S("Kérem szemfenék vizsgálatát."));
  // Filling from a referral template leaves the certificate text untouched.
  EXPECT_EQ(Memo("IgMemo")->toPlainText(), "");
  form_->SablonbolBtnClick(beutsablstore::TemplateKind::Certificate);
  form_->KitoltesBtnClick();
  EXPECT_EQ(Memo("IgMemo")->toPlainText(), S("Munkába állhat."));
}

TEST_F(ReferralDialog, LabTemplatesAddTheirTicks) {
  Open();
  Page(1);
  form_->LabSablonbolBtnClick();
  EXPECT_EQ(messages_.Last().text, S("Nincs még rögzített sablon."));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  // The template editor accepts free text; what is no whole number is passed over.
  for (auto [name, ids] : {std::pair{"Cukor", "12,13"}, std::pair{"Pajzsmirigy", "16, x, 2.5"}, std::pair{"Üres", ""}}) {
    const int id = sablonstore::Insert(Db(), sablonstore::kLab, QString::fromUtf8(name));
    sablonstore::SaveLabTests(Db(), {id, sablonstore::kLab, QString(), QString::fromUtf8(name)}, QString::fromUtf8(ids));
  }
  // A test ticked before the templates are taken stays ticked.
  Tick(1);
  form_->LabSablonbolBtnClick();
  ASSERT_TRUE(W_<QWidget>("LabSablonPanel")->isVisible());
  platform::ui::GridModel* templates = Grid("LabSablonGrid")->Model();
  ASSERT_EQ(templates->RowCount(), 3);
  EXPECT_EQ(templates->Value(1, "SABLONNEV").toString(), "Pajzsmirigy");
  // Ticking the second and third templates adds only 16, because the third has no ids.
  templates->setData(templates->index(1, 0), Qt::Checked, Qt::CheckStateRole);
  templates->setData(templates->index(2, 0), Qt::Checked, Qt::CheckStateRole);
  form_->LabSablonOKBtnClick();
  EXPECT_FALSE(W_<QWidget>("LabSablonPanel")->isVisible());
  EXPECT_EQ(TickedIds(), "1,16");
  form_->LabSablonbolBtnClick();
  // Cancel discards the template ticked in the panel.
  Grid("LabSablonGrid")->Model()->setData(Grid("LabSablonGrid")->Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
  form_->LabSablonCancelBtnClick();
  EXPECT_EQ(TickedIds(), "1,16");
}

TEST_F(ReferralDialog, TypingFindsATestByNameAndBeepsOnAMiss) {
  Open();
  Page(1);
  DataGrid* grid = Grid("LaborGrid");
  const platform::ui::GridModel* m = grid->Model();
  for (QChar c : QString("tsh")) form_->LaborGridKeyPress(c);
  EXPECT_EQ(m->Value(grid->CurrentRow(), "Nev").toString(), "TSH");
  EXPECT_EQ(W_<QLabel>("Keresomezo")->text(), "tsh");
  // A character that matches nothing beeps and does not join the search text.
  form_->LaborGridKeyPress(u'q');
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(W_<QLabel>("Keresomezo")->text(), "tsh");
  // Group headings are not found by their names.
  for (int i = 0; i < 3; ++i) form_->LaborGridKeyPress(u'\b');
  EXPECT_EQ(grid->CurrentRow(), 0);
  // "h" finds a test, while "o" and "r" each miss and beep. The total therefore reaches 3 beeps,
  // and the label stays "h".
  for (QChar c : QString("hor")) form_->LaborGridKeyPress(c);
  EXPECT_EQ(beeps_, 3);
  EXPECT_EQ(W_<QLabel>("Keresomezo")->text(), "h");
  EXPECT_EQ(m->Value(grid->CurrentRow(), "Nev").toString(), S("Húgysav"));
}

}  // namespace beutalodlg_test

namespace beutalodlg_test {

// Typing into a memo as the keyboard does.
void Type(QWidget* memo, QChar c) {
  // The key code does not matter here. The event's text is what the memo inserts.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
  QApplication::sendEvent(memo, &press);
}

TEST_F(ReferralDialog, TheSmallLetterAndTheCertificateTakeALimitedNumberOfTypedCharacters) {
  Open();
  QPlainTextEdit* letter = Memo("BeutMemo");
  // In the first size the letter takes at most 400 characters, so only "a" fits after 399.
  letter->setPlainText(QString(399, u'x'));
  letter->moveCursor(QTextCursor::End);
  Type(letter, u'a');
  Type(letter, u'b');
  EXPECT_EQ(letter->toPlainText().size(), 400);
  // Size index 1 lifts the 400-character limit and gives the memo a minimum width.
  Combo("Meretvalaszto")->setCurrentIndex(1);
  Type(letter, u'c');
  EXPECT_EQ(letter->toPlainText().size(), 401);
  EXPECT_GT(letter->minimumWidth(), 0);
  QPlainTextEdit* certificate = Memo("IgMemo");
  // The certificate takes at most 300 characters, so a typed character is refused at 300.
  certificate->setPlainText(QString(300, u'y'));
  Type(certificate, u'z');
  EXPECT_EQ(certificate->toPlainText().size(), 300);
}

}  // namespace beutalodlg_test

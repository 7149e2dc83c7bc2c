// The prescription form offscreen: what it shows for each kind of item, the diagnosis defaults
// and suggestions, the entitlement boxes through their handlers, the two checks of the print
// button with their messages, the input rules and its creation at start-up.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlField>

#include "core/merkroutines.h"
#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "core/services.h"
#include "medication/gyogyunit.h"
#include "medication/medfixture.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxformreaders.h"
#include "medication/prescription/rxitem.h"
#include "medication/register.h"
#include "patients/visit/rendelesdlg.h"
#include "patients/visit/visitdiagnoses.h"
#include "platform/sql/sql.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"
#include "support/reportcapture.h"
#include "support/sheetdiagnoses.h"

namespace rpnyomtatdlg_test {

using testsupport::Child;

// Item numbers of the rows that SetUpTestSuite seeds. The last four digits become the row's MDD_ID
// ("MT" plus right(4)), so kDrug gets MT0001, the ID that the Gyeupont row ties to EU100.
const QString kDrug = QStringLiteral("219990001");       // oral, ATC C07AB99, EÜ100 with indications
const QString kNicheDrug = QStringLiteral("219990002");  // NICHE 1
const QString kLostNiche = QStringLiteral("219990003");  // NICHE row missing, no ATC match
// Read through the formula query, since ShowDrug picks qTapszer for ItemKind::Formula.
const QString kFormula = QStringLiteral("229990001");

// Collects every entry of a combo in index order, so a whole list can be compared in one
// EXPECT_EQ; an empty combo gives an empty list.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Master rows are seeded once per suite. Each test gets a fresh form built on rx_ with the
// prescriber globals reset. The form works on rx_ itself: tests change rx_ between shows and read
// it back after the checks.
class PrescriptionForm : public medtest::MedicationFixture {
 protected:
  // Rows go in once for the whole suite. Rows a test adds itself (magi, user_szak) stay behind,
  // which is why user_szak is emptied in SetUp and magi rows are found by MAX(ID).
  static void SetUpTestSuite() {
    MedicationFixture::SetUpTestSuite();
    // Every seeded row shares the package "30x", KGY and EU100 'I', EMELT 'N' and oral dosing of
    // 30 tabletta with one dosage text. Only the item number, name, ATC, NICHE ID and TIPUS vary.
    auto drug = [](const QString& ttt, const char* name, const char* atc, int niche, const char* tipus) {
      Exec(Torzs(),
           "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, OEP_ATC, MDD_ID, NICHE_ID, KGY, EU100, EMELT, NORM_TIP, "
           "ADAGMOD, ADAG_MENNY, ADAG_EGYS, ADAGOLAS) VALUES (?, ?, ?, '30x', ?, ?, ?, 'I', 'I', 'N', 'NOMIN', "
           "'Oralis', 30, 'tabletta', 'Naponta 1 x 1 tabletta')",
           {ttt, tipus, QString::fromUtf8(name), atc, QStringLiteral("MT") + ttt.right(4), niche});
    };
    // NICHE 0: no NICHE name is looked up, so the label shows the plain name with its package.
    drug(kDrug, "Tesztol 10 mg tabletta", "C07AB99", 0, "G");
    drug(kNicheDrug, "Nichel 5 mg tabletta", "C07AB99", 1, "G");
    // Neither NICHE 999 nor ATC Z99ZZ99 has a row, which leaves the plain name and no ATC
    // suggestion.
    drug(kLostNiche, "Elveszett 5 mg tabletta", "Z99ZZ99", 999, "G");
    drug(kFormula, "Tesztpép tápszer", "V06ZZ", 0, "T");
    // The ATC suggestion lies at the 5-character prefix; a shorter one is never reached.
    Exec(Torzs(), "INSERT INTO atcbno (atc, bno) VALUES ('C07AB', 'I2510'), ('C07A', 'J4590')");
    // Ties kDrug's MDD_ID to EU100 under rule T1. The indication and right rows below are keyed by
    // that pair.
    Exec(Torzs(), "INSERT INTO Gyeupont (MDD_ID, Kjogc, Rendelet) VALUES ('MT0001', 'EU100', 'T1')");
    // When Eü100 is ticked, these two codes are the whole suggestion list, shown by code order
    // (E1090 before E1190).
    Exec(Torzs(), "INSERT INTO Gyeubno (Kjogc, Rendelet, BNO) VALUES ('EU100', 'T1', 'E1190'), ('EU100', 'T1', 'E1090')");
    // Primary care on recommendation for everyone; directly with cardiology (Szakvizsgak ID 4).
    Exec(Torzs(),
         "INSERT INTO Gyeujogos (Kjogc, Rend, KATEGORIA_ID, JOGOSULT_ID, SZAKV_ID) VALUES "
         "('EU100', 'T1', 5, 3, 71457), ('EU100', 'T1', 0, 1, 4), ('EU100', 'T1', 3, 1, 1)");
    // Learned pairs with a frequency. The list shows them most frequent first, so I10H0 (9) comes
    // before K2100 (5). kDrug is bound to both placeholders.
    Exec(Adat(), "INSERT INTO bno_ttt (ttt, bno, gyakorisag) VALUES (?, 'K2100', 5), (?, 'I10H0', 9)",
         {kDrug, kDrug});
    // These stored signa texts fill the SignatEdit list, while the item's own dosage text stays
    // the current text.
    Exec(Adat(), "INSERT INTO signat (szoveg) VALUES ('Naponta egyszer'), ('Szükség szerint')");
  }

  // Globals that tests change are set again before every test, and the form is built last so it
  // starts from this state.
  void SetUp() override {
    CreateGyogyadat();
    // A fixed work area for the form; TearDown sets it back to empty so it does not leak into
    // other suites.
    merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));
    using namespace gyogyunit;
    // Not blank: patient fields are shown and at most 3 copies are allowed (99 when blank).
    BlankPrescription = false;
    // Primary-care prescriber: this decides whether the recommendation fields show and whether any
    // right category counts.
    GpPrescriber = true;
    // A valid card with a number enables the Kgy box and fills the KGY label.
    rx_.PatientKgyValid = true;
    rx_.RxPatientKgyNumber = QStringLiteral("123456789012");
    rx_.RxPatientAddress = QStringLiteral("1011 Budapest, Fő utca 1.");
    rx_.RxPatientTaj = QStringLiteral("111111110");
    rx_.RxPatientBirthDate = QDate(1950, 3, 4);
    currentpatient::Set({.CurrentPatientName = QStringLiteral("Kovács Éva")});
    merkunit::CurrentDoctorName = QStringLiteral("Dr. Minta Mária");
    merkunit::CurrentDoctorStamp = QStringLiteral("77777");
    // The current doctor starts without exams. The prescribing-right test inserts one for the
    // stamp set above.
    Exec(Adat(), "DELETE FROM user_szak");
    form_ = std::make_unique<TRpnyomtatDlg>(rx_);
  }
  // The form is destroyed before the work area is cleared.
  void TearDown() override {
    form_.reset();
    merkunit::SetWorkArea({});
  }

  // Sets the kind on rx_ first, then reads the whole master row by item number from the formula or
  // drug query. An empty row means the seed did not match. The same form can be shown again, which
  // tests use to check a later state.
  TRpnyomtatDlg& ShowDrug(const QString& ttt, itemkind::ItemKind kind = itemkind::ItemKind::Drug) {
    rx_.RxItemKind = kind;
    item_.CurrentDrugRow =
        rxform::ReadMasterRow(kind == itemkind::ItemKind::Formula ? Tgyogyadat::Query::qTapszer
                                                                  : Tgyogyadat::Query::qGyogy,
                              ttt);
    EXPECT_FALSE(item_.CurrentDrugRow.isEmpty());
    EXPECT_TRUE(form_->FormShow(item_));
    return *form_;
  }
  // Flips the box as a mouse click would, then runs the handler, which works from the state after
  // the box itself changed.
  void Click(QCheckBox* box, rxform::Box which) {
    box->setChecked(!box->isChecked());
    form_->BoxMouseUp(which);
  }

  // Temporary program directory; the bath case writes fhely.txt into it.
  testsupport::TempProgramDir programDir_;
  // Records every message box, and answers them when a test scripts an answer such as Yes().
  testsupport::MessageScript messages_;
  gyogyunit::Prescription rx_;
  rxitem::StartItem item_;
  std::unique_ptr<TRpnyomtatDlg> form_;
};

TEST_F(PrescriptionForm, DrugFillsHeadUnitDoseBoxesAndSuggestions) {
  TRpnyomtatDlg& f = ShowDrug(kDrug);
  EXPECT_EQ(Child<QLabel>(f, "Gyogyszneve")->text(), "Tesztol 10 mg tabletta 30x");
  // A drug outside the ATC rules and without FoNo in its name gets this unit.
  EXPECT_EQ(Child<QComboBox>(f, "Egysegtext")->currentText(), "Scat. orig. No.");
  EXPECT_EQ(Child<QLineEdit>(f, "NoEdit")->text(), "1");
  EXPECT_EQ(Child<QComboBox>(f, "SignatEdit")->currentText(), "Naponta 1 x 1 tabletta");
  EXPECT_EQ(Items(Child<QComboBox>(f, "SignatEdit")), QStringList({"Naponta egyszer", "Szükség szerint"}));
  EXPECT_TRUE(Child<QLineEdit>(f, "MennyiEdit")->isVisibleTo(&f));
  EXPECT_EQ(Child<QLineEdit>(f, "AdagEgysegEdit")->text(), "tabletta");
  EXPECT_EQ(Child<QLabel>(f, "NevText")->text(), "Kovács Éva");
  EXPECT_EQ(Child<QLabel>(f, "KorText")->text(), "1950.03.04");
  EXPECT_EQ(Child<QLabel>(f, "OrvnevText")->text(), "Dr. Minta Mária");
  EXPECT_EQ(Child<QLabel>(f, "DatumText")->text(), merkunit::FormatDateHu(QDate::currentDate()));  // no visit sheet open
  // 3 copies for a patient's prescription; the blank case raises it to 99.
  EXPECT_EQ(Child<QSpinBox>(f, "PeldanyEdit")->maximum(), 3);
  EXPECT_EQ(Child<QLabel>(f, "KgyLbl")->text(), "KGY 123456789012");
  // Alt is ticked by default. Eü100 is open because the row's EU100 is 'I', Emelt is closed
  // because EMELT is 'N', and Kgy is open because the card is valid and KGY is 'I'.
  const rxform::Boxes b = f.BoxState();
  EXPECT_TRUE(b.ticked[rxform::bAlt]);
  EXPECT_EQ(rxform::EntitlementFor(b).code, "ALT");
  EXPECT_TRUE(b.enabled[rxform::bEurend]);
  EXPECT_FALSE(b.enabled[rxform::bEuter]);
  EXPECT_TRUE(b.enabled[rxform::bKgy]);
  // A GP with only Alt ticked is not asked for the recommendation.
  EXPECT_FALSE(Child<QLineEdit>(f, "JavkelteEdit")->isVisibleTo(&f));
  // The ATC suggestion first (found at "C07AB"), then the learned ones, most frequent first.
  EXPECT_EQ(Items(Child<QComboBox>(f, "JavaslatCombo")),
            QStringList({" --- válasszon --- ", "I2510 Atherosclerotikus szívbetegség",
                         "I10H0 Esszenciális (elsődleges) magas vérnyomás", "K2100 Gastro-oesophagealis reflux betegség "
                                                                      "oesophagitisszel"}));
  // With no sheet open, the first suggestion (the ATC one) fills the BNO, and its name is looked
  // up.
  EXPECT_EQ(Child<QComboBox>(f, "BnoEdit")->currentText(), "I2510");
  EXPECT_EQ(Child<QLabel>(f, "BNOText1")->text(), "Atherosclerotikus szívbetegség");
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(PrescriptionForm, EuSupportNarrowsSuggestionsAndGuardsTheBno) {
  TRpnyomtatDlg& f = ShowDrug(kDrug);
  // Ticking Eü100 drops Alt. It shows the recommendation fields and replaces the suggestions with
  // the EÜ indications under a no-choice header.
  Click(Child<QCheckBox>(f, "EurendCheck"), rxform::bEurend);
  EXPECT_FALSE(Child<QCheckBox>(f, "AltCheck")->isChecked());
  EXPECT_TRUE(Child<QLineEdit>(f, "JavkelteEdit")->isVisibleTo(&f));
  EXPECT_TRUE(Child<QLineEdit>(f, "JavpecsetEdit")->isVisibleTo(&f));
  EXPECT_EQ(Items(Child<QComboBox>(f, "JavaslatCombo")),
            QStringList({" --- nincs választás --- ",
                         "E1090 Inzulin-dependens diabetes mellitus szövődmények nélkül",
                         "E1190 Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"}));
  // I2510 is not an indication of EU100/T1, so the check refuses it with exactly one warning.
  Child<QComboBox>(f, "BnoEdit")->setEditText("I2510");
  EXPECT_FALSE(f.Eu_BNO_Kontroll());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, rxform::kEuBnoMessage);
  EXPECT_EQ(messages_.Last().caption, "Figyelem");
  // Index 1 is the first indication after the header; choosing it writes only its code into the
  // BNO.
  f.JavaslatComboChange(1);
  EXPECT_EQ(Child<QComboBox>(f, "BnoEdit")->currentText(), "E1090");
  EXPECT_TRUE(f.Eu_BNO_Kontroll());
  // Kgy beside Eü100 gives the combined code; unticking Eü100 leaves Kgy alone.
  Click(Child<QCheckBox>(f, "KgyCheck"), rxform::bKgy);
  // Kgy beside Eü100 maps to code 012 with number 8.
  EXPECT_EQ(rxform::EntitlementFor(f.BoxState()), (rxform::Entitlement{"012", 8, true}));
  Click(Child<QCheckBox>(f, "EurendCheck"), rxform::bEurend);
  EXPECT_EQ(rxform::EntitlementFor(f.BoxState()), (rxform::Entitlement{"001", 3, true}));
  EXPECT_FALSE(Child<QLineEdit>(f, "JavkelteEdit")->isVisibleTo(&f));
  // The list goes back to the ordinary suggestions with the choose header.
  EXPECT_EQ(Child<QComboBox>(f, "JavaslatCombo")->itemText(0), rxform::kChooseEntry);
}

TEST_F(PrescriptionForm, PrescribingRightByExamOrWildcard) {
  TRpnyomtatDlg& f = ShowDrug(kDrug);
  // No EÜ support: nothing to check.
  rx_.EuRightDirect = false;
  // With no EÜ box ticked, the check passes and sets the direct right.
  EXPECT_TRUE(f.SzakvizsgaKontroll());
  EXPECT_TRUE(rx_.EuRightDirect);

  // With Eü100 ticked, the rights are read from the Gyeujogos rows against the doctor's exams.
  Click(Child<QCheckBox>(f, "EurendCheck"), rxform::bEurend);
  // A doctor without exams: the wildcard exam of the primary-care row gives a right on recommendation.
  EXPECT_TRUE(f.SzakvizsgaKontroll());
  EXPECT_FALSE(rx_.EuRightDirect);
  EXPECT_TRUE(rx_.EuRightByRecommendation);
  // Cardiology (SZAKKOD 12, exam ID 4) prescribes directly.
  Exec(Adat(), "INSERT INTO user_szak (pecsetszam, szakvizsga, szakkod) VALUES ('77777', 'kardiológia', 12)");
  EXPECT_TRUE(f.SzakvizsgaKontroll());
  EXPECT_TRUE(rx_.EuRightDirect);
  EXPECT_TRUE(messages_.Messages().empty());
  // Not a primary-care prescriber: no category counts.
  gyogyunit::GpPrescriber = false;
  EXPECT_FALSE(f.SzakvizsgaKontroll());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, "Nem írhatja fel ezt a gyógyszert ilyen támogatással!");
  EXPECT_EQ(messages_.Last().caption, "");
}

TEST_F(PrescriptionForm, NicheNameAndItsMissingRow) {
  // NICHE 1 has a row: its name leads, with the drug's own name and package in brackets.
  EXPECT_EQ(Child<QLabel>(ShowDrug(kNicheDrug), "Gyogyszneve")->text(), "Minta hatóanyag 10 mg tabletta (Nichel 5 mg tabletta 30x)");
  TRpnyomtatDlg& f = ShowDrug(kLostNiche);
  EXPECT_EQ(Child<QLabel>(f, "Gyogyszneve")->text(), "Elveszett 5 mg tabletta 30x");
  // No suggestion at all: the field stays empty.
  EXPECT_EQ(Child<QComboBox>(f, "JavaslatCombo")->count(), 1);
  EXPECT_EQ(Child<QComboBox>(f, "BnoEdit")->currentText(), "");
}

// A formula gets the fixed signa and, lacking any suggestion, the default diagnosis U9990.
TEST_F(PrescriptionForm, FormulaMedicalAidMagistralAndBath) {
  TRpnyomtatDlg& tap = ShowDrug(kFormula, itemkind::ItemKind::Formula);
  EXPECT_EQ(Child<QComboBox>(tap, "SignatEdit")->currentText(), "Tápszer");
  EXPECT_EQ(Child<QComboBox>(tap, "BnoEdit")->currentText(), "U9990");
  EXPECT_EQ(Child<QComboBox>(tap, "Egysegtext")->currentText(), "Scat. orig. No.");
  EXPECT_FALSE(Child<QLineEdit>(tap, "MennyiEdit")->isVisibleTo(&tap));  // dose fields are for drugs only

  // The medical aid row is read from qGyse into GyseRow; the drug row left in item_ is not what is
  // shown.
  rx_.RxItemKind = itemkind::ItemKind::MedicalAid;
  item_.GyseRow = rxform::ReadMasterRow(Tgyogyadat::Query::qGyse, "310000004");  // KGY and EMELT "I"
  ASSERT_FALSE(item_.GyseRow.isEmpty());
  TRpnyomtatDlg& f = *form_;
  ASSERT_TRUE(f.FormShow(item_));
  EXPECT_EQ(Child<QLabel>(f, "Gyogyszneve")->text(), "Hallókészülék elem minta 4");
  EXPECT_FALSE(Child<QComboBox>(f, "SignatEdit")->isVisibleTo(&f));
  // Medical aids get the plain "No." unit.
  EXPECT_EQ(Child<QComboBox>(f, "Egysegtext")->currentText(), "No.");
  EXPECT_TRUE(Child<QLineEdit>(f, "JavkelteEdit")->isVisibleTo(&f));  // medical aids always ask for the recommendation
  // Emelt opens and Eü100 stays closed, following the aid row's support flags.
  EXPECT_TRUE(Child<QCheckBox>(f, "EuterCheck")->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>(f, "EurendCheck")->isEnabled());
  EXPECT_TRUE(Child<QCheckBox>(f, "KgyCheck")->isEnabled());

  // A recipe is added here and read back by the highest ID, which is the row just inserted.
  Exec(Adat(), "INSERT INTO magi (MAGINEVE, SIGNATURA, BNO) VALUES ('Kenőcs minta', 'Naponta kétszer', 'L2090')");
  rx_.RxItemKind = itemkind::ItemKind::Magistral;
  item_.MagiRow = rxform::ReadMagiRow(Scalar(Adat(), "SELECT MAX(ID) FROM magi").toInt());
  ASSERT_TRUE(f.FormShow(item_));
  EXPECT_EQ(Child<QLabel>(f, "Gyogyszneve")->text(), "Kenőcs minta");
  // A magistral recipe has no quantity, takes signa and BNO from the recipe, shows no suggestions
  // and keeps Egyedi closed.
  EXPECT_FALSE(Child<QLineEdit>(f, "NoEdit")->isVisibleTo(&f));
  EXPECT_EQ(Child<QComboBox>(f, "SignatEdit")->currentText(), "Naponta kétszer");
  EXPECT_EQ(Child<QComboBox>(f, "BnoEdit")->currentText(), "L2090");
  EXPECT_FALSE(Child<QComboBox>(f, "JavaslatCombo")->isVisibleTo(&f));
  EXPECT_FALSE(Child<QCheckBox>(f, "EgyediChk")->isEnabled());

  // Only the first line of fhely.txt fills the supplied-place field, without its CRLF.
  QFile place(programDir_.File("fhely.txt"));
  ASSERT_TRUE(place.open(QIODevice::WriteOnly));
  place.write("Hévíz, Gyógyfürdő\r\nmásodik sor\r\n");
  place.close();
  // The bath shows no item row: it uses neither the recipe nor the aid row left in item_.
  rx_.RxItemKind = itemkind::ItemKind::Bath;
  ASSERT_TRUE(f.FormShow(item_));
  EXPECT_EQ(Child<QLabel>(f, "Gyogyszneve")->text(), "Gyógyfürdő ellátások");
  EXPECT_EQ(Child<QLineEdit>(f, "EgyebEdit")->text(), "Hévíz, Gyógyfürdő");
  EXPECT_FALSE(Child<QLineEdit>(f, "NoEdit")->isVisibleTo(&f));
  EXPECT_FALSE(Child<QCheckBox>(f, "EurendCheck")->isEnabled());
  EXPECT_TRUE(Child<QCheckBox>(f, "AltCheck")->isChecked());
  // On failure the last message is printed, to show which check complained.
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
}

// A blank prescription allows 99 copies and hides the patient fields, the BNO and the KGY label.
TEST_F(PrescriptionForm, BlankAndRepeatedPrescriptions) {
  gyogyunit::BlankPrescription = true;
  TRpnyomtatDlg& f = ShowDrug(kDrug);
  EXPECT_EQ(Child<QSpinBox>(f, "PeldanyEdit")->maximum(), 99);
  EXPECT_FALSE(Child<QLabel>(f, "NevText")->isVisibleTo(&f));
  EXPECT_FALSE(Child<QComboBox>(f, "BnoEdit")->isVisibleTo(&f));
  EXPECT_FALSE(Child<QLabel>(f, "KgyLbl")->isVisibleTo(&f));
  // Reset before the repeat part, so the next show has the patient fields again.
  gyogyunit::BlankPrescription = false;

  // A repeat ticks the boxes of its code (012 gives Kgy and Eü100), and keeps its quantity and
  // BNO.
  item_.RepeatPrescription = true;
  item_.RepeatEntitlementCode = "012";
  item_.RepeatBno = "E1190";
  item_.RepeatQuantity = 2;
  ShowDrug(kDrug);
  EXPECT_EQ(Child<QLineEdit>(f, "NoEdit")->text(), "2");
  EXPECT_EQ(Child<QComboBox>(f, "BnoEdit")->currentText(), "E1190");  // no suggestion replaces a repeated BNO
  EXPECT_TRUE(Child<QCheckBox>(f, "KgyCheck")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(f, "EurendCheck")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(f, "AltCheck")->isChecked());
  // A card that is no longer valid: Kgy is not offered, Eü100 alone remains.
  rx_.PatientKgyValid = false;
  ShowDrug(kDrug);
  EXPECT_EQ(rxform::EntitlementFor(f.BoxState()).code, "002");
}

// Drug selection hands over the row of its list, which holds only the columns the list shows:
// the form starts from the item's whole master row, never as a repeat.
TEST_F(PrescriptionForm, ChosenRowGivesTheWholeMasterRowOfItsKind) {
  Exec(Adat(), "INSERT INTO magi (MAGINEVE, SIGNATURA, BNO) VALUES ('Kenőcs minta', 'Naponta kétszer', 'L2090')");
  const int recipe = Scalar(Adat(), "SELECT MAX(ID) FROM magi").toInt();
  // Builds a one-column record like a row of a selection list: just the key column that the list
  // shows.
  auto chosen = [](const char* column, const QVariant& value) {
    QSqlRecord row;
    row.append(QSqlField(QString::fromLatin1(column), value.metaType()));
    row.setValue(0, value);
    return row;
  };
  struct Case {
    const char* what;
    itemkind::ItemKind kind;
    QSqlRecord row;
    const char* column;  // of the start item's row
    QString expected;
  };
  using itemkind::ItemKind;
  const Case cases[] = {
      {"drug", ItemKind::Drug, chosen("OEP_TTT", kDrug), "gyfullnev", "Tesztol 10 mg tabletta 30x"},
      {"formula", ItemKind::Formula, chosen("OEP_TTT", kFormula), "GYNEV", "Tesztpép tápszer"},
      {"medical aid", ItemKind::MedicalAid, chosen("OEP_TTT", QStringLiteral("310000004")), "OEP_NEV",
       "Hallókészülék elem minta 4"},
      {"magistral", ItemKind::Magistral, chosen("ID", recipe), "SIGNATURA", "Naponta kétszer"},
      {"left the master data: the chosen row", ItemKind::Drug, chosen("OEP_TTT", QStringLiteral("219999999")),
       "OEP_TTT", "219999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const rxitem::StartItem item = rxform::ChosenItem(c.kind, c.row);
    // The kind decides which row of the start item is filled: GyseRow for medical aids, MagiRow
    // for recipes, CurrentDrugRow otherwise.
    const QSqlRecord& row = c.kind == ItemKind::MedicalAid  ? item.GyseRow
                            : c.kind == ItemKind::Magistral ? item.MagiRow
                                                            : item.CurrentDrugRow;
    EXPECT_EQ(row.value(QString::fromLatin1(c.column)).toString(), c.expected);
    EXPECT_FALSE(item.RepeatPrescription);
  }
  // A bath fills none of the three rows.
  const rxitem::StartItem bath = rxform::ChosenItem(ItemKind::Bath, chosen("ID", 1));
  EXPECT_TRUE(bath.CurrentDrugRow.isEmpty() && bath.GyseRow.isEmpty() && bath.MagiRow.isEmpty());
}

TEST_F(PrescriptionForm, OpenVisitGivesDateAndDiagnoses) {
  // RendelesDlg is the global through which the form finds an open visit sheet; it is cleared at
  // the end so later tests see none.
  auto sheet = std::make_unique<TRendelesDlg>();
  RendelesDlg = sheet.get();
  Child<QDateEdit>(sheet, "DatumPicker")->setDate(QDate(2026, 3, 2));
  testsupport::SheetDiagnoses(sheet)->Append("J0290", "Streptococcus okozta garatgyulladás", 0);
  testsupport::SheetDiagnoses(sheet)->Append("M5450", "Derékfájás", 0);
  TRpnyomtatDlg& f = ShowDrug(kLostNiche);  // no ATC suggestion
  EXPECT_EQ(Child<QLabel>(f, "DatumText")->text(), "2026.03.02");
  // The visit's diagnoses are listed newest first, and the newest one is the current BNO with its
  // name.
  EXPECT_EQ(Items(Child<QComboBox>(f, "BnoEdit")), QStringList({"M5450", "J0290"}));
  EXPECT_EQ(Child<QComboBox>(f, "BnoEdit")->currentText(), "M5450");
  EXPECT_EQ(Child<QLabel>(f, "BNOText1")->text(), "Derékfájás");
  // An ATC suggestion wins over the visit's diagnoses.
  ShowDrug(kDrug);
  EXPECT_EQ(Child<QComboBox>(f, "BnoEdit")->currentText(), "I2510");
  EXPECT_EQ(Items(Child<QComboBox>(f, "BnoEdit")), QStringList({"M5450", "J0290"}));
  RendelesDlg = nullptr;
}

TEST_F(PrescriptionForm, InputRulesAndSwitches) {
  TRpnyomtatDlg& f = ShowDrug(kDrug);
  // An empty dose passes the exit check with no message.
  Child<QLineEdit>(f, "MennyiEdit")->setText("");
  EXPECT_TRUE(f.MennyiEditExit());  // the dose is optional
  EXPECT_TRUE(messages_.Messages().empty());
  // More than one comma is not a number: refused with an error.
  Child<QLineEdit>(f, "MennyiEdit")->setText("1,2,3");
  EXPECT_FALSE(f.MennyiEditExit());
  EXPECT_EQ(messages_.Last().text, "Hibás számadat!");
  EXPECT_EQ(messages_.Last().caption, "Hiba");
  Child<QLineEdit>(f, "MennyiEdit")->setText("1,5");
  EXPECT_TRUE(f.MennyiEditExit());
  // After a key, a text starting with a comma is cleared.
  Child<QLineEdit>(f, "MennyiEdit")->setText(",5");
  f.MennyiEditKeyUp();
  EXPECT_EQ(Child<QLineEdit>(f, "MennyiEdit")->text(), "");
  // A point is refused; only digits, comma and backspace are taken.
  EXPECT_FALSE(f.MennyiEditKeyPress(u'.'));

  // The recommendation date is read as year.month.day; month 13 is refused.
  Child<QLineEdit>(f, "JavkelteEdit")->setText("2026.13.40");
  EXPECT_FALSE(f.JavkelteEditExit());
  EXPECT_EQ(messages_.Last().text, "Érvénytelen dátum!");
  EXPECT_EQ(messages_.Last().caption, "Hiba!");
  Child<QLineEdit>(f, "JavkelteEdit")->setText("2026.01.15");
  EXPECT_TRUE(f.JavkelteEditExit());

  // An unknown code is refused and its name label shows "-".
  Child<QComboBox>(f, "BnoEdit")->setEditText("X9999");
  EXPECT_FALSE(f.BnoEditExit());
  EXPECT_EQ(messages_.Last().text, "Hibás BNO kód!");
  EXPECT_EQ(Child<QLabel>(f, "BNOText1")->text(), "-");

  // Fejel and Tarol exclude each other: each click handler unticks the other box.
  Child<QCheckBox>(f, "FejelCheckBox")->setChecked(true);
  f.FejelCheckBoxClick();
  EXPECT_FALSE(Child<QCheckBox>(f, "TarolCheck")->isChecked());
  Child<QCheckBox>(f, "TarolCheck")->setChecked(true);
  f.TarolCheckClick();
  EXPECT_FALSE(Child<QCheckBox>(f, "FejelCheckBox")->isChecked());
}

// The diagnosis is stored with the copy after it printed: the field takes no more than its
// column holds, so that a printed copy is never refused when it is stored.
TEST_F(PrescriptionForm, TheDiagnosisTakesNoMoreThanItsColumnHolds) {
  // The field keeps five characters, so a pasted "I10H0X" stays "I10H0".
  TRpnyomtatDlg& f = ShowDrug(kDrug);
  Child<QComboBox>(f, "BnoEdit")->setEditText(QString());
  Child<QComboBox>(f, "BnoEdit")->lineEdit()->insert("I10H0X");  // as a paste puts it there
  EXPECT_EQ(Child<QComboBox>(f, "BnoEdit")->currentText().toStdString(), "I10H0");
}

TEST_F(PrescriptionForm, PrintButtonRunsTheChecksFirst) {
  // Collects print jobs, so the test can count what would have printed.
  testsupport::ReportCapture capture;
  TRpnyomtatDlg& f = ShowDrug(kDrug);
  Child<QCheckBox>(f, "TarolCheck")->setChecked(false);
  Click(Child<QCheckBox>(f, "EurendCheck"), rxform::bEurend);
  Child<QComboBox>(f, "BnoEdit")->setEditText("I2510");
  f.PrintBtClick();  // the BNO is not indicated: the form stays
  EXPECT_EQ(capture.Jobs().size(), 0u);
  EXPECT_EQ(f.result(), QDialog::Rejected);
  Child<QComboBox>(f, "BnoEdit")->setEditText("E1090");
  // Cleared so that front() is the first message of this click; the scripted Yes answers the
  // question about the missing recommendation.
  messages_.Clear();
  messages_.Yes();  // primary care prescribes it on a recommendation, which is missing
  f.PrintBtClick();
  EXPECT_EQ(messages_.Messages().front().text, rpnyomtatdlg::kMissingRecommendation);
  // Both checks passed: one job was printed and the dialog was accepted.
  EXPECT_EQ(capture.Jobs().size(), 1u);
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(PrescriptionForm, MadeAtStartUpWithTheDrugModule) {
  // Starts from no global form, so the creation below is what sets it.
  DestroyRpnyomtatDlg();
  // Registration sets the creation hook that start-up calls; it must run before the call.
  RegisterMedicationServices();
  ASSERT_TRUE(services::CreateMedicationModules);
  services::CreateMedicationModules();
  EXPECT_NE(gyogyadat, nullptr);
  ASSERT_NE(RpnyomtatDlg, nullptr);
  EXPECT_EQ(RpnyomtatDlg->windowTitle(), "Recept nyomtatása");
  DestroyRpnyomtatDlg();
  EXPECT_EQ(RpnyomtatDlg, nullptr);
}

}  // namespace rpnyomtatdlg_test

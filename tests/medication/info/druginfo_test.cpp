// Drug information: the prescribability and indication text of a fixture drug, a raw material
// and a medical aid's rules, the windows with the drug database's HTML or its failure, and the
// information button of drug selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "core/merkroutines.h"
#include "medication/gyogyunit.h"
#include "medication/info/druginfotext.h"
#include "medication/info/fakedrugdatabase.h"
#include "medication/info/gyinfodlg.h"
#include "medication/info/gyseinfodlg.h"
#include "medication/info/kolcsonhatdlg.h"
#include "medication/medfixture.h"
#include "medication/selection/gyogyvaldlg.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/programdir.h"

namespace druginfo_test {

using druginfo::ProductKind;
using testsupport::Child;

// Inserted by SetUpTestSuite together with its two indication sections and their prescribing
// rights.
const char* const kDrug = "219999901";

class DrugInformation : public medtest::MedicationFixture {
 protected:
  // The drug's MDD_ID links it through Gyeupont to two Gyeutext texts. Gyeujogos lists the rights
  // for each Kjogc and text code. The text tests below read all four tables.
  static void SetUpTestSuite() {
    MedicationFixture::SetUpTestSuite();
    Exec(Torzs(),
         "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, OEP_TK, OEP_ATC, MDD_ID, RENDELHET, TKTORLES, FORGALOMBA, "
         "KGY, EU100, EMELT, NORM_TIP, EUEM_TIP, EUKIEM_TIP) VALUES (?, 'G', 'Tesztdrog 10 mg tabletta', '30x', "
         "'OGYI-T-1234/01', 'C09AA05', 'MTESZT1', 'SZ', 'TT', 0, 'I', 'I', 'N', 'HFIX', 'TFX', 'NT')",
         {kDrug});
    Exec(Torzs(), "INSERT INTO Gyeutext (Kjogc, Rendelet_kod, Rend_szoveg) VALUES ('EU100', 'T1', 'Teszt indikáció.'), "
                  "('EU70', 'T2', 'Második indikáció.')");
    Exec(Torzs(), "INSERT INTO Gyeupont (MDD_ID, Kjogc, Rendelet) VALUES ('MTESZT1', 'EU100', 'T1'), "
                  "('MTESZT1', 'EU70', 'T2')");
    // Written out of order: the window sorts each list.
    Exec(Torzs(),
         "INSERT INTO Gyeujogos (Kjogc, Rend, KATEGORIA_ID, KATEGORIA, JOGOSULT_ID, JOGOSULT, JIDOKORLAT, SZAKV_ID, "
         "KIINT_ID) VALUES "
         "('EU100', 'T1', 6, 'Klinika', 1, 'rendelhet', 0, 1, 2), "
         "('EU100', 'T1', 0, 'Szakorvos', 3, 'rendelhet ', 999, 2, 1), "
         "('EU100', 'T1', 4, 'Szakrendelés', 3, 'rendelhet', 12, 4, 1), "
         "('EU100', 'T1', 5, 'Háziorvos', 3, 'rendelhet', 0, 1, 1), "
         "('EU100', 'T1', 0, 'Gyermekorvos', 1, 'rendelhet', 0, 1, 1), "
         "('EU100', 'T1', 3, 'Kórház', 3, 'javasolhat', 6, 9999, 1), "
         "('EU70', 'T2', 5, 'Háziorvos', 1, 'rendelhet', 0, 1, 1)");
  }
};

// The expected text has seven state lines and a blank line, then the EU100 section, a separator,
// the EU70 section and another separator.
TEST_F(DrugInformation, FixtureDrugShowsItsStateSupportIndicationsAndRights) {
  // Looked up by kind and product code; an empty record means the product was not found.
  const QSqlRecord drug = druginfo::ReadProduct(Torzs(), ProductKind::Drug, kDrug);
  ASSERT_FALSE(drug.isEmpty());
  const druginfo::Runs runs = druginfo::PrescribabilityRuns(Torzs(), ProductKind::Drug, drug);
  // The rights come out in a different order from the insert order. The value "rendelhet " with a
  // trailing space still gives "rendelhetja". JOGOSULT_ID 3 adds the time-limit text; ID 1 adds
  // none.
  EXPECT_EQ(druginfo::PlainText(runs).toStdString(),
            "Szakorvosi/kórházi diagnózist követően folyamatos szakorvosi ellenőrzés mellett alkalmazható\n"
            "Törzskönyvből törölt készítmény\n"
            "Nincs forgalomban\n"
            "Közgyógyellátásra térítésmentesen rendelhető\n"
            "Normatív támogatás: hatóanyag alapú fix\n"
            "EÜ emelt támogatás: terápiás fix\n"
            "EÜ kiemelt támogatás: nincs\n\n"
            "Kiemelt (100 %-os) támogatással rendelheti:\n"
            "Indikációk: Teszt indikáció.\n"
            "Felírási jogosultságok:\n"
            " - Háziorvos rendelhetja (időkorlát nincs megadva)\n"
            " - Gyermekorvos rendelhetja : szakképesítés nélkül is\n"
            " - Szakorvos rendelhetja korlátlan ideig.: belgyógyászat szakorvos\n"
            " - Szakrendelésben rendelhetja 12 hónapig.: kardiológia szakorvos\n"
            " - Klinika rendelhetja : szakképesítés nélkül is: Minta Megyei Kórház Belgyógyászati osztály\n"
            " - Kórház javasolhatja 6 hónapig.\n"
            " * * * * * * * * * * * * * * * *\n"
            "Emelt támogatással (eü.tér.köt.) rendelheti:\n"
            "  70 % támogatással:\n"
            "Indikációk: Második indikáció.\n"
            "Felírási jogosultságok:\n"
            " - Háziorvos rendelhetja \n"
            " * * * * * * * * * * * * * * * *\n");
  // The seven state lines are bold; headings bold, the percentage italic, the titles underlined.
  ASSERT_GE(runs.size(), 8);
  // Only the first seven runs must be bold; later runs are checked by their starting text.
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(runs[i].bold) << i;
  for (const druginfo::Run& r : runs) {
    if (r.text.startsWith(QStringLiteral("Kiemelt (100"))) { EXPECT_TRUE(r.bold); }
    if (r.text.startsWith(QStringLiteral("  70 %"))) { EXPECT_TRUE(r.italic); }
    if (r.text.startsWith(QStringLiteral("Indikációk"))) { EXPECT_TRUE(r.underline); }
    // Right lines carry no formatting at all.
    if (r.text.startsWith(QStringLiteral(" - "))) { EXPECT_FALSE(r.bold || r.italic || r.underline); }
  }
}

TEST_F(DrugInformation, RawMaterialAndUnsupportedDrugLeaveTheirLinesOut) {
  // Raw materials have no circulation column: no register or circulation line, no ATC text.
  Exec(Torzs(), "UPDATE Gy_alapanyag SET TKTORLES='TT', RENDELHET='XX', KGY='N', EU100='N', EMELT='N' "
                "WHERE OEP_TTT='110000001'");
  // RENDELHET 'XX' gives the single-space line. No register-removed or circulation line appears
  // even though TKTORLES is 'TT'.
  const QSqlRecord raw = druginfo::ReadProduct(Torzs(), ProductKind::RawMaterial, QStringLiteral("110000001"));
  EXPECT_EQ(druginfo::PlainText(druginfo::PrescribabilityRuns(Torzs(), ProductKind::RawMaterial, raw)).toStdString(),
            " \nKözgyógyellátásra NEM rendelhető\nNormatív támogatás: nominális\nEÜ emelt támogatás: nincs\n"
            "EÜ kiemelt támogatás: nincs\n\n");

  TGyinfoDlg form(ProductKind::RawMaterial, QStringLiteral("110000001"));
  form.FormShow();
  // Raw materials have no ATC text, and the register number comes from Gy_alapanyag.
  EXPECT_TRUE(Child<QLabel>(form, "Atcszoveg")->text().isEmpty());
  EXPECT_EQ(Child<QLabel>(form, "NyilvLbl")->text(), QStringLiteral("Nyilv. szám: MINTA-A-00001"));

  // A drug in circulation without EÜ support: no indication section at all.
  Exec(Torzs(), "UPDATE Gyinfo SET EU100='N', EMELT='N', TKTORLES='', FORGALOMBA=1 WHERE OEP_TTT='210000001'");
  const QSqlRecord drug = druginfo::ReadProduct(Torzs(), ProductKind::Drug, QStringLiteral("210000001"));
  const QString text = druginfo::PlainText(druginfo::PrescribabilityRuns(Torzs(), ProductKind::Drug, drug));
  EXPECT_TRUE(text.endsWith(QStringLiteral("EÜ kiemelt támogatás: nincs\n\n"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Törzskönyvből")));
}

TEST(DrugInformationTexts, PrescribabilityTimeLimitsAndNavigationErrors) {
  EXPECT_EQ(druginfo::PrescribabilityText("VN"), QStringLiteral("Vény nélkül is kapható"));
  EXPECT_EQ(druginfo::PrescribabilityText("SZA"),
            QStringLiteral("Kizárólag fekvőbeteggyógyintézeti háttérrel szakambulancián alkalmazható"));
  // Matching is case-sensitive: "SZ" gave the long text for the fixture drug, but "sz" gives a
  // single space.
  EXPECT_EQ(druginfo::PrescribabilityText("sz"), QStringLiteral(" "));
  struct Limit {
    int jogosultId, months;
    const char* text;
  };
  // With JOGOSULT_ID 3: 0 months means not given, 999 means unlimited, any other number is months.
  // With ID 1 there is no text whatever the months.
  for (const Limit& c : {Limit{3, 0, "(időkorlát nincs megadva)"}, Limit{3, 999, "korlátlan ideig."},
                         Limit{3, 12, "12 hónapig."}, Limit{1, 12, ""}})
    EXPECT_EQ(druginfo::TimeLimitText(c.jogosultId, c.months), QString::fromUtf8(c.text)) << c.months;
  struct Page {
    int status;
    const char* html;
  };
  // 404 has its own page, and 500 and 503 share the server-error page. Any other status, 0
  // included, gets the generic page with the number in it.
  for (const Page& c : {Page{404, "<html>Nem található.</html>"},
                        Page{503, "<html>Szerver hiba. Az előirat nem elérhető.</html>"},
                        Page{500, "<html>Szerver hiba. Az előirat nem elérhető.</html>"},
                        Page{0, "<html>Hiba: 0 Valószínűleg nincs internet kapcsolat</html>"},
                        Page{600, "<html>Hiba: 600 Valószínűleg nincs internet kapcsolat</html>"}})
    EXPECT_EQ(druginfo::NavigateErrorPage(c.status), QString::fromUtf8(c.html)) << c.status;
}

TEST_F(DrugInformation, MedicalAidRulesAreCollectedOncePerPrefix) {
  // Prefixes grow two digits at a time: a six-digit code gives 2, 4 and 6 digits, and a ten-digit
  // code adds 8 and 10.
  EXPECT_EQ(druginfo::IsoPrefixes("043903"), QStringList({"04", "0439", "043903"}));
  EXPECT_EQ(druginfo::IsoPrefixes("0439031234"), QStringList({"04", "0439", "043903", "04390312", "0439031234"}));
  // Adds rules on two prefixes of the aid's code next to the fixture's own rules.
  Exec(Torzs(), "INSERT INTO GYSE_Eloiratok (ISOkod, Isotxt, tiptxt, Jogcim) VALUES "
                "('043903', 'Második szabály.', 'M', 'Normatív'), ('0439', 'Más jogcím.', 'J', 'Közgyógy')");
  QSqlRecord aid;
  {
    QSqlQuery q = platform::sql::Exec(Torzs(), QStringLiteral("SELECT * FROM GYSE WHERE OEP_ISO='043903' LIMIT 1"));
    ASSERT_TRUE(q.next());
    aid = q.record();
  }
  // The fixture's text and the new "Második szabály." land in one cell, joined by a space. Nothing
  // reaches the third row.
  const druginfo::MedicalAidRules rules = druginfo::ReadMedicalAidRules(Torzs(), QStringLiteral("043903"));
  EXPECT_EQ(rules.text[0][0], QStringLiteral("Háziorvos rendelheti."));
  EXPECT_EQ(rules.text[0][2], QStringLiteral("Havonta legfeljebb 50 db. Második szabály."));
  EXPECT_EQ(rules.text[1][1], QStringLiteral("Inzulinnal kezelt betegnek."));
  EXPECT_TRUE(rules.text[2][0].isEmpty() && rules.text[2][1].isEmpty() && rules.text[2][2].isEmpty());

  // Each section heading is padded with 50 spaces on both sides.
  const QString margin(50, u' ');
  const druginfo::Runs runs = druginfo::MedicalAidRuns(aid, rules);
  // The normative section always shows quantity and wearing time from the aid record. The EÜ emelt
  // section shows each line only if its field is non-empty. The "Más jogcím." rule appears
  // nowhere.
  const QString expected = QStringLiteral("\n") + margin + QStringLiteral("NORMATÍV TÁMOGATÁSSAL") + margin +
                           QStringLiteral("\nÍrható mennyiség:  ") + aid.value("NORM_FELME").toString() +
                           QStringLiteral("\nKihordási idő:  ") + aid.value("NORM_KIHI").toString() +
                           QStringLiteral(" hónap\n Háziorvos rendelheti.\n Havonta legfeljebb 50 db. Második szabály.\n"
                                          "\n") +
                           margin + QStringLiteral("EMELT (Eü.tér.) TÁMOGATÁSSAL") + margin + u'\n' +
                           (aid.value("EUEM_FELME").toString().isEmpty()
                                ? QString()
                                : QStringLiteral("Írható mennyiség:  ") + aid.value("EUEM_FELME").toString() + u'\n') +
                           (aid.value("EUEM_KIHI").toString().isEmpty()
                                ? QString()
                                : QStringLiteral("Kihordási idő:  ") + aid.value("EUEM_KIHI").toString() +
                                      QStringLiteral(" hónap\n")) +
                           QStringLiteral(" Inzulinnal kezelt betegnek.\n");
  EXPECT_EQ(druginfo::PlainText(runs).toStdString(), expected.toStdString());
  // Run 1 is the first heading after the leading newline: green, bold and underlined.
  EXPECT_EQ(runs[1].color, QColor(0, 128, 0));
  EXPECT_TRUE(runs[1].bold && runs[1].underline);
}

class DrugInformationWindows : public DrugInformation {
 protected:
  // Replaces the base SetUp, so only the work area is set. The suite-level rows stay available.
  void SetUp() override {
    merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));
  }
  void TearDown() override { merkunit::SetWorkArea({}); }
  testsupport::MessageScript messages_;
  // Answer sets the next reply, and Asked records which products and interaction lists were
  // requested.
  medtest::FakeDrugDatabase database_;
};

// The window opens on the master data page: name, register number, ATC code with its text, and the
// prescribability text in the memo.
TEST_F(DrugInformationWindows, InformationWindowShowsTheDrugAndTheLibrarysHtml) {
  TGyinfoDlg form(ProductKind::Drug, QString::fromLatin1(kDrug));
  form.FormShow();
  EXPECT_EQ(Child<QLabel>(form, "GynevLabel")->text(), QStringLiteral("Tesztdrog 10 mg tabletta"));
  EXPECT_EQ(Child<QLabel>(form, "NyilvLbl")->text(), QStringLiteral("Nyilv. szám: OGYI-T-1234/01"));
  EXPECT_EQ(Child<QLabel>(form, "Atcszoveg")->text(), QStringLiteral("C09AA05  ACE-gátlók"));
  EXPECT_TRUE(Child<QToolButton>(form, "RendBtn")->isChecked());
  EXPECT_TRUE(Child<QTextEdit>(form, "Leirmemo")->toPlainText().startsWith(QStringLiteral("Szakorvosi/kórházi")));

  database_.Answer(QStringLiteral("<html><body><h1>Alkalmazási előirat</h1><p>Tesztdrog adagolása</p></body></html>"));
  // Asks the database for exactly this product. The memo is hidden and the browser shows the
  // returned HTML.
  form.EloiratBtnClick();
  EXPECT_EQ(database_.Asked().productsAsked, QStringList({kDrug}));
  EXPECT_TRUE(Child<QTextEdit>(form, "Leirmemo")->isHidden());
  EXPECT_FALSE(Child<QTextBrowser>(form, "wbEloirat")->isHidden());
  EXPECT_TRUE(Child<QTextBrowser>(form, "wbEloirat")->toPlainText().contains(QStringLiteral("Tesztdrog adagolása")));
  EXPECT_TRUE(messages_.Messages().empty());

  // A navigation error replaces the page with NavigateErrorPage's text for 503.
  form.wbEloiratNavigateError(503);
  EXPECT_EQ(Child<QTextBrowser>(form, "wbEloirat")->toPlainText(), QStringLiteral("Szerver hiba. Az előirat nem elérhető."));

  // Back to the master data, then a library that gives no answer.
  form.RendBtnClick();
  EXPECT_FALSE(Child<QTextEdit>(form, "Leirmemo")->isHidden());
  EXPECT_TRUE(Child<QTextBrowser>(form, "wbEloirat")->isHidden());
  // An empty answer gives one generic error message and leaves the browser empty.
  database_.Answer({});
  form.EloiratBtnClick();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().text, QStringLiteral("Hiba történt a művelet során."));
  EXPECT_TRUE(Child<QTextBrowser>(form, "wbEloirat")->toPlainText().isEmpty());
}

TEST_F(DrugInformationWindows, InteractionReportShowsTheHtmlOrSaysItFailed) {
  const QStringList codes = {"210000001", "210000002", "210000003"};
  database_.Answer(QStringLiteral("<html><body><p>Súlyos kölcsönhatás: Abrodex és Belufin</p></body></html>"));
  QString shown;
  // Fires inside the modal window's loop, reads the shown text and rejects the window so
  // ShowKolcsonhatDlg can return.
  QTimer::singleShot(0, [&shown] {
    ASSERT_NE(KolcsonhatDlg, nullptr);
    shown = Child<QTextBrowser>(KolcsonhatDlg, "WebBrowser1")->toPlainText();
    KolcsonhatDlg->reject();
  });
  ShowKolcsonhatDlg(codes);
  EXPECT_EQ(shown, QStringLiteral("Súlyos kölcsönhatás: Abrodex és Belufin"));
  ASSERT_EQ(database_.Asked().interactionsAsked.size(), 1);
  // All codes go out as one request, not one request per drug.
  EXPECT_EQ(database_.Asked().interactionsAsked[0], codes);
  EXPECT_EQ(KolcsonhatDlg, nullptr);
  EXPECT_TRUE(messages_.Messages().empty());

  database_.Answer({});
  // Built directly, without the show helper. FormShow alone asks the database and reports the
  // failure.
  TKolcsonhatDlg form(codes);
  form.FormShow();
  EXPECT_TRUE(messages_.Shown(QStringLiteral("Hiba történt a művelet során.")));
  EXPECT_TRUE(Child<QTextBrowser>(form, "WebBrowser1")->toPlainText().isEmpty());

  // In this example the 3-prefixed code and the empty code are left out of the request.
  EXPECT_EQ(kolcsonhatdlg::DrugCodes({"210000001", "310000002", "", "210000003"}),
            QStringList({"210000001", "210000003"}));
}

TEST_F(DrugInformationWindows, WithoutADrugDatabaseTheFailureIsSaid) {
  // Install swaps out the fake and returns it. It is put back at the end so the fixture member is
  // installed again.
  auto fake = drugdatabase::Install(nullptr);  // no library installed
  TGyinfoDlg form(ProductKind::Drug, QString::fromLatin1(kDrug));
  form.FormShow();
  form.EloiratBtnClick();
  EXPECT_TRUE(messages_.Shown(QStringLiteral("Hiba történt a művelet során.")));
  drugdatabase::Install(std::move(fake));
}

TEST_F(DrugInformationWindows, DrugSelectionsInfoButtonOpensTheWindowOfItsPage) {
  testsupport::TempProgramDir programDir;
  CreateGyogyadat();
  platform::ui::SetGridLayoutFile(programDir.File("grids.ini"));
  using namespace gyogyunit;
  BlankPrescription = true;
  // Magistral and medical aid pages are enabled and the permanent and bath pages disabled, so the
  // three pages used below exist.
  MagistralEnabled = MedicalAidsEnabled = true;
  PermanentDrugsEnabled = BathPrescriptionEnabled = false;
  {
    TGyogyvalDlg selection;
    // Points the global at the local dialog while it lives. It is cleared before the dialog leaves
    // scope.
    GyogyvalDlg = &selection;
    selection.show();
    QApplication::processEvents();

    selection.SetActivePage(drugselect::pgMagistral);
    // The magistral page offers no information window.
    EXPECT_FALSE(Child<QPushButton>(selection, "InfoBtn")->isEnabled());

    selection.SetActivePage(drugselect::pgMedicalAids);
    ASSERT_TRUE(Child<QPushButton>(selection, "InfoBtn")->isEnabled());
    const QString aidName = selection.CurrentItem().value("OEP_NEV").toString();
    ASSERT_FALSE(aidName.isEmpty());
    QString shownAid;
    // The aid window must show the name of the aid current in the selection, then close through
    // its exit button.
    QTimer::singleShot(0, [&shownAid] {
      ASSERT_NE(GyseinfoDlg, nullptr);
      shownAid = Child<QLabel>(GyseinfoDlg, "GynevLabel")->text();
      Child<QPushButton>(GyseinfoDlg, "btnKilep")->click();
    });
    Child<QPushButton>(selection, "InfoBtn")->click();
    EXPECT_EQ(shownAid, aidName);

    selection.SetActivePage(drugselect::pgDrugs);
    ASSERT_TRUE(Child<QPushButton>(selection, "InfoBtn")->isEnabled());
    const QString drugName = selection.CurrentItem().value("GYNEV").toString();
    QString shownDrug;
    ProductKind shownKind = ProductKind::RawMaterial;
    // shownKind starts as RawMaterial, so a Drug result can only come from the window that opened.
    QTimer::singleShot(0, [&shownDrug, &shownKind] {
      ASSERT_NE(GyinfoDlg, nullptr);
      shownDrug = Child<QLabel>(GyinfoDlg, "GynevLabel")->text();
      shownKind = GyinfoDlg->Kind();
      Child<QPushButton>(GyinfoDlg, "btnKilep")->click();
    });
    Child<QPushButton>(selection, "InfoBtn")->click();
    EXPECT_EQ(shownDrug, drugName);
    EXPECT_EQ(shownKind, ProductKind::Drug);
    // Closed through its own handler before the global pointer is cleared.
    selection.btnKilepClick();
    GyogyvalDlg = nullptr;
  }
  platform::ui::SetGridLayoutFile({});
  // None of the steps above may leave a message.
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace druginfo_test

// The vaccination card: its panels by age, read-only in the departed-patients browser,
// deleting and ordering, and the notice printed or e-mailed (the PDF, the hand-over to the mail
// client and the visit's note).
#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/departure/departedchoice.h"
#include "platform/privatefile.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/desktop.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "support/visitcontext.h"
#include "vaccination/vaccfixture.h"
#include "vaccination/card/oltasokdlg.h"
#include "vaccination/card/vaccinationnotice.h"
#include "vaccination/register.h"

using platform::ui::DataGrid;
using testsupport::Child;
using testsupport::S;

namespace oltasokdlgtest {

// The doctors table is replaced by one doctor with stamp 54321. The operator's address and phone
// and the referral printer settings are fixed so the notice tests can check them. The mail client
// is replaced by a hook that records each message.
class OltasokDlgTest : public vacctest::VaccinationFixture {
 protected:
  void SetUp() override {
    VaccinationFixture::SetUp();
    platform::sql::Exec(Adat(), "DELETE FROM orvosok");
    platform::sql::Exec(Adat(), "INSERT INTO orvosok (Pecsetszam, Orvosnev) VALUES ('54321', ?)", {S("Dr. Szúró Szilvia")});
    merkunit::OperatorAddress = S("7621 Pécs, Fő tér 2.");
    merkunit::OperatorPhone = QStringLiteral("72/123-456");
    merkunit::ReferralPrinterIndex = 2;
    merkunit::ReferralMarginLeft = 7;
    merkunit::ReferralMarginTop = 12;
    merkunit::ReferralLandscape = false;
    // The hook's return value stands for whether the mail client accepted the message. A test sets
    // mailTaken_ to false to get the error path.
    platform::desktop::MailClient = [this](const platform::desktop::MailMessage& m) {
      mails_.push_back(m);
      return mailTaken_;
    };
  }
  // The hook captures this, so it is cleared before the fixture goes away, or a later send would
  // write into a destroyed vector.
  void TearDown() override {
    platform::desktop::MailClient = nullptr;
    VaccinationFixture::TearDown();
  }
  // A mandatory dose gets its slot code and a null free flag, and an optional one gets a null slot
  // and free = true. All doses share batch GY-1, doctor 54321, route im and site BF, and the new
  // row id is read back with MAX(id).
  int AddDose(int patient, bool mandatory, const char* date, const char* product, int slot = 0) {
    platform::sql::Exec(Adat(),
                        "INSERT INTO oltasok (betegID, kotelezo, eletkorkod, datum, oltoanyag, gyariszam, oltoorvos, "
                        "oltasbeadasModja, oltasbeadasHelye, Ingyenes) VALUES (?, ?, ?, ?, ?, 'GY-1', '54321', 'im', 'BF', ?)",
                        {patient, mandatory, mandatory ? QVariant(slot) : QVariant(), S(date), S(product), mandatory ? QVariant() : QVariant(true)});
    return platform::sql::Scalar(Adat(), "SELECT MAX(id) FROM oltasok").toInt();
  }
  // Formats each row's field as the report would show it, so dates read as "2023.10.10".
  static QStringList Column(const DataGrid* grid, const char* field) {
    QStringList values;
    for (int r = 0; r < grid->Model()->RowCount(); ++r)
      values << platform::report::DisplayText(grid->Model()->Value(r, S(field)));
    return values;
  }
  // Collects the item texts of the first page only, which is all a one-page notice has.
  static QStringList Texts(const platform::report::PreparedReport& report) {
    QStringList texts;
    for (const auto& item : report.pages.at(0).items) texts << item.text;
    return texts;
  }

  std::vector<platform::desktop::MailMessage> mails_;
  bool mailTaken_ = true;
  testsupport::MessageScript messages_;
};

// A patient is a child up to 18.998 years and an adult at 19.0007 years. Each case clears the
// doses and adds a new current patient with two mandatory and two optional doses.
TEST_F(OltasokDlgTest, AChildSeesBothPanelsByDateAnAdultOnlyTheOptionalOneInANarrowerForm) {
  // 6939 days are 18.998 years; 6940 days 19.0007.
  struct Case {
    int daysOld;
    bool mandatoryShown;
  };
  for (const Case c : {Case{6939, true}, Case{6940, false}}) {
    platform::sql::Exec(Adat(), "DELETE FROM oltasok");
    const int patient = AddCurrentPatient(S("Kis Kata"), QDate::currentDate().addDays(-c.daysOld));
    AddDose(patient, true, "2010-05-01", "Priorix", 7);
    AddDose(patient, true, "2008-03-01", "BCG", 1);
    AddDose(patient, false, "2024-10-10", "Vaxigrip Tetra");
    AddDose(patient, false, "2023-10-10", "Pneumovax 23");
    TOltasokDlg card(merkunit::fromFomenu);
    card.FormShow();
    card.show();
    EXPECT_EQ(card.windowTitle(), S("Oltási lap      Kis Kata     Szül.: ") +
                                      merkunit::FormatDateHu(QDate::currentDate().addDays(-c.daysOld)));
    const auto* mandatory = Child<DataGrid>(card, "KotelezoGrid");
    // Mandatory rows are ordered by date, so BCG (2008) comes before Priorix (2010), and they are
    // labelled by slot: slot 1 as the newborn age and slot 7 as 15 months.
    EXPECT_EQ(Column(mandatory, "megnevezes"), QStringList({S("Újszülött kor"), S("15 hónapos kor")}));
    EXPECT_EQ(Column(mandatory, "oltoanyag"), QStringList({"BCG", "Priorix"}));
    EXPECT_EQ(mandatory->CurrentRow(), 1);  // the last dose
    // The optional list is ascending by date as well.
    EXPECT_EQ(Column(Child<DataGrid>(card, "EgyebGrid"), "oltoanyag"), QStringList({"Pneumovax 23", "Vaxigrip Tetra"}));
    EXPECT_EQ(Child<QGroupBox>(card, "KotelezoPanel")->isVisible(), c.mandatoryShown) << c.daysOld;
    const auto* optional = Child<QGroupBox>(card, "EgyebPanel");
    // Without the mandatory panel, the card is at most 40 pixels wider than the optional panel.
    // With both panels it is wider than two of them.
    if (!c.mandatoryShown) EXPECT_LT(card.width(), optional->width() + 40);
    else EXPECT_GT(card.width(), 2 * optional->width());
  }
}

// Born 1990.06.01 and departed 2000.06.01, so the patient was ten then, and the mandatory panel
// shows although the patient is an adult today. Every add, edit and delete button is disabled,
// while printing and e-mailing stay enabled.
TEST_F(OltasokDlgTest, InTheDepartedBrowserTheAgeIsTakenAtDepartureAndNothingCanBeChanged) {
  // An adult today, a child of ten when leaving.
  const QDate birth(1990, 6, 1);
  const int patient = AddCurrentPatient(S("Elköltözött Elek"), birth);
  AddDose(patient, true, "1990-06-02", "BCG", 1);
  merkunit::BrowsingDepartedPatients = true;
  departedchoice::Publication browser;  // the departed-patients browser on a person who left then
  browser.Set(QDate(2000, 6, 1));
  TOltasokDlg card(merkunit::fromFomenu);
  card.FormShow();
  card.show();
  EXPECT_TRUE(Child<QGroupBox>(card, "KotelezoPanel")->isVisible());
  for (const char* name : {"UjkotelezoBtn", "Kot_modositBtn", "Kot_torolBtn", "Egyeb_UjBtn", "Egyeb_ModositBtn", "Egyeb_TorolBtn"})
    EXPECT_FALSE(Child<QPushButton>(card, name)->isEnabled()) << name;
  for (const char* name : {"Print_kotBtn", "MailbeKotBtn", "Print_egyebBtn", "MailbeEgyebBtn"})
    EXPECT_TRUE(Child<QPushButton>(card, name)->isEnabled()) << name;
}

// Answering No leaves both rows. Answering Yes deletes the only optional dose, which then disables
// the optional edit and delete buttons while the mandatory delete stays enabled.
TEST_F(OltasokDlgTest, DeletingAsksAndTheLastDeletedRowDisablesItsButtons) {
  const int patient = AddCurrentPatient(S("Kis Kata"), QDate(2020, 1, 1));
  AddDose(patient, false, "2024-10-10", "Vaxigrip Tetra");
  AddDose(patient, true, "2020-01-02", "BCG", 1);
  TOltasokDlg card(merkunit::fromFomenu);
  card.FormShow();
  auto* del = Child<QPushButton>(card, "Egyeb_TorolBtn");
  ASSERT_TRUE(del->isEnabled());
  messages_.No();
  card.Egyeb_TorolBtnClick();
  EXPECT_EQ(messages_.Last().text, S("Töröljük a kijelölt oltást?"));
  EXPECT_EQ(messages_.Last().caption, S("Törlés"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Question);
  EXPECT_EQ(platform::sql::Scalar(Adat(), "SELECT COUNT(*) FROM oltasok").toInt(), 2);
  messages_.Yes();
  card.Egyeb_TorolBtnClick();
  EXPECT_EQ(platform::sql::Scalar(Adat(), "SELECT GROUP_CONCAT(oltoanyag) FROM oltasok").toString(), "BCG");
  EXPECT_FALSE(del->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(card, "Egyeb_ModositBtn")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(card, "Kot_torolBtn")->isEnabled());
}

// The optional list starts ascending by date with column 0's title blue. Clicking column 1 orders
// by product, with the two Vaxigrip Tetra doses still by date between them. Clicking any other
// column changes nothing.
TEST_F(OltasokDlgTest, TheOptionalListIsOrderedByDateOrByProductWithTheChosenTitleBlue) {
  const int patient = AddCurrentPatient(S("Kis Kata"), QDate(1950, 1, 1));
  AddDose(patient, false, "2024-10-10", "Vaxigrip Tetra");
  AddDose(patient, false, "2023-10-10", "Vaxigrip Tetra");
  AddDose(patient, false, "2025-01-10", "Engerix-B");
  TOltasokDlg card(merkunit::fromFomenu);
  card.FormShow();
  auto* grid = Child<DataGrid>(card, "EgyebGrid");
  EXPECT_EQ(Column(grid, "datum"), QStringList({"2023.10.10", "2024.10.10", "2025.01.10"}));
  // The titles' texts are coloured, on the header's own fill.
  const auto title = [grid](int column) {
    EXPECT_FALSE(grid->model()->headerData(column, Qt::Horizontal, Qt::BackgroundRole).isValid()) << column;
    return grid->model()->headerData(column, Qt::Horizontal, Qt::ForegroundRole).value<QColor>();
  };
  EXPECT_EQ(title(0), QColor(Qt::blue));
  card.EgyebGridTitleClick(1);
  EXPECT_EQ(Column(grid, "datum"), QStringList({"2025.01.10", "2023.10.10", "2024.10.10"}));
  EXPECT_EQ(title(1), QColor(Qt::blue));
  EXPECT_EQ(title(0), QColor(Qt::black));
  card.EgyebGridTitleClick(2);  // other columns do nothing
  EXPECT_EQ(Column(grid, "datum"), QStringList({"2025.01.10", "2023.10.10", "2024.10.10"}));
}

// ReportCapture offers three printers, and ReferralPrinterIndex 2 selects "Beutalo", the third.
// The notice prints with no dialog. The printed form has "pH.", "aláírás" and a line of 38 dots,
// but no stamp number. The e-mailed one has the stamp number and a line saying it matches the
// recorded data, and drops those three.
TEST_F(OltasokDlgTest, ThePrintedAndTheEmailedNoticeDifferInFourVariables) {
  const int patient = AddCurrentPatient(S("Kis Kata"), QDate(2020, 1, 1), S("Nagy Ilona"));
  AddDose(patient, true, "2020-03-02", "Infanrix hexa", 3);
  testsupport::ReportCapture capture({"Lista", "Recept", "Beutalo"});
  TOltasokDlg card(merkunit::fromFomenu);
  card.FormShow();
  card.Print_kotBtnClick();
  ASSERT_EQ(capture.Jobs().size(), 1u);
  const auto& job = capture.LastJob();
  EXPECT_EQ(job.job.printerName, "Beutalo");
  EXPECT_FALSE(job.job.dialogShown);
  EXPECT_EQ(job.report.name, "frxOltlap");
  const QStringList printed = Texts(job.report);
  for (const char* expected : {"Oltási értesítő", "Kis Kata", "2020.01.01", "Nagy Ilona", "7622 Pécs, Rákóczi út 5.",
                               "123 456 788", "Infanrix hexa", "GY-1", "2020.03.02", "intramuscularis", "bal felkar",
                               "Dr. Szúró Szilvia", "7621 Pécs, Fő tér 2.", "72/123-456", "pH.", "aláírás"})
    EXPECT_TRUE(printed.contains(S(expected))) << expected;
  EXPECT_TRUE(printed.contains(QString(38, u'.')));
  EXPECT_FALSE(printed.contains("54321"));

  card.MailbeKotBtnClick();
  ASSERT_EQ(mails_.size(), 1u);
  EXPECT_EQ(capture.Jobs().size(), 1u);  // e-mailing prints nothing
  QSqlQuery dose = platform::sql::Exec(Adat(), "SELECT * FROM oltasok");
  ASSERT_TRUE(dose.next());
  // The mail hook receives only a PDF path, so the e-mailed page is rebuilt here with the e-mail
  // flag set and the margins 7, 12 and portrait.
  auto emailed = vaccinationnotice::PrepareOltlap(vaccinationnotice::NoticeOf(Adat(), adatok->Torzs(), dose.record()),
                                                  true, {7, 12, false});
  const QStringList sent = Texts(emailed);
  for (const char* expected : {"Dr. Szúró Szilvia", "54321", "(Az értesítő tartalma megegyezik a szoftverben rögzített adatokkal.)"})
    EXPECT_TRUE(sent.contains(S(expected))) << expected;
  for (const char* absent : {"pH.", "aláírás"}) EXPECT_FALSE(sent.contains(S(absent))) << absent;
  EXPECT_FALSE(sent.contains(QString(38, u'.')));
  // The referral blank's margins.
  EXPECT_EQ(job.report.pages.at(0).landscape, false);
  // Starts above any item's left edge, so the minimum ends at the leftmost item: 7, the configured
  // left margin.
  double left = 1000;
  for (const auto& item : job.report.pages.at(0).items) left = std::min(left, item.rect.left());
  EXPECT_DOUBLE_EQ(left, 7);
}

// Each send writes the PDF to jelentes/oltás_<name>.pdf under the program directory, replacing the
// one before. It passes the PDF to the mail client with no recipient, and appends "Oltási értesítő
// elküldve" to the open visit's note, separated by a space.
TEST_F(OltasokDlgTest, AnEmailedNoticeIsAPrivatePdfOfferedToTheMailClientAndNotedInTheVisitWhateverTheClientDid) {
  const int patient = AddCurrentPatient(S("Kis Kata"), QDate(2020, 1, 1));
  AddDose(patient, false, "2024-10-10", "Vaxigrip Tetra");
  testsupport::OpenVisitContext visit;
  visit.Edit().note = S("Láztalan.");
  TOltasokDlg card(merkunit::fromRendel);
  card.FormShow();
  card.MailbeEgyebBtnClick();
  card.MailbeEgyebBtnClick();  // the second PDF replaces the first
  ASSERT_EQ(mails_.size(), 2u);
  const QString pdf = programDir_->Path() + S("jelentes/oltás_Kis Kata.pdf");
  const platform::desktop::MailMessage& m = mails_.back();
  EXPECT_EQ(m.to, "");
  EXPECT_EQ(m.subject, S("Oltási értesítő - Kis Kata"));
  EXPECT_EQ(m.body, S("T. Címzett!\n\nCsatolva a tárgyban jelzett beteg oltási értesítője.\n\nÜdvözlettel\nDr. Oltó Olga"));
  EXPECT_EQ(QFileInfo(m.attachment).canonicalFilePath(), QFileInfo(pdf).canonicalFilePath());
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
  EXPECT_TRUE(platform::files::IsPrivate(pdf));
  EXPECT_EQ(openvisit::Current().note, S("Láztalan. Oltási értesítő elküldve Oltási értesítő elküldve"));
  EXPECT_TRUE(messages_.Messages().empty());

  // No mail client: the error, the PDF kept, and the visit's note says it all the same.
  mailTaken_ = false;
  card.MailbeEgyebBtnClick();
  EXPECT_EQ(messages_.Texts(), QStringList({S("Hiba történt az e-mail küldés közben.")}));
  EXPECT_EQ(messages_.Last().caption, "Hiba!");
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Error);
  EXPECT_TRUE(QFileInfo::exists(pdf));
  EXPECT_EQ(openvisit::Current().note,
            S("Láztalan. Oltási értesítő elküldve Oltási értesítő elküldve Oltási értesítő elküldve"));
}

// Opened from the menu, the card leaves the open visit's note empty.
TEST_F(OltasokDlgTest, FromTheMenuAnEmailedNoticeTouchesNoVisit) {
  const int patient = AddCurrentPatient(S("Kis Kata"), QDate(2020, 1, 1));
  AddDose(patient, false, "2024-10-10", "Vaxigrip Tetra");
  testsupport::OpenVisitContext visit;
  TOltasokDlg card(merkunit::fromFomenu);
  card.FormShow();
  card.MailbeEgyebBtnClick();
  ASSERT_EQ(mails_.size(), 1u);
  EXPECT_EQ(openvisit::Current().note, "");
}

// The service registry is cleared and only the vaccination services are registered. Running the
// action opens the card from the menu when no visit is open, and from the sheet while one is.
TEST_F(OltasokDlgTest, TheActionOpensTheCardAsFromTheSheetWhileOneIsOpen) {
  AddCurrentPatient(S("Kis Kata"), QDate(2020, 1, 1));
  services::Handlers().clear();
  RegisterVaccinationServices();
  std::vector<merkunit::Thonnan> seen;
  // Schedules a zero-delay check that runs inside the card's modal loop, records where the card
  // was opened from, and closes it.
  auto look = [&seen] {
    QTimer::singleShot(0, [&seen] {
      ASSERT_NE(OltasokDlg, nullptr);
      seen.push_back(OltasokDlg->Honnan());
      Child<QPushButton>(OltasokDlg, "KilepBtn")->click();
    });
  };
  look();
  EXPECT_TRUE(services::Run(servicekeys::action::kVaccinations));
  {
    testsupport::OpenVisitContext visit;
    look();
    services::Run(servicekeys::action::kVaccinations);
  }
  EXPECT_EQ(seen, std::vector<merkunit::Thonnan>({merkunit::fromFomenu, merkunit::fromRendel}));
  EXPECT_EQ(OltasokDlg, nullptr);
  // Clearing the registry again keeps these registrations out of later tests.
  services::Handlers().clear();
}

}  // namespace oltasokdlgtest

// The three rabies forms: the protocol's checks in order, its exclusive pairs and the observable
// animal, what each printed page says, and the copies.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"
#include "support/text.h"
#include "vaccination/rabies/frmlyssaallatorvos.h"
#include "vaccination/rabies/frmlyssaoltasjel.h"
#include "vaccination/rabies/lyssajegyzo.h"
#include "vaccination/rabies/lyssajegyzodlg.h"
#include "vaccination/rabies/lyssaoltasjel.h"

namespace lyssatest {

using testsupport::Child;
using testsupport::S;

// Gives every test the same current patient and practice, then clears the patient afterwards. The
// tests read back the messages shown from messages_ and the print jobs from printed_.
class RabiesForms : public ::testing::Test {
 protected:
  void SetUp() override {
    // The printed pages are compared against these patient values. The birth date 1980-02-29 comes
    // back as "1980.02.29" in Szulido and Szuldatum.
    currentpatient::Set({.CurrentPatientId = 5,
                         .CurrentPatientName = S("Harapott Henrik"),
                         .CurrentPatientBirthDate = QDate(1980, 2, 29),
                         .CurrentPatientAddress = S("7621 Pécs, Király utca 3.")});
    // The practice details reappear on the pages: OperatorName as Intezmeny, OperatorAddress as
    // Levcim and Rendelocime, and OperatorPhone as Tel on the veterinarian notice.
    merkunit::OperatorName = S("Mecsek Háziorvosi Kft.");
    merkunit::OperatorAddress = S("7621 Pécs, Fő tér 1.");
    merkunit::OperatorPhone = "+36 72 123 456";
    // The vaccination report prefills all five edOltorvos edits with this name and prints it as
    // Orvosneve.
    merkunit::CurrentDoctorName = S("Dr. Oltó Olga");
    // Each job's printerIndex is checked against this value, 0.
    merkunit::ListPrinterIndex = 0;
  }
  // Resetting to an empty patient keeps Harapott Henrik from leaking into fixtures that do not set
  // one.
  void TearDown() override { currentpatient::Set({}); }
  // Going through click() rather than setting the state runs the dialog's own handlers. That is
  // what clears exclusive partners and enables or disables dependent widgets.
  static void Choose(QDialog& d, const char* group, int id) { Child<QButtonGroup>(d, group)->button(id)->click(); }
  static void Tick(QDialog& d, const char* box) { Child<QCheckBox>(d, box)->click(); }
  // A protocol answered as far as its checks go, the animal observable.
  static void AnswerAll(TLyssaJegyzoDlg& d) {
    // With AnswerAll, id 0 prints memHarapas underlined, and raBorfelulet 1 underlines
    // memBorSerult rather than memBorEp.
    Choose(d, "raExpModja", 0);
    Choose(d, "raBorfelulet", 1);
    // Answer 0 makes the animal observable, so the reason group raAllatNemFigy stays disabled and
    // is never asked.
    Choose(d, "raAllatMegf", 0);
    // Notifying the veterinarian with 0 underlines memAErtesitI, and raTetem 1 underlines
    // memTetemN.
    Choose(d, "raHatAllatorvos", 0);
    Choose(d, "raTetem", 1);
    // chkApont answers the last check, whether the patient is to be vaccinated.
    Tick(d, "chkApont");
  }
  testsupport::MessageScript messages_;
  testsupport::ReportCapture printed_;
};

TEST_F(RabiesForms, TheProtocolAsksForEachAnswerInOrder) {
  TLyssaJegyzoDlg d;
  d.FormShow();
  EXPECT_EQ(Child<QLabel>(d, "lblNev")->text(), S("Harapott Henrik"));
  for (const char* date : {"dtpKeszult", "dtpExpIdo", "dtpSebIdeje"})
    EXPECT_EQ(Child<QDateEdit>(d, date)->date(), QDate::currentDate()) << date;
  // The answers come in the order the checks run. raAllatMegf 1 makes the animal not observable,
  // which is why the reason raAllatNemFigy is asked fifth.
  const std::function<void()> answers[] = {
      [&] { Choose(d, "raExpModja", 3); },
      [&] { Choose(d, "raBorfelulet", 0); },
      [&] { Choose(d, "raAllatMegf", 1); },
      [&] { Choose(d, "raHatAllatorvos", 1); },
      [&] { Choose(d, "raAllatNemFigy", 2); },
      [&] { Choose(d, "raTetem", 0); },
      [&] { Tick(d, "chkBpont"); },
  };
  // Each press fails and adds exactly one message before the next answer is given. After seven
  // rounds the messages list the checks in order and nothing has printed.
  for (const auto& answer : answers) {
    EXPECT_FALSE(d.btnPrintClick());
    answer();
  }
  EXPECT_EQ(messages_.Texts(), QStringList({S("Nincs megjelölve az expozíció módja!"),
                                            S("Nincs megjelölve a bőrfelület állapota!"),
                                            S("Nincs megjelölve az állat megfigyelhetősége!"),
                                            S("Nincs megjelölve az állatorvos értesítése!"),
                                            S("Nincs megjelölve az, hogy az állat miért nem figyelhető meg!"),
                                            S("Nincs megjelölve, hogy a tetem vizsgálatra került-e!"),
                                            S("Nincs megjelölve, hogy kapjon-e veszettség elleni oltást!")}));
  // Every refusal is shown as a warning under the same caption.
  for (const auto& m : messages_.Messages()) {
    EXPECT_EQ(m.caption, S("Figyelem!"));
    EXPECT_EQ(m.icon, platform::ui::Icon::Warning);
  }
  EXPECT_TRUE(printed_.Jobs().empty());
  // With all seven answers given, the eighth press passes and yields a single job.
  EXPECT_TRUE(d.btnPrintClick());
  EXPECT_EQ(printed_.Jobs().size(), 1u);
}

TEST_F(RabiesForms, AnObservableAnimalClearsAndDisablesTheReasonWhichIsThenNotAsked) {
  TLyssaJegyzoDlg d;
  d.FormShow();
  AnswerAll(d);
  // Not observable enables the reason group. Reason 3 is picked so that the later clearing can be
  // seen.
  Choose(d, "raAllatMegf", 1);
  Choose(d, "raAllatNemFigy", 3);
  auto* reasons = Child<QGroupBox>(d, "raAllatNemFigy");
  EXPECT_TRUE(reasons->isEnabled());
  // Switching back to observable unchecks the reason (checkedId -1) and disables the group.
  Choose(d, "raAllatMegf", 0);
  EXPECT_EQ(Child<QButtonGroup>(d, "raAllatNemFigy")->checkedId(), -1);
  EXPECT_FALSE(reasons->isEnabled());
  // The print passes without any message because a disabled reason is not asked.
  ASSERT_TRUE(d.btnPrintClick());
  EXPECT_TRUE(messages_.Messages().empty());
  const auto& r = printed_.LastJob().report;
  // The observable mark is underlined, and none of the five reason marks are, even though reason 3
  // had been chosen before.
  EXPECT_TRUE(r.FindName(0, "memAMegfI")->font.underline());
  for (const char* reason : {"memIsmeretlen", "memNemAzon", "memElkoborolt", "memElhullott", "memKiirtottak"})
    EXPECT_FALSE(r.FindName(0, reason)->font.underline()) << reason;
  // Making the animal unobservable again re-enables the group.
  Choose(d, "raAllatMegf", 1);
  EXPECT_TRUE(reasons->isEnabled());
}

TEST_F(RabiesForms, PairsHoldOneAnswerAtMostAndBAfterAPrintsB) {
  TLyssaJegyzoDlg d;
  d.FormShow();
  AnswerAll(d);
  // AnswerAll ticked chkApont, so ticking chkBpont unticks it.
  Tick(d, "chkBpont");
  EXPECT_FALSE(Child<QCheckBox>(d, "chkApont")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(d, "chkBpont")->isChecked());
  // Melyrehato is ticked and then Feluletes, which unticks it. Tobbszoros stays ticked, and
  // Kiterjedt is ticked and cleared again, leaving it and KisKiterj off.
  Tick(d, "chkMelyrehato");
  Tick(d, "chkFeluletes");
  Tick(d, "chkTobbszoros");
  Tick(d, "chkKiterjedt");
  Tick(d, "chkKiterjedt");  // a ticked box can be cleared
  EXPECT_TRUE(Child<QCheckBox>(d, "chkFeluletes")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(d, "chkMelyrehato")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(d, "chkKisKiterj")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(d, "chkKiterjedt")->isChecked());
  Tick(d, "chkFej");  // body parts are independent
  Tick(d, "chkkez");
  Tick(d, "chkalsovegtag");
  ASSERT_TRUE(d.btnPrintClick());
  const auto& r = printed_.LastJob().report;
  // Each mark is looked up by name on page 0, and its font's underline is the printed tick.
  auto underlined = [&](const char* name) { return r.FindName(0, QString::fromLatin1(name))->font.underline(); };
  EXPECT_TRUE(underlined("memBpont"));
  for (const char* a : {"memApont", "memApont2", "memApont3"}) EXPECT_FALSE(underlined(a)) << a;
  // Traced from AnswerAll and the ticks above: Harapas (exposure 0), BorSerult (skin 1), AErtesitI
  // (vet 0) and TetemN (carcass 1) are on. Feluletes and Tobbsz are on, and Kiskit and Kiterj are
  // off since neither ends ticked.
  const std::pair<const char*, bool> marks[] = {
      {"memHarapas", true},     {"memKArmolas", false},  {"memFej", true},      {"memVall", false},
      {"memKez", true},         {"MemAV", true},         {"memBorEp", false},   {"memBorSerult", true},
      {"memFeluletes", true},   {"memMelyrehato", false}, {"memEgyszeres", false}, {"memTobbsz", true},
      {"memKiskit", false},     {"memKiterj", false},    {"memAErtesitI", true}, {"memAErtesitN", false},
      {"memTetemI", false},     {"memTetemN", true},
  };
  for (const auto& [name, on] : marks) EXPECT_EQ(underlined(name), on) << name;
}

TEST_F(RabiesForms, AnEmptyOrBlankAnswerPrintsNoInformationInItalics) {
  struct Case {
    const char* typed;
    const char* printed;
    bool italic;
  };
  // An empty and an all-space answer both become "nincs információ" in italics. Typed text prints
  // as it is, in an upright font.
  const Case cases[] = {{"", "nincs információ", true}, {"   ", "nincs információ", true}, {"kert", "kert", false}};
  for (const Case& c : cases) {
    // PrepareLyssaJegyzo is called directly on a Protocol, so no dialog is involved.
    lyssajegyzo::Protocol p;
    // The same answer goes into all four free-text fields, each of which is checked by its own
    // report item.
    p.expHely = p.allatFaja = p.allatGazdaja = p.erintettHo = S(c.typed);
    p.expModja = 0;
    p.aPont = true;
    const auto r = lyssajegyzo::PrepareLyssaJegyzo(p);
    // A failure names the report item and shows the typed text in quotes, including blanks.
    for (const char* name : {"memExpHely", "memExpFaja", "memAllatgazda", "memErintettho"}) {
      EXPECT_EQ(r.FindName(0, name)->text, S(c.printed)) << name << " '" << c.typed << "'";
      EXPECT_EQ(r.FindName(0, name)->font.italic(), c.italic) << name << " '" << c.typed << "'";
    }
  }
}

TEST_F(RabiesForms, TheProtocolPrintsThePatientAndItsAnswersInTheChosenCopies) {
  TLyssaJegyzoDlg d;
  d.FormShow();
  AnswerAll(d);
  // Exposure 3 prints edExpEgyeb's text in Expegyeb and underlines memExpModEgyeb instead of
  // memHarapas.
  Choose(d, "raExpModja", 3);
  Child<QLineEdit>(d, "edExpEgyeb")->setText(S("rúg"));
  Child<QLineEdit>(d, "edJelen")->setText(S("a beteg és anyja"));
  Child<QLineEdit>(d, "edExpHely")->setText(S("Pécs, kert"));
  Child<QDateEdit>(d, "dtpExpIdo")->setDate(QDate(2026, 7, 1));
  Child<QLineEdit>(d, "edAdag")->setText("5");
  // The spin box allows 1 to 2 copies. The value chosen becomes the job's copies.
  auto* copies = Child<QSpinBox>(d, "spNyPeldany");
  EXPECT_EQ(copies->minimum(), 1);
  EXPECT_EQ(copies->maximum(), 2);
  copies->setValue(2);
  ASSERT_TRUE(d.btnPrintClick());
  const auto& job = printed_.LastJob();
  EXPECT_EQ(job.job.copies, 2);
  EXPECT_EQ(job.job.printerIndex, 0);
  // Every FindName below reads page 0, so exactly one page is required first.
  ASSERT_EQ(job.report.pages.size(), 1u);
  const auto& r = job.report;
  EXPECT_EQ(r.FindName(0, "Intezmeny")->text, S("Mecsek Háziorvosi Kft."));
  EXPECT_EQ(r.FindName(0, "Nev")->text, S("Harapott Henrik"));
  EXPECT_EQ(r.FindName(0, "Szulido")->text, "1980.02.29");
  EXPECT_EQ(r.FindName(0, "Lakcim")->text, S("7621 Pécs, Király utca 3."));
  EXPECT_EQ(r.FindName(0, "Jelen")->text, S("a beteg és anyja"));
  EXPECT_EQ(r.FindName(0, "memExpHely")->text, S("Pécs, kert"));
  EXPECT_EQ(r.FindName(0, "Expido")->text, "2026.07.01");
  // dtpKeszult was left at its default, so Keszult prints today's date.
  EXPECT_EQ(r.FindName(0, "Keszult")->text, QDate::currentDate().toString("yyyy.MM.dd"));
  EXPECT_EQ(r.FindName(0, "Expegyeb")->text, S("rúg"));
  EXPECT_TRUE(r.FindName(0, "memExpModEgyeb")->font.underline());
  EXPECT_FALSE(r.FindName(0, "memHarapas")->font.underline());
  EXPECT_EQ(r.FindName(0, "Adag")->text, "5");
  // The A answer comes from AnswerAll, so B stays unmarked.
  EXPECT_TRUE(r.FindName(0, "memApont")->font.underline());
  EXPECT_FALSE(r.FindName(0, "memBpont")->font.underline());

  // The other exposure's text prints only with "egyéb:".
  lyssajegyzo::Protocol p;
  // Exposure mode 1 is not the other mode, so the text in expEgyeb is dropped.
  p.expModja = 1;
  p.expEgyeb = S("rúg");
  EXPECT_EQ(lyssajegyzo::PrepareLyssaJegyzo(p).FindName(0, "Expegyeb")->text, "");
}

TEST_F(RabiesForms, TheVeterinarianNoticePrintsItsFieldsAndThePracticesContact) {
  TfrmLyssaAllatorvos d;
  d.FormShow();
  // The date defaults to today.
  EXPECT_EQ(Child<QDateEdit>(d, "dtpDatum")->date(), QDate::currentDate());
  const std::pair<const char*, const char*> typed[] = {
      {"edAllatorvos", "Dr. Állat Ádám"}, {"edGazdanev", "Gazda Géza"},   {"edGazdacim", "Pécs, Rét u. 2."},
      {"edAllatfajtaja", "kutya"},        {"edAllatfaja", "puli"},        {"edAllatszine", "fekete"},
      {"edAllatneve", "Bodri"},           {"edSerultNevCimTel", "Harapott Henrik, Pécs, 06-30-1"},
  };
  // edAllatfajtaja's text prints as Allatfajta and edAllatfaja's as Fajta, as the printed table
  // below shows.
  for (const auto& [edit, text] : typed) Child<QLineEdit>(d, edit)->setText(S(text));
  Child<QDateEdit>(d, "dtpDatum")->setDate(QDate(2026, 6, 30));
  ASSERT_TRUE(d.btnPrintClick());
  const auto& job = printed_.LastJob();
  // No copy count is chosen on this form, and the job carries a single copy.
  EXPECT_EQ(job.job.copies, 1);
  ASSERT_EQ(job.report.pages.size(), 1u);
  // Tel and Levcim are not typed in the form. They come from the practice values set in SetUp.
  const std::pair<const char*, const char*> printed[] = {
      {"Allatorvos", "Dr. Állat Ádám"}, {"Datum", "2026.06.30"}, {"Nev", "Gazda Géza"},
      {"Lakcim", "Pécs, Rét u. 2."},    {"Szin", "fekete"},      {"Fajta", "puli"},
      {"Allatfajta", "kutya"},          {"Allatnev", "Bodri"},   {"Serult", "Harapott Henrik, Pécs, 06-30-1"},
      {"Tel", "+36 72 123 456"},        {"Levcim", "7621 Pécs, Fő tér 1."},
      // The tear-off confirmation repeats the animal.
      {"Datum2", "2026.06.30"},         {"Fajta2", "puli"},      {"Allatfajta2", "kutya"},
  };
  for (const auto& [name, text] : printed) EXPECT_EQ(job.report.FindName(0, name)->text, S(text)) << name;
  // Kelt is today's date, separate from the chosen Datum.
  EXPECT_EQ(job.report.FindName(0, "Kelt")->text, QDate::currentDate().toString("yyyy.MM.dd"));
}

TEST_F(RabiesForms, TheVaccinationReportPrintsOnlyTheTickedDosesAndTheTickedReason) {
  TfrmLyssaOltasJel d;
  d.FormShow();
  EXPECT_EQ(Child<QLabel>(d, "lblNev")->text(), S("Harapott Henrik"));
  // Dose dates start disabled, and every doctor edit is prefilled with the current doctor.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_FALSE(Child<QDateEdit>(d, QStringLiteral("dtpOltido%1").arg(i))->isEnabled()) << i;
    EXPECT_EQ(Child<QLineEdit>(d, QStringLiteral("edOltorvos%1").arg(i))->text(), S("Dr. Oltó Olga")) << i;
  }
  // Ticking chk1 and chk3 enables only their own dates, so dose 2 stays locked.
  Tick(d, "chk1");
  Tick(d, "chk3");
  EXPECT_TRUE(Child<QDateEdit>(d, "dtpOltido1")->isEnabled());
  EXPECT_FALSE(Child<QDateEdit>(d, "dtpOltido2")->isEnabled());
  Child<QDateEdit>(d, "dtpOltido1")->setDate(QDate(2026, 7, 1));
  Child<QDateEdit>(d, "dtpOltido3")->setDate(QDate(2026, 7, 8));
  // A dose's doctor can be overwritten. Unticked doses keep the prefilled name, yet they print
  // nothing.
  Child<QLineEdit>(d, "edOltorvos3")->setText(S("Dr. Helyettes Hugó"));
  Child<QLineEdit>(d, "edOltoanyag")->setText("Rabipur");
  Child<QLineEdit>(d, "edGysz")->setText("AB123");
  Child<QLineEdit>(d, "edAdag")->setText("3");
  // Text for the other reason is typed while no reason is ticked, so Egyeb must still print empty.
  Child<QLineEdit>(d, "edOltsorEgyeb")->setText(S("elköltözött"));
  ASSERT_TRUE(d.btnPrintClick());
  const auto& r = printed_.LastJob().report;
  auto text = [&](const QString& name) { return r.FindName(0, name)->text; };
  EXPECT_EQ(text("Oltido1"), "2026.07.01");
  EXPECT_EQ(text("Orvosnev1"), S("Dr. Oltó Olga"));
  EXPECT_EQ(text("Oltido3"), "2026.07.08");
  EXPECT_EQ(text("Orvosnev3"), S("Dr. Helyettes Hugó"));
  for (const char* empty : {"Oltido2", "Orvosnev2", "Oltido4", "Orvosnev4", "Oltido5", "Orvosnev5"})
    EXPECT_EQ(text(empty), "") << empty;
  // No reason ticked: three empty boxes, and the other reason's text stays off.
  for (const char* box : {"chkOltsor1", "chkOltsor2", "chkOltsor3"}) EXPECT_FALSE(r.FindName(0, box)->checked) << box;
  EXPECT_EQ(text("Egyeb"), "");
  EXPECT_EQ(text("Oltottneve"), S("Harapott Henrik"));
  EXPECT_EQ(text("Szuldatum"), "1980.02.29");
  EXPECT_EQ(text("Lakcim"), S("7621 Pécs, Király utca 3."));
  EXPECT_EQ(text("Orvosneve"), S("Dr. Oltó Olga"));
  EXPECT_EQ(text("Rendelocime"), S("7621 Pécs, Fő tér 1."));
  EXPECT_EQ(text("Oltoanyag"), "Rabipur");
  EXPECT_EQ(text("Gysz"), "AB123");
  EXPECT_EQ(text("Adag"), "3");
  // The issue date is split three ways: a today of 2026-07-01 prints "2026", "07" and "01".
  const QDate today = QDate::currentDate();
  EXPECT_EQ(text("Ev"), today.toString("yyyy"));
  EXPECT_EQ(text("Ho"), today.toString("MM"));
  EXPECT_EQ(text("Nap"), today.toString("dd"));
}

TEST_F(RabiesForms, TheReasonsAreExclusiveAndOnlyTheOtherReasonPrintsItsText) {
  TfrmLyssaOltasJel d;
  d.FormShow();
  // The reasons exclude one another: ticking the third unticks the first.
  Tick(d, "chkOltasisor1");
  Tick(d, "chkOltasisor3");
  EXPECT_FALSE(Child<QCheckBox>(d, "chkOltasisor1")->isChecked());
  Child<QLineEdit>(d, "edOltsorEgyeb")->setText(S("elköltözött"));
  Child<QSpinBox>(d, "spNyPeldany")->setValue(2);
  ASSERT_TRUE(d.btnPrintClick());
  const auto& job = printed_.LastJob();
  EXPECT_EQ(job.job.copies, 2);
  // Only the third box prints ticked. It is the other reason, so the text in Egyeb prints as well.
  const bool ticked[] = {false, false, true};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(job.report.FindName(0, QStringLiteral("chkOltsor%1").arg(i + 1))->checked, ticked[i]) << i;
  EXPECT_EQ(job.report.FindName(0, "Egyeb")->text, S("elköltözött"));
  // A dose ticked and unticked again locks its date once more.
  Tick(d, "chk2");
  Tick(d, "chk2");
  EXPECT_FALSE(Child<QDateEdit>(d, "dtpOltido2")->isEnabled());
}

}  // namespace lyssatest

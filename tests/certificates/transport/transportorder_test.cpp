// The carriage orders: the checks in order, the exact texts of the prepared pages (the kind's
// trailing blanks, the requested time only where it applies, the other payer's lines), and both
// dialogs on a real database: their opening, the time fields, the BNO look-up and printing on the
// list printer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>
#include <memory>

#include "certificates/certfixture.h"
#include "certificates/transport/betegszalldlg.h"
#include "certificates/transport/mentesifilldlg.h"
#include "certificates/transport/transportorder.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace transportorder_test {

using platform::report::PreparedReport;
using testsupport::Child;
using testsupport::S;
using transportorder::Field;
using transportorder::Kind;
using transportorder::Order;

QString Printed(const PreparedReport& r, const char* name) {
  const platform::report::Item* item = r.FindName(0, QString::fromLatin1(name));
  return item ? item->text : QStringLiteral("<none>");
}

// Every field is filled so that Check passes on its own; the tests override only the choices and
// texts they examine.
Order Complete(Kind kind) {
  Order o;
  o.kind = kind;
  o.name = S("Kovács Éva");
  o.birthDate = "1961.04.09";
  o.taj = "123 456 788";
  o.address = S("1011 Budapest, Fő utca 1.");
  o.bno = "I10H0";
  o.diagnosis = S("Esszenciális magas vérnyomás");
  o.from = S("1011 Budapest, Fő utca 1.");
  o.to = S("Városi Kórház");
  o.urgency = 1;
  o.mode = 0;
  o.mode2 = 1;
  o.escort = 1;
  // The requested date lies one day after the order date, so the two times can be told apart in
  // the output.
  o.requestedDate = QDate(2026, 5, 7);
  o.requestedHour = 8;
  o.requestedMinute = 5;
  o.orderDate = QDate(2026, 5, 6);
  o.orderHour = 14;
  o.orderMinute = 0;
  o.doctorStamp = "12345";
  o.doctorName = S("Dr. Minta Mária");
  o.operatorName = S("Minta Háziorvosi Bt.");
  o.providerCode = "7654321";
  return o;
}

TEST(TransportOrder, TheChecksInOrder) {
  // The four choice groups are set per case; -1 leaves a group unmarked.
  struct Case {
    Kind kind;
    int urgency, mode, mode2, escort;
    std::optional<Field> field;
    const char* message;
  };
  // For a transport order, urgency, mode, second mode and escort are checked in that turn, and
  // each row marks one more; the mode and the second mode share one message. The ambulance rows
  // leave the second mode at -1 and still pass once an escort is marked, so that kind does not
  // check it.
  for (const Case& c : {
           Case{Kind::Transport, -1, -1, -1, -1, Field::Urgency, "Nincs megjelölve a sürgősség."},
           Case{Kind::Transport, 0, -1, -1, -1, Field::Mode, "Nincs megjelölve a teljesítés módja."},
           Case{Kind::Transport, 0, 1, -1, -1, Field::Mode2, "Nincs megjelölve a teljesítés módja."},
           Case{Kind::Transport, 0, 1, 0, -1, Field::Escort, "Nincs megjelölve a kíséret."},
           Case{Kind::Transport, 0, 1, 0, 1, std::nullopt, ""},
           Case{Kind::Ambulance, 2, 3, -1, -1, Field::Escort, "Nincs megjelölve a kíséret."},
           Case{Kind::Ambulance, 2, 3, -1, 2, std::nullopt, ""},
       }) {
    Order o = Complete(c.kind);
    o.urgency = c.urgency;
    o.mode = c.mode;
    o.mode2 = c.mode2;
    o.escort = c.escort;
    const auto failure = transportorder::Check(o);
    SCOPED_TRACE(c.message);
    // ASSERT stops the whole test on a mismatch, so the dereference of c.field is reached only
    // when a field is expected.
    ASSERT_EQ(failure.has_value(), c.field.has_value());
    if (failure) {
      EXPECT_EQ(failure->field, *c.field);
      EXPECT_EQ(failure->message, S(c.message));
    }
  }
}

TEST(TransportOrder, TheAmbulanceOrderPrintsItsTextsAsTheyStand) {
  Order o = Complete(Kind::Ambulance);
  o.urgency = 0;
  o.therapy = S("Nitrát sublingualisan");
  o.needs = S("Monitorozás");
  PreparedReport r = transportorder::Prepare(o);
  EXPECT_EQ(r.name, "frxMentesi");
  // The trailing blanks of the kind's text are printed as they stand.
  EXPECT_EQ(Printed(r, "Modja"), S("mentőkocsi       "));
  EXPECT_EQ(Printed(r, "Surg"), "azonnal");
  EXPECT_EQ(Printed(r, "Kiseret"), S("mentőtiszt"));
  EXPECT_EQ(Printed(r, "Idore"), "");  // "Időre" not ticked
  EXPECT_EQ(Printed(r, "Thtext"), S("Nitrát sublingualisan"));
  EXPECT_EQ(Printed(r, "Igenytext"), S("Monitorozás"));
  EXPECT_EQ(Printed(r, "Orvoskod"), "12345");
  EXPECT_EQ(Printed(r, "Oepkod"), "7654321");
  // Traced: the order date, three blanks, hour 14, " óra ", a second blank, minute 0 and " perc"
  // give "2026.05.06   14 óra  0 perc"; the hour is not padded.
  EXPECT_EQ(Printed(r, "Datumido"), S("2026.05.06   14 óra  0 perc"));
  // The ambulance page has no payer item at all.
  EXPECT_EQ(Printed(r, "Koltsegviselo"), "<none>");
  // Once on-time is ticked, Idore carries the requested 2026.05.07 at 8:05 in the same layout, and
  // mode 3 prints its own text with two trailing blanks.
  o.onTimeTicked = true;
  o.mode = 3;
  r = transportorder::Prepare(o);
  EXPECT_EQ(Printed(r, "Idore"), S("2026.05.07   8 óra  5 perc"));
  EXPECT_EQ(Printed(r, "Modja"), S("neonatológiai kocsi  "));
}

TEST(TransportOrder, TheTransportOrderPrintsTheTimeOnlyOnTimeAndTheOtherPayersLines) {
  Order o = Complete(Kind::Transport);
  o.payerName = S("Szabó Ilona");
  o.payerPostcode = "1011";
  o.payerAddress = S("Budapest, Fő utca 3.");
  // Fee category 5 selects the Terites text checked below.
  o.feeCategory = 5;
  PreparedReport r = transportorder::Prepare(o);
  EXPECT_EQ(r.name, "frxBetegszall");
  // Urgency 1, taken over from Complete, gives the within-a-day text.
  EXPECT_EQ(Printed(r, "Surg"), S("24 órán belül"));
  // The requested time stays empty because the urgency is not the on-time one.
  EXPECT_EQ(Printed(r, "Idore"), "");
  // The text follows both the mode and the second mode; here the second mode is 1.
  EXPECT_EQ(Printed(r, "Modja"), S("ülve más beteggel együtt"));
  EXPECT_EQ(Printed(r, "Koltsegviselo"), "OEP");
  // The other payer's lines stay empty while the default payer is chosen.
  EXPECT_EQ(Printed(r, "Kneve"), "");
  EXPECT_EQ(Printed(r, "Kcime"), "");
  EXPECT_EQ(Printed(r, "Terites"), S("külföldön élő magyarok központi költségvetésből támogatott ellátása (Segítő Jobb)"));
  EXPECT_EQ(Printed(r, "Indok"), S("egészségi állapota kizárja a szokványos közlekedési eszközök használatát"));
  // The transport page has no doctor-code item but does print the doctor's name.
  EXPECT_EQ(Printed(r, "Orvoskod"), "<none>");
  EXPECT_EQ(Printed(r, "Orvosneve"), S("Dr. Minta Mária"));
  // Switching the urgency to kOnTime brings in the requested time, and kOtherPayer fills the name
  // line and the postcode-and-address line.
  o.urgency = transportorder::kOnTime;
  o.payer = transportorder::kOtherPayer;
  r = transportorder::Prepare(o);
  EXPECT_EQ(Printed(r, "Surg"), S("időre"));
  EXPECT_EQ(Printed(r, "Idore"), S("2026.05.07   8 óra  5 perc"));
  EXPECT_EQ(Printed(r, "Koltsegviselo"), S("Egyéb:"));
  EXPECT_EQ(Printed(r, "Kneve"), S("Neve: Szabó Ilona"));
  EXPECT_EQ(Printed(r, "Kcime"), S("Címe: 1011 Budapest, Fő utca 3."));
}

// ---- The dialogs -----------------------------------------------------------------------------

class TransportDialogs : public certtest::CertificateFixture {
 protected:
  void SetUp() override {
    CertificateFixture::SetUp();
    AddCurrentPatient();
    // The provider code comes from the practice data, and the printed Oepkod below shows it was
    // read from there.
    Exec("UPDATE praxadat SET Mukodkod='7654321'");
    // The printer index is set to 1 so the test can see that the job used it, and teardown
    // restores 0 for later tests.
    merkunit::ListPrinterIndex = 1;
    merkunit::OperatorName = S("Minta Háziorvosi Bt.");
  }
  void TearDown() override {
    // The dialog is destroyed before the fixture's own teardown.
    form_.reset();
    merkunit::ListPrinterIndex = 0;
    CertificateFixture::TearDown();
  }
  template <class Form>
  Form& Open() {
    return certtest::ShowForm<Form>(form_);
  }
  template <class W>
  W* W_(const QString& name) {
    return Child<W>(form_, name);
  }
  // Radio buttons are named by their group and item, such as "Surgosseg2".
  void Choose(const char* group, int item) { W_<QRadioButton>(QString::fromLatin1(group) + QString::number(item))->click(); }

  testsupport::MessageScript messages_;
  testsupport::ReportCapture capture_;
  std::unique_ptr<TUtalvanyForm> form_;
};

TEST_F(TransportDialogs, TheTransportOrderOpensNowChecksInOrderAndPrintsOnTheListPrinter) {
  TBetegszallDlg& f = Open<TBetegszallDlg>();
  EXPECT_EQ(f.windowTitle(), S("Betegszállítási utalvány"));
  EXPECT_EQ(W_<QLabel>("NevLbl")->text(), S("Kovács Éva"));
  EXPECT_EQ(W_<QLabel>("TajLbl")->text(), "123 456 788");
  // The from address starts as the patient's address shown on the form.
  EXPECT_EQ(W_<QLineEdit>("HonnanEdit")->text(), W_<QLabel>("CimLbl")->text());
  // The order date starts as today.
  EXPECT_EQ(W_<QDateEdit>("Datum")->date(), QDate::currentDate());
  EXPECT_TRUE(W_<QRadioButton>("Koltsegviselo0")->isChecked());
  EXPECT_TRUE(W_<QRadioButton>("Indok2")->isChecked());
  // Hours end at 23 and minutes at 55, in fives.
  EXPECT_EQ(W_<QSpinBox>("IdoreOra")->maximum(), 23);
  EXPECT_EQ(W_<QSpinBox>("Perc")->maximum(), 55);
  // The minute fields step by five, which is why the maximum is 55.
  EXPECT_EQ(W_<QSpinBox>("IdorePerc")->singleStep(), 5);
  // The hour starts at 8 and stays disabled until urgency item 2 is chosen; choosing item 1
  // disables the requested time again.
  EXPECT_EQ(W_<QSpinBox>("IdoreOra")->value(), 8);
  EXPECT_FALSE(W_<QSpinBox>("IdoreOra")->isEnabled());
  Choose("Surgosseg", 2);
  EXPECT_TRUE(W_<QSpinBox>("IdoreOra")->isEnabled());
  Choose("Surgosseg", 1);
  EXPECT_FALSE(W_<QDateEdit>("Idoredatum")->isEnabled());

  const char* groups[] = {"Modja", "Modja2", "Kiseret"};
  const char* messages[] = {"Nincs megjelölve a teljesítés módja.", "Nincs megjelölve a teljesítés módja.",
                            "Nincs megjelölve a kíséret."};
  // Urgency is already marked, so each failed print names the next unmarked group, captions its
  // message "Hiba" and focuses that group's first button; choosing item 0 clears that check for
  // the next pass.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(f.PrintBtClick());
    EXPECT_EQ(messages_.Last().text, S(messages[i]));
    EXPECT_EQ(messages_.Last().caption, "Hiba");
    EXPECT_EQ(f.focusWidget(), W_<QRadioButton>(QString::fromLatin1(groups[i]) + "0"));
    Choose(groups[i], 0);
  }
  // No job is produced while any check fails.
  EXPECT_TRUE(capture_.Jobs().empty());
  ASSERT_TRUE(f.PrintBtClick());
  ASSERT_EQ(capture_.Jobs().size(), 1u);
  // The job goes to the list printer set in SetUp.
  EXPECT_EQ(capture_.LastJob().job.printerIndex, 1);
  const PreparedReport& r = capture_.LastJob().report;
  EXPECT_EQ(r.name, "frxBetegszall");
  EXPECT_EQ(Printed(r, "Oepkod"), "7654321");
  EXPECT_EQ(Printed(r, "Cegnev"), S("Minta Háziorvosi Bt."));
  // Mode 0 with second mode 0 prints this text; with second mode 1 the text differs, as in the
  // Prepare test above.
  EXPECT_EQ(Printed(r, "Modja"), S("ülve egyedileg"));
  // Urgency 1 is not the on-time one, so no requested time is printed.
  EXPECT_EQ(Printed(r, "Idore"), "");
}

TEST_F(TransportDialogs, TheAmbulanceOrderTakesTheTimeWhileTickedAndLooksUpTheCode) {
  TMentesiFillDlg& f = Open<TMentesiFillDlg>();
  EXPECT_EQ(f.windowTitle(), S("Mentési utalvány"));
  // The & before the Alt letter is removed, while the leading blanks belong to the caption.
  EXPECT_EQ(W_<QAbstractButton>("PrintBt")->text().remove(u'&'), "  Nyomtat");  // its Alt letter aside
  EXPECT_EQ(W_<QRadioButton>("Modja0")->text(), S("mentőkocsi       "));
  // The time fields stay disabled until the on-time box is ticked.
  EXPECT_FALSE(W_<QCheckBox>("Idore")->isChecked());
  EXPECT_FALSE(W_<QSpinBox>("IdorePerc")->isEnabled());
  W_<QCheckBox>("Idore")->click();
  EXPECT_TRUE(W_<QSpinBox>("IdorePerc")->isEnabled());
  W_<QDateEdit>("Idoredatum")->setDate(QDate(2026, 5, 7));
  W_<QSpinBox>("IdoreOra")->setValue(9);
  W_<QSpinBox>("IdorePerc")->setValue(30);

  // A known code in lower case, then an unknown one: its name is cleared, not kept.
  W_<QLineEdit>("BnoEdit")->setText("i10h0");
  // The handler is called directly, as leaving the field would; a known code is upper-cased and
  // its diagnosis filled in.
  f.BnoEditExit();
  EXPECT_EQ(W_<QLineEdit>("BnoEdit")->text(), "I10H0");
  EXPECT_TRUE(W_<QLineEdit>("DgEdit")->text().startsWith(S("Esszenciális")));
  W_<QLineEdit>("BnoEdit")->setText("X9999");
  // An unknown code raises the warning, clears the diagnosis and puts the focus back on the code.
  f.BnoEditExit();
  EXPECT_EQ(messages_.Last().text, S("Hibás BNO kód!"));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_EQ(W_<QLineEdit>("DgEdit")->text(), "");
  EXPECT_EQ(f.focusWidget(), W_<QLineEdit>("BnoEdit"));
  // A code of blanks also clears a diagnosis typed by hand.
  W_<QLineEdit>("BnoEdit")->setText("  ");
  W_<QLineEdit>("DgEdit")->setText("x");
  f.BnoEditExit();
  EXPECT_EQ(W_<QLineEdit>("DgEdit")->text(), "");

  Choose("Surgosseg", 0);
  Choose("Modja", 0);
  // Escort item 2 prints the text checked below.
  Choose("Kiseret", 2);
  ASSERT_TRUE(f.PrintBtClick());
  const PreparedReport& r = capture_.LastJob().report;
  EXPECT_EQ(r.name, "frxMentesi");
  // The time typed while the box was ticked is printed.
  EXPECT_EQ(Printed(r, "Idore"), S("2026.05.07   9 óra  30 perc"));
  EXPECT_EQ(Printed(r, "Modja"), S("mentőkocsi       "));
  EXPECT_EQ(Printed(r, "Kiseret"), S("mentőorvos"));
  EXPECT_EQ(Printed(r, "Oepkod"), "7654321");
}

TEST_F(TransportDialogs, AWheelStepMovesTheFormTwentyFivePixels) {
  TBetegszallDlg& f = Open<TBetegszallDlg>();
  // A height of 400 leaves the scroll box more than two steps of range, as the ASSERT below
  // requires.
  f.resize(f.width(), 400);
  // The window must be active before wheel events are sent; the ASSERT stops the test if it is
  // not.
  QApplication::setActiveWindow(&f);
  ASSERT_TRUE(f.isActiveWindow());
  QScrollBar* bar = W_<QScrollArea>("ScrollBox1")->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 50);
  auto wheel = [](QWidget* over, int angle) {
    // One notch is 120 in angle delta, and a negative value scrolls down.
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &e);
  };
  // Turning the wheel over a line edit still moves the scroll box: two steps down from the top
  // reach 50, and the step up over another edit returns to 25.
  wheel(W_<QLineEdit>("HovaEdit"), -120);
  wheel(W_<QLineEdit>("HovaEdit"), -120);
  EXPECT_EQ(bar->value(), 50);
  wheel(W_<QLineEdit>("HonnanEdit"), 120);
  EXPECT_EQ(bar->value(), 25);
}

}  // namespace transportorder_test

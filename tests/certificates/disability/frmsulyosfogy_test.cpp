// The severe-disability certificate: the condition's dates opened by the choice, the tax number
// (digits only, up to 10), the missing condition refused, a final and a temporary certificate
// stored and printed twice, the earlier ones listed, viewed with only their own box ticked,
// copied into a new certificate dated today, and deleted after the question.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "certificates/certfixture.h"
#include "certificates/disability/disabilitycertificate.h"
#include "certificates/disability/disabilitystore.h"
#include "certificates/disability/frmkorabbisf.h"
#include "certificates/disability/frmsulyosfogy.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/reportcapture.h"

namespace disabilitytest {
namespace {

using testsupport::Child;
using testsupport::S;

// Each test starts with an empty sulyosfogy table and one current patient with a birth place and a
// birth name. The list printer index is 2, and tests check it on every print.
class DisabilityTest : public certtest::CertificateFixture {
 protected:
  void SetUp() override {
    CertificateFixture::SetUp();
    Exec("DELETE FROM sulyosfogy");
    id_ = AddCurrentPatient();
    Exec("UPDATE beteg SET SZULHELY='Eger', SZULNEV=? WHERE betegID=?", {S("Kovács Évike"), id_});
    merkunit::OperatorName = S("Példa Háziorvosi Bt.");
    merkunit::OperatorAddress = S("3300 Eger, Dobó tér 1.");
    merkunit::ListPrinterIndex = 2;
  }
  // A certificate typed into the form and stored.
  void Issue(TfrmSulyosFogy& f, bool temporary, const QDate& from, const QDate& until = {}) {
    Child<QLineEdit>(f, "edAdoazon")->setText(QStringLiteral("8123456789"));
    Child<QPlainTextEdit>(f, "memAnam")->setPlainText(S("Gyermekkori bénulás"));
    Child<QPlainTextEdit>(f, "memStatusz")->setPlainText(S("Járásképtelen"));
    Child<QPlainTextEdit>(f, "memKorisme")->setPlainText(QStringLiteral("G8200"));
    // Only the date editors of the chosen condition are set.
    Child<QRadioButton>(f, temporary ? "raIdeigl" : "raVegl")->setChecked(true);
    if (temporary) {
      Child<QDateEdit>(f, "dtpIdeiglTol")->setDate(from);
      Child<QDateEdit>(f, "dtpIdeiglIg")->setDate(until);
    } else {
      Child<QDateEdit>(f, "dtpVegl")->setDate(from);
    }
    ASSERT_TRUE(f.PrintBtClick());
  }
  static QString Text(const platform::report::PreparedReport& r, const char* name) {
    const auto* item = r.FindName(0, QString::fromLatin1(name));
    return item ? item->text : QStringLiteral("<none>");
  }
  static bool Ticked(const platform::report::PreparedReport& r, const char* name) {
    return r.FindName(0, QString::fromLatin1(name))->checked;
  }
  static platform::ui::DataGrid* Grid(TfrmKorabbiSF& l) {
    // The grid is found as a QTableView and cast down to reach its Model and SetCurrentRow.
    return dynamic_cast<platform::ui::DataGrid*>(Child<QTableView>(l, "SMDBGrid1"));
  }

  int id_ = 0;
  // "Today" is taken once, when the fixture is built, and every date check compares against it.
  const QDate today_ = QDate::currentDate();
  testsupport::MessageScript messages_;
  testsupport::ReportCapture printed_;
};

TEST_F(DisabilityTest, OpensWithThePatientAndTheDatesClosedUntilAConditionIsChosen) {
  TfrmSulyosFogy f(id_);
  f.FormShow();
  EXPECT_EQ(Child<QLabel>(f, "lblBeteg")->text(), S("Kovács Éva"));
  for (const char* d : {"dtpVegl", "dtpIdeiglTol", "dtpIdeiglIg"}) {
    EXPECT_EQ(Child<QDateEdit>(f, d)->date(), today_);
    EXPECT_FALSE(Child<QDateEdit>(f, d)->isEnabled());
  }
  Child<QRadioButton>(f, "raIdeigl")->setChecked(true);
  EXPECT_FALSE(Child<QDateEdit>(f, "dtpVegl")->isEnabled());
  EXPECT_TRUE(Child<QDateEdit>(f, "dtpIdeiglTol")->isEnabled());
  EXPECT_TRUE(Child<QDateEdit>(f, "dtpIdeiglIg")->isEnabled());
  Child<QRadioButton>(f, "raVegl")->setChecked(true);
  EXPECT_TRUE(Child<QDateEdit>(f, "dtpVegl")->isEnabled());
  EXPECT_FALSE(Child<QDateEdit>(f, "dtpIdeiglTol")->isEnabled());

  // Without a condition nothing is stored.
  Child<QRadioButton>(f, "raVegl")->setAutoExclusive(false);
  Child<QRadioButton>(f, "raVegl")->setChecked(false);
  EXPECT_FALSE(f.PrintBtClick());
  EXPECT_EQ(messages_.Last().text, S("Válasszon az állapotok közül!"));
  EXPECT_EQ(messages_.Last().caption, QStringLiteral("Figyelem"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  EXPECT_TRUE(disabilitystore::PatientCertificates(Db(), id_).empty());
}

// Ten digits such as 8123456789 are above 2147483647, the largest 32-bit int, yet must be
// accepted. Eleven digits, a sign, a space or a letter are refused, and the empty text is
// accepted.
TEST_F(DisabilityTest, TheTaxNumberIsDigitsOnlyAndNeverJudgedAsA32BitNumber) {
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {{"", true}, {"8123456789", true}, {"0000000001", true}, {"12a", false},
               {"-12", false}, {" 12", false}, {"81234567890", false}};
  for (const auto& c : cases)
    EXPECT_EQ(disabilitycertificate::TaxNumberAccepted(QString::fromLatin1(c.text)), c.accepted) << c.text;

  TfrmSulyosFogy f(id_);
  f.FormShow();
  Child<QLineEdit>(f, "edAdoazon")->setText(QStringLiteral("12a"));
  // Leaving the field with "12a" is refused and shows a warning with the caption "Hiba".
  EXPECT_FALSE(f.edAdoazonExit());
  EXPECT_EQ(messages_.Last().text, S("Nem megfelelő érték!"));
  EXPECT_EQ(messages_.Last().caption, QStringLiteral("Hiba"));
  EXPECT_EQ(messages_.Last().icon, platform::ui::Icon::Warning);
  // Pressing the button straight away stores nothing either.
  Child<QRadioButton>(f, "raVegl")->setChecked(true);
  EXPECT_FALSE(f.PrintBtClick());
  EXPECT_TRUE(disabilitystore::PatientCertificates(Db(), id_).empty());
  Child<QLineEdit>(f, "edAdoazon")->setText(QStringLiteral("8123456789"));
  EXPECT_TRUE(f.edAdoazonExit());
}

TEST_F(DisabilityTest, AFinalCertificateStoresOnlyItsDateAndPrintsTwiceWithItsBoxTicked) {
  TfrmSulyosFogy f(id_);
  f.FormShow();
  Issue(f, false, QDate(2020, 5, 1));
  const auto rows = disabilitystore::PatientCertificates(Db(), id_);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].temporary);
  EXPECT_EQ(rows[0].adoazon, QStringLiteral("8123456789"));
  EXPECT_EQ(rows[0].datumVegl, QDate(2020, 5, 1));
  // A final certificate stores no temporary dates, so both are null dates.
  EXPECT_FALSE(rows[0].ideiglTol.isValid());
  EXPECT_FALSE(rows[0].ideiglIg.isValid());
  EXPECT_EQ(rows[0].rogzDatum, today_);

  const auto& job = printed_.LastJob();
  EXPECT_EQ(job.report.name, "frxSulyosFogy");
  // The certificate prints in two copies on the list printer.
  EXPECT_EQ(job.job.copies, 2);
  EXPECT_EQ(job.job.printerIndex, 2);
  const auto& r = job.report;
  // The tax year is the current year followed by a dot, because the certificate is dated today.
  EXPECT_EQ(Text(r, "Adoev"), QString::number(today_.year()) + u'.');
  EXPECT_EQ(Text(r, "Knev"), S("Példa Háziorvosi Bt."));
  EXPECT_EQ(Text(r, "Bnev"), S("Kovács Éva"));
  // Birth place and birth date are joined by three spaces, and the date is written as yyyy.MM.dd.
  EXPECT_EQ(Text(r, "Szuletesi"), QStringLiteral("Eger   1961.04.09"));
  EXPECT_EQ(Text(r, "Sznev"), S("Kovács Évike"));
  EXPECT_EQ(Text(r, "Anyja"), S("Szabó Ilona"));
  EXPECT_EQ(Text(r, "Cim"), S("1011 Budapest, Fő utca 1."));
  EXPECT_EQ(Text(r, "Adoazon"), QStringLiteral("8123456789"));
  // The anamnesis label is followed by two spaces, the status label by one.
  EXPECT_EQ(Text(r, "Anamn"), S("3.1 Anamnézis:  Gyermekkori bénulás"));
  EXPECT_EQ(Text(r, "Korisme"), S("3.3 Kórisme:  G8200"));
  EXPECT_EQ(Text(r, "Keltdatum"), today_.toString(QStringLiteral("yyyy.MM.dd")));
  EXPECT_TRUE(Ticked(r, "chVegl"));
  EXPECT_FALSE(Ticked(r, "chIdeigl"));
  EXPECT_EQ(Text(r, "DatumVegl"), QStringLiteral("2020.05.01"));
  EXPECT_TRUE(Text(r, "DatumIdeiglTol").isEmpty());
}

TEST_F(DisabilityTest, StoredCertificatesAreListedViewedWithTheirOwnBoxAndTheYearTheyWereRecorded) {
  {
    TfrmSulyosFogy f(id_);
    f.FormShow();
    Issue(f, false, QDate(2020, 5, 1));
  }
  {
    TfrmSulyosFogy f(id_);
    f.FormShow();
    Issue(f, true, QDate(2025, 1, 1), QDate(2027, 12, 31));
  }
  // Recorded in earlier years.
  Exec("UPDATE sulyosfogy SET RogzDatum='2023-02-03' WHERE fVeglIdeigl=0");
  Exec("UPDATE sulyosfogy SET RogzDatum='2024-03-04' WHERE fVeglIdeigl=1");
  const auto rows = disabilitystore::PatientCertificates(Db(), id_);
  ASSERT_EQ(rows.size(), 2u);
  // After the update, both issue order and record date put the temporary certificate second.
  EXPECT_TRUE(rows[1].temporary);
  EXPECT_FALSE(rows[1].datumVegl.isValid());
  EXPECT_EQ(rows[1].ideiglIg, QDate(2027, 12, 31));

  TfrmKorabbiSF l(id_);
  l.FormShow();
  ASSERT_EQ(Grid(l)->Model()->RowCount(), 2);
  // The list opens on its last row, the temporary certificate.
  EXPECT_TRUE(l.CurrentCertificate()->temporary);
  Grid(l)->SetCurrentRow(0);
  // Each view adds one preview. front() is the final certificate and back() the temporary one.
  l.btnMegnezClick();
  Grid(l)->SetCurrentRow(1);
  l.btnMegnezClick();
  ASSERT_EQ(printed_.Previews().size(), 2u);
  const auto& last = printed_.Previews().back();
  EXPECT_EQ(last.report.name, "frxKorabbiSulyosFogy");
  EXPECT_EQ(last.request.printerIndex, 2);
  EXPECT_FALSE(Ticked(last.report, "chVegl"));
  EXPECT_TRUE(Ticked(last.report, "chIdeigl"));
  // The year and the issue date both come from the record date set above.
  EXPECT_EQ(Text(last.report, "Adoev"), QStringLiteral("2024."));
  EXPECT_EQ(Text(last.report, "Keltdatum"), QStringLiteral("2024.03.04"));
  EXPECT_EQ(Text(last.report, "DatumIdeiglTol"), QStringLiteral("2025.01.01"));
  EXPECT_EQ(Text(last.report, "DatumIdeiglIg"), QStringLiteral("2027.12.31"));
  EXPECT_TRUE(Text(last.report, "DatumVegl").isEmpty());
  EXPECT_EQ(Text(last.report, "Statusz"), S("3.2 Státusz: Járásképtelen"));
  const auto& first = printed_.Previews().front();
  EXPECT_TRUE(Ticked(first.report, "chVegl"));
  EXPECT_FALSE(Ticked(first.report, "chIdeigl"));
  EXPECT_EQ(Text(first.report, "Adoev"), QStringLiteral("2023."));
}

TEST_F(DisabilityTest, AnEarlierCertificateCopiedIntoTheFormIsStoredAgainAsANewRowOfToday) {
  disabilitystore::Certificate earlier;
  earlier.betegId = id_;
  earlier.adoazon = QStringLiteral("8123456789");
  earlier.anamnezis = S("Régi anamnézis");
  earlier.korisme = QStringLiteral("Q9000");
  earlier.temporary = true;
  earlier.ideiglTol = QDate(2022, 1, 1);
  earlier.ideiglIg = QDate(2024, 12, 31);
  // The earlier certificate is dated in the past, so the copy can be told apart by its record date
  // of today.
  earlier.rogzDatum = QDate(2022, 1, 5);
  disabilitystore::StoreCertificate(Db(), earlier);

  TfrmKorabbiSF l(id_);
  l.FormShow();
  // Fill-in accepts the list dialog and leaves the selected certificate in Chosen.
  Child<QPushButton>(l, "btnKitolt")->click();
  EXPECT_EQ(l.result(), QDialog::Accepted);
  ASSERT_TRUE(l.Chosen());

  TfrmSulyosFogy f(id_);
  f.FormShow();
  // Filling chooses the temporary condition, which also enables its date editors.
  f.Fill(*l.Chosen());
  EXPECT_TRUE(Child<QRadioButton>(f, "raIdeigl")->isChecked());
  EXPECT_TRUE(Child<QDateEdit>(f, "dtpIdeiglTol")->isEnabled());
  EXPECT_EQ(Child<QDateEdit>(f, "dtpIdeiglIg")->date(), QDate(2024, 12, 31));
  EXPECT_EQ(Child<QPlainTextEdit>(f, "memAnam")->toPlainText(), S("Régi anamnézis"));
  ASSERT_TRUE(f.PrintBtClick());
  const auto rows = disabilitystore::PatientCertificates(Db(), id_);
  ASSERT_EQ(rows.size(), 2u);
  // The earlier row is kept unchanged, and the copy is a second row with the same content.
  EXPECT_EQ(rows[0].rogzDatum, QDate(2022, 1, 5));
  EXPECT_EQ(rows[1].rogzDatum, today_);
  EXPECT_EQ(rows[1].korisme, QStringLiteral("Q9000"));
  EXPECT_EQ(rows[1].ideiglTol, QDate(2022, 1, 1));
  EXPECT_EQ(printed_.LastJob().report.name, "frxSulyosFogy");
}

TEST_F(DisabilityTest, DeletingAsksFirstAndAnEmptyListOffersNothing) {
  disabilitystore::Certificate c;
  c.betegId = id_;
  c.datumVegl = QDate(2020, 1, 1);
  c.rogzDatum = QDate(2024, 1, 1);
  disabilitystore::StoreCertificate(Db(), c);
  TfrmKorabbiSF l(id_);
  l.FormShow();
  // The scripted "No" answer leaves the certificate in place; the later "Yes" deletes it.
  messages_.No();
  l.TorlesBtnClick();
  EXPECT_EQ(messages_.Last().text, S("Biztosan törölni szeretné a kijelölt igazolást?"));
  EXPECT_EQ(messages_.Last().caption, S("Törlés"));
  EXPECT_EQ(disabilitystore::PatientCertificates(Db(), id_).size(), 1u);
  messages_.Yes();
  l.TorlesBtnClick();
  EXPECT_TRUE(disabilitystore::PatientCertificates(Db(), id_).empty());
  // Once the list is empty, view, fill-in and delete are all disabled.
  for (const char* b : {"btnMegnez", "btnKitolt", "TorlesBtn"}) EXPECT_FALSE(Child<QPushButton>(l, b)->isEnabled());
}

}  // namespace
}  // namespace disabilitytest

// The day and serial a document of the visit stores, through the three dialogs that store one: a
// prescription, the permanent batch and a child status examination. With a visit sheet dated an
// earlier day open, each carries that day and the sheet's serial; without a sheet, today and no
// serial.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/services.h"
#include "medication/gyogyadat.h"
#include "medication/permanent/permanentfixture.h"
#include "medication/permanent/permanentservices.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxformreaders.h"
#include "medication/prescription/rxitem.h"
#include "medication/selection/gyogyvaldlg.h"
#include "patients/status/statusdlg.h"
#include "patients/visit/openvisit.h"
#include "patients/visit/rendelesdlg.h"
#include "support/child.h"
#include "support/reportcapture.h"
#include "support/text.h"

namespace visitdocumentday_test {

using testsupport::Child;

using permanenttest::Item;

// Fixture for a three-year-old current patient with drug data, the prescription dialog and the
// permanent-drug services in place; every test starts with no status rows.
class VisitDocumentDay : public permanenttest::PermanentFixture {
 protected:
  void SetUp() override {
    // The parent's setup runs first, before anything below touches the database or the current
    // patient.
    PermanentFixture::SetUp();
    CreateGyogyadat();
    CreateRpnyomtatDlg();
    RegisterPermanentServices();
    merkunit::SetWorkArea(QRect(0, 0, 1280, 1024));
    gyogyunit::BlankPrescription = false;
    gyogyunit::PermanentDrugsEnabled = true;
    // A three-year-old, so that a status examination is offered.
    const QDate birth = QDate::currentDate().addYears(-3).addDays(-10);
    // The birth date goes in before MakePatientCurrent runs; three years and ten days back gives
    // an age of three on any run date.
    Exec(Adat(), "UPDATE beteg SET SZULDATUM=?, NEM='1' WHERE betegID=?",
         {birth, currentpatient::Get().CurrentPatientId});
    testsupport::MakePatientCurrent(Adat(), currentpatient::Get().CurrentPatientId);
    Exec(Adat(), "DELETE FROM status");
  }
  // Clears the handlers and the work area the setup put in place before the parent teardown, so no
  // later test sees them.
  void TearDown() override {
    services::Handlers().clear();
    merkunit::SetWorkArea({});
    PermanentFixture::TearDown();
  }

  // Opens the prescription dialog on the kPlain master row with a diagnosis code filled in; with
  // printing unchecked, the print button only stores the prescription.
  void Prescribe() {
    gyogyunit::InHand().RxItemKind = itemkind::ItemKind::Drug;
    rxitem::StartItem item;
    item.CurrentDrugRow = rxform::ReadMasterRow(Tgyogyadat::Query::qGyogy, permanenttest::kPlain);
    ASSERT_TRUE(RpnyomtatDlg->FormShow(item));
    Child<QComboBox>(*RpnyomtatDlg, "BnoEdit")->setEditText(QStringLiteral("I10H0"));
    Child<QCheckBox>(*RpnyomtatDlg, "NyomtatCheckBox")->setChecked(false);  // stored only
    RpnyomtatDlg->PrintBtClick();
  }
  // Adds one permanent item and confirms the permanent page of the drug selection with printing
  // off, so the batch is recorded without a printout.
  void RunPermanentBatch() {
    Add({1, "Tesztol 10 mg", permanenttest::kPlain});
    TGyogyvalDlg f;
    const permanenttest::OpenDrugSelection open(f);
    f.show();
    f.SetActivePage(drugselect::pgPermanent);
    testsupport::Child<QCheckBox>(f, "chkNemnyomtat")->setChecked(true);  // recorded without printing
    f.OKbtClick();
  }
  // Stores a new status of the three-year kind with a weight of 14; the ASSERT_GE shows that kind
  // is offered for this patient's age.
  void ExamineStatus() {
    TStatusDlg d;
    d.FormShow();
    testsupport::Child<QTabWidget>(d, "PageControl1")->setCurrentWidget(testsupport::Child<QWidget>(d, "UjSheet"));
    const int kind = testsupport::Child<QComboBox>(d, "StatusCombo")->findText(testsupport::S("3 éves status"));
    ASSERT_GE(kind, 0);
    testsupport::Child<QComboBox>(d, "StatusCombo")->setCurrentIndex(kind);
    testsupport::Child<QLineEdit>(d, "SulyEdit")->setText(QStringLiteral("14"));
    ASSERT_TRUE(d.RogzitBtnClick());
  }

  // The day and serial of the stored rows (one pair per row).
  static QList<std::pair<QDate, int>> Stored(const char* sql) {
    QList<std::pair<QDate, int>> rows;
    // The patient id is bound as the only parameter, so each query passed in needs exactly one
    // placeholder, for betegID.
    QSqlQuery q = platform::sql::Exec(Adat(), QString::fromLatin1(sql), {currentpatient::Get().CurrentPatientId});
    while (q.next()) rows.append({q.value(0).toDate(), q.value(1).toInt()});
    return rows;
  }

  testsupport::ReportCapture capture_;
};

// Runs each caller under each case, 2 x 3 = 6 runs, and checks the day and serial on every stored
// row.
TEST_F(VisitDocumentDay, EveryDocumentTakesTheOpenSheetsDayAndSerialOrTodayWithoutOne) {
  const QDate today = QDate::currentDate();
  const QDate earlier = today.addDays(-3);
  struct Caller {
    const char* what;
    std::function<void()> store;
    const char* read;
  };
  // The prescription and the permanent batch both store into recept, so they share one read query.
  const Caller callers[] = {
      {"prescription", [this] { Prescribe(); }, "SELECT rpdatum, rsorszam FROM recept WHERE betegID=?"},
      {"permanent batch", [this] { RunPermanentBatch(); },
       "SELECT rpdatum, rsorszam FROM recept WHERE betegID=?"},
      {"status examination", [this] { ExamineStatus(); },
       "SELECT STDATUM, RSORSZAM FROM status WHERE betegID=?"},
  };
  struct Case {
    const char* what;
    bool sheet;
    QDate day;
    int serial;  // 0: none
  };
  // An open sheet dated three days back with serial 7; without a sheet, today's date and serial 0.
  const Case cases[] = {
      {"a sheet of an earlier day open", true, earlier, 7},
      {"no sheet open", false, today, 0},
  };
  for (const Case& c : cases) {
    for (const Caller& caller : callers) {
      SCOPED_TRACE(std::string(caller.what) + ", " + c.what);
      // Emptying all three tables each run makes the rows read come only from the current caller.
      Exec(Adat(), "DELETE FROM recept");
      Exec(Adat(), "DELETE FROM allgyogy");
      Exec(Adat(), "DELETE FROM status");
      // Declared inside the loop, the sheet dialog is destroyed at the end of each run, so a run
      // of the no-sheet case never finds one left open.
      std::unique_ptr<TRendelesDlg> sheet;
      if (c.sheet) {
        sheet = std::make_unique<TRendelesDlg>();
        Child<QDateEdit>(sheet, "DatumPicker")->setDate(c.day);
        Child<QLineEdit>(sheet, "SorszamEdit")->setText(QString::number(c.serial));
      }
      caller.store();
      const auto rows = Stored(caller.read);
      // Without this, a caller that stored nothing would pass the loop below untouched.
      ASSERT_FALSE(rows.isEmpty());
      for (const auto& [day, serial] : rows) {
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(serial, c.serial);
      }
      // Any message shown on the way must be informational; a warning or error fails the run with
      // its text.
      for (const auto& m : messages_.Messages())
        EXPECT_EQ(m.icon, platform::ui::Icon::Information) << m.text.toStdString();
    }
  }
}

}  // namespace visitdocumentday_test

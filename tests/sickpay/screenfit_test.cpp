// The sick-pay and care dialogs laid out on the screens a practice has: 1280 x 1024 for all of them,
// 1366 x 768 as well for the main ones. A frame off the screen or a caption wider than its
// control fails. A dialog that lands later is added to the table.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>

#include "care/carefixture.h"
#include "patients/visit/openvisit.h"
#include "sickpay/care/carestore.h"
#include "sickpay/care/gondlistdlg.h"
#include "sickpay/care/gondozasdlg.h"
#include "sickpay/care/gondozasokdlg.h"
#include "sickpay/forms/idoszakmoddlg.h"
#include "sickpay/lists/statkkeptelendlg.h"
#include "sickpay/lists/tappenzesekdlg.h"
#include "sickpay/log/sickpaylog.h"
#include "sickpay/log/tpmodositdlg.h"
#include "sickpay/log/tpnaplodlg.h"
#include "sickpay/forms/tphetekdlg.h"
#include "sickpay/nursing/apjeldlg.h"
#include "sickpay/nursing/aplapdlg.h"
#include "sickpay/nursing/apoltakdlg.h"
#include "sickpay/nursing/nursingstore.h"
#include "sickpay/sickcase/frmkepmegj.h"
#include "sickpay/weekly/tappjeldlg.h"
#include "sickpay/sickcase/tablepictures.h"
#include "sickpay/sickcase/tappenzdlg.h"
#include "sickpay/sickpayfixture.h"
#include "support/formscreens.h"
#include "support/longestrows.h"
#include "support/messagescript.h"
#include "support/screenfit.h"
#include "support/visitcontext.h"

namespace sickpay_screenfit_test {

using testsupport::FormCase;

// A tall table picture, as the insurer's tables are.
class TallPicture : public tablepictures::Source {
 public:
  // Ignores the name it is asked for: every lookup is Found and returns the same white 700 x 2400
  // image.
  tablepictures::Picture Load(const QString&) override {
    QImage image(700, 2400, QImage::Format_RGB32);
    image.fill(Qt::white);
    return {tablepictures::Status::Found, image};
  }
};

// A patient with the longest texts the care dialogs show, under care with a long diagnosis.
int LongCarePatient() {
  const int patient = caretest::AddPatient(
      QStringLiteral("Szentgyörgyi-Nagy Bertalan Ödön Zsigmond"), QDate(1941, 2, 3));
  testsupport::MakePatientCurrent(adatok->Adat(), patient);
  caretest::AddProgramme({.betegID = patient, .bno = "K2100", .gondkod = "04B", .kezdOka = "G",
                                       .miota = QStringLiteral("gyermekkora óta, 1950-es évek")});
  return patient;
}

// The periods of a long case, the table the periods dialogs work on.
std::vector<certificateperiods::Period>& LongCasePeriods() {
  // Static, so the reference handed to the periods dialogs stays valid after the call; each call
  // overwrites the contents with periods computed from today.
  static std::vector<certificateperiods::Period> table;
  // A case admitted 90 days before today with no end date, cut into periods as of today.
  table = certificateperiods::Periods({QDate::currentDate().addDays(-90), std::nullopt, true}, QDate::currentDate());
  return table;
}

// A nursed patient with the longest texts the nursing sheet shows, and one visit.
QSqlRecord LongNursedPatient() {
  // Empties the nursing tables first, so the long patient and its visit are the only rows and the
  // set-up can run again in a later case.
  for (const char* table : {"apoltak", "apolasok", "apolok"})
    platform::sql::Exec(adatok->Adat(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
  platform::sql::Exec(adatok->Adat(), QStringLiteral("INSERT INTO apolok (nev) VALUES (?)"),
                      {QStringLiteral("Szentgyörgyi-Nagy Erzsébet Ilona")});
  const int apid = nursingstore::AddNursedPatient(adatok->Adat(), 1,
                                                  QStringLiteral("Szentgyörgyi-Nagy Bertalan Ödön Zsigmond"),
                                                  QStringLiteral("111111110"));
  nursingstore::AddVisit(adatok->Adat(), apid, QDate::currentDate(), 0);
  // The first nursed patient listed, which is the one just added; value(0) gives an empty record
  // if the list is empty.
  return nursingstore::NursedPatients(adatok->Adat()).value(0);
}

// Built once and shared by the instantiation below. Each factory adds the rows it needs,
// constructs its dialog, calls FormShow and then show, and returns it as a plain widget.
const std::vector<FormCase>& Cases() {
  static const std::vector<FormCase> cases = {
      {"TappenzDlg", false,
       [] {
         // The fullest face: an open case with its closing date, a limit and the child's allowance.
         auto form = std::make_unique<TTappenzDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"frmKepmegj", false,
       [] {
         auto form = std::make_unique<TfrmKepmegj>(QStringLiteral("TMINTA01"));
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TPhetekDlg", false,
       [] {
         // Gets the long case's period table together with an empty certificate case.
         auto form = std::make_unique<TTPhetekDlg>(LongCasePeriods(), certificateprint::CertificateCase{}, false);
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"IdoszakModDlg", false,
       [] {
         // Takes the first period of a freshly rebuilt table, which the 90-day open case gives.
         auto form = std::make_unique<TIdoszakModDlg>(LongCasePeriods().front());
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TpnaploDlg", true,
       [] {
         auto form = std::make_unique<TTpnaploDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TpmodositDlg", false,
       [] {
         // The dialog gets the first log row in log-number order, or an empty row if there is
         // none.
         auto form = std::make_unique<TTpmodositDlg>(
             sickpaylog::LogRows(adatok->Adat(), {}, sickpaylog::Order::LogNumber).value(0));
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TappenzesekDlg", true,
       [] {
         auto form = std::make_unique<TTappenzesekDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"StatKkeptelenDlg", false,
       [] {
         auto form = std::make_unique<TStatKkeptelenDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"TappjelDlg", false,
       [] {
         auto form = std::make_unique<TTappjelDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"GondozasokDlg", false,
       [] {
         // The dialog reads the patient that LongCarePatient made current.
         LongCarePatient();
         auto form = std::make_unique<TGondozasokDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"GondozasDlg", false,
       [] {
         // Opens in End mode on the patient's first open programme, which is the one
         // LongCarePatient added with the long start text.
         const int patient = LongCarePatient();
         auto form = std::make_unique<TGondozasDlg>(gondozasdlg::Mode::End,
                                                    carestore::OpenProgrammes(adatok->Adat(), patient).value(0));
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"ApoltakDlg", false,
       [] {
         LongNursedPatient();
         auto form = std::make_unique<TApoltakDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"AplapDlg", false,
       [] {
         // The nursing sheet gets the record directly rather than reading it from a current
         // selection.
         auto form = std::make_unique<TAplapDlg>(LongNursedPatient());
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"ApjelDlg", false,
       [] {
         LongNursedPatient();
         auto form = std::make_unique<TApjelDlg>();
         // FormShow takes a date here: today's, the date of the visit LongNursedPatient added.
         form->FormShow(QDate::currentDate());
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"GondlistDlg", true,
       [] {
         LongCarePatient();
         auto form = std::make_unique<TGondlistDlg>();
         form->FormShow();
         form->show();
         return std::unique_ptr<QWidget>(std::move(form));
       }},
  };
  return cases;
}

class SickPayScreenFit : public sickpaytest::SickPayFixture, public ::testing::WithParamInterface<FormCase> {
 protected:
  void SetUp() override {
    SickPayFixture::SetUp();
    sickpaytest::Patient child;
    // A four-year-old, twenty days past the birthday, made current below, so the case dialog has a
    // child to show.
    child.szuldatum = QDate::currentDate().addYears(-4).addDays(-20);
    const int id = CurrentPatient(child);
    sickpaytest::Case c;
    c.tdg = testsupport::longest::kBno;  // the lists' code at its widest
    // The case closes five days from today with mode K, so the closing date and mode fields are
    // filled.
    c.tkidatum = QDate::currentDate().addDays(5);
    c.kiirmodja = QStringLiteral("K");
    sickpaytest::AddCase(Db(), id, c);
    // The previous picture source is kept so that TearDown can put it back.
    previous_ = tablepictures::SetSource(std::make_unique<TallPicture>());
  }
  void TearDown() override {
    // Restored before the base TearDown, so later suites see the original source.
    tablepictures::SetSource(std::move(previous_));
    SickPayFixture::TearDown();
  }
  // An open visit with one diagnosis, alive for the whole test; the remaining diagnosis fields are
  // left empty.
  testsupport::OpenVisitContext visit_{{.diagnoses = {{QStringLiteral("J0690"), QString(), QString(), 0}}}};
  std::unique_ptr<tablepictures::Source> previous_;
  // Catches every message box the dialogs raise; the test expects none.
  testsupport::MessageScript messages_;
};

TEST_P(SickPayScreenFit, FitsTheScreenWithWholeCaptions) {
  const QStringList problems = testsupport::FormProblemsOnItsScreens(GetParam());
  // Lists each problem on its own line in the failure message.
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  // gtest builds the streamed message only when the check fails, so Last() is read only when at
  // least one message was caught.
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Last().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, SickPayScreenFit, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

}  // namespace sickpay_screenfit_test

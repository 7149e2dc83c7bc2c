/*
 * Checks the template picker that appends stored texts to a visit sheet's complaint, status or
 * therapy field. The pure helpers come first: AppendTemplate trims the field and joins with one
 * blank, and FieldName maps a kind letter to an edit's object name. The fixture replaces the
 * sablon table with five known rows. Pick then opens the picker modally on a field, and a
 * zero-delay timer running inside that modal loop reads the listed rows, double-clicks the chosen
 * ones and closes the picker. Placement beside the sheet, an empty kind and service registration
 * follow.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include "core/servicekeys.h"
#include "core/services.h"
#include "core/templates/sablonstore.h"
#include "patients/patientfixture.h"
#include "patients/register.h"
#include "patients/templates/frmsablonval.h"
#include "patients/templates/templatefields.h"
#include "support/child.h"

using namespace patienttest;

namespace sablonvaltest {

TEST(TemplateAppendTest, TrimsTheFieldAndSeparatesWithOneBlank) {
  struct Case {
    const char* field;
    const char* expected;
  } cases[] = {
      {"", "Láz"},
      {"   \n ", "Láz"},
      {"Köhög", "Köhög Láz"},
      {"Köhög   ", "Köhög Láz"},
      {"  Köhög\n", "Köhög Láz"},
      {"Köhög Láz", "Köhög Láz Láz"},
  };
  // A whitespace-only field counts as empty, so the template goes in without a leading blank.
  // Trailing blanks and newlines are trimmed before the single separator.
  for (const Case& c : cases)
    EXPECT_EQ(templatefields::AppendTemplate(QString::fromUtf8(c.field), QStringLiteral("Láz")),
              QString::fromUtf8(c.expected))
        << c.field;
  EXPECT_EQ(templatefields::FieldName("p"), "PanaszEdit");
  EXPECT_EQ(templatefields::FieldName("s"), "StatuszEdit");
  EXPECT_EQ(templatefields::FieldName("t"), "TerapiaEdit");
  // A letter other than p, s or t maps to no field name.
  EXPECT_EQ(templatefields::FieldName("l"), "");
}

class SablonValTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    // Emptying the table first makes the listed rows exact whatever the database held before.
    platform::sql::Exec(Db(), "DELETE FROM sablon");
    // Inserted out of order, so the sorted listing checked later comes from the picker rather than
    // from insertion order.
    for (const char* t : {"Torokfájás", "Láz", "Orrfolyás"}) sablonstore::Insert(Db(), "p", QString::fromUtf8(t));
    sablonstore::Insert(Db(), "s", "Pulmo: tiszta");
    sablonstore::Insert(Db(), "t", "Ágynyugalom");
  }
  // Runs the picker on a field and double-clicks the listed rows from the event loop.
  static QStringList Pick(const QString& kind, QWidget* field, QList<int> rows) {
    QStringList listed;
    // listed is captured by reference. This works because ShowfrmSablonVal blocks in the picker's
    // modal loop until the exit button closes it, so the lambda runs before Pick returns.
    QTimer::singleShot(0, [&listed, rows] {
      ASSERT_NE(frmSablonVal, nullptr);
      QTableWidget* grid = testsupport::Child<QTableWidget>(frmSablonVal, "SablonGrid");
      for (int r = 0; r < grid->rowCount(); ++r) listed << grid->item(r, 0)->text();
      // Every double-click lands while the picker is still open, so several picks reach the field
      // in order.
      for (int r : rows) emit grid->cellDoubleClicked(r, 0);
      testsupport::Child<QPushButton>(frmSablonVal, "KilepBtn")->click();
    });
    ShowfrmSablonVal(kind, field);
    return listed;
  }
};

TEST_F(SablonValTest, DoubleClicksAppendToEachFieldAndThePickerStaysOpen) {
  QDialog sheet;
  auto* panasz = new QPlainTextEdit(&sheet);
  auto* statusz = new QTextEdit(&sheet);
  auto* terapia = new QLineEdit(&sheet);
  panasz->setPlainText("Két napja   ");

  // Complaints listed by text; two picks, one after the other.
  EXPECT_EQ(Pick("p", panasz, {1, 2}), QStringList({"Láz", "Orrfolyás", "Torokfájás"}));
  // The trailing blanks of the field are trimmed before the first pick, and the second pick
  // appends to the result of the first.
  EXPECT_EQ(panasz->toPlainText(), "Két napja Orrfolyás Torokfájás");
  // The same template twice is added twice; an empty field gets no leading blank.
  EXPECT_EQ(Pick("s", statusz, {0, 0}), QStringList({"Pulmo: tiszta"}));
  EXPECT_EQ(statusz->toPlainText(), "Pulmo: tiszta Pulmo: tiszta");
  EXPECT_EQ(Pick("t", terapia, {0}), QStringList({"Ágynyugalom"}));
  EXPECT_EQ(terapia->text(), "Ágynyugalom");
  // Once the picker is closed, its global pointer is back to null.
  EXPECT_EQ(frmSablonVal, nullptr);
}

TEST_F(SablonValTest, AKindWithoutTemplatesListsNothingAndThePickerSitsBesideTheSheet) {
  platform::sql::Exec(Db(), "DELETE FROM sablon WHERE Kod='t'");
  QDialog sheet;
  sheet.setGeometry(100, 120, 800, 600);
  auto* terapia = new QLineEdit(&sheet);
  sheet.show();
  QRect placed;
  QString title;
  QTimer::singleShot(0, [&] {
    placed = frmSablonVal->frameGeometry();
    title = frmSablonVal->windowTitle();
    EXPECT_EQ(testsupport::Child<QTableWidget>(frmSablonVal, "SablonGrid")->rowCount(), 0);
    // Rejecting closes the picker without touching the field.
    frmSablonVal->reject();  // Esc
  });
  ShowfrmSablonVal("t", terapia);
  EXPECT_EQ(title, "Sablonok");
  const QRect screen = sheet.screen()->geometry();
  // The picker's right edge sits 10 pixels inside the screen's right edge, and its top sits 30
  // below the sheet's frame top.
  EXPECT_EQ(placed.right(), screen.right() - 10);
  EXPECT_EQ(placed.top(), sheet.frameGeometry().top() + 30);
  EXPECT_TRUE(terapia->text().isEmpty());
}

TEST_F(SablonValTest, ThePickersAreRegisteredForTheVisitSheet) {
  RegisterPatientServices();
  // After registration, every dialog key must have a handler.
  for (const QString& key : servicekeys::dialog::All()) EXPECT_TRUE(services::Has(key)) << key.toStdString();
  // Without an open sheet there is no field to fill: nothing opens.
  services::Run(servicekeys::action::kComplaintTemplates);
  EXPECT_EQ(frmSablonVal, nullptr);
}

}  // namespace sablonvaltest

/*
 * The dialog for the current child's nursery status sheet. The constructor builds the text fields,
 * choice groups and 2×10 teeth chart from nurserysheet's tables. FormShow fills the heading and
 * calls LoadSheet, which shows the stored sheet or a prefilled new one and keeps the row as read
 * in read_. While the sheet is edited, the widgets and teeth_ hold it, and SheetShown gathers them
 * back into a Sheet. A print checks every choice, stores the sheet over read_, keeps the copy as
 * stored, and only then prints.
 */
#include "vaccination/nursery/bolcsodesdlg.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include "core/adatok.h"
#include "core/controls/numberfield.h"
#include "core/controls/radiogroup.h"
#include "core/controls/wheelscroll.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "patients/betegsql.h"
#include "platform/report/output.h"
#include "platform/sql/rowguard.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_bolcsodesdlg.h"
#include "vaccination/nursery/nurserystore.h"

using nurserysheet::Jaw;

TBolcsodesDlg::TBolcsodesDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TBolcsodesDlg>()) {
  ui_->setupUi(this);
  // The text fields are many and alike: they are taken by the names the sheet's table gives.
  for (const nurserysheet::TextField& f : nurserysheet::TextFields()) {
    // A memo field (maxLength 0, which in the table is only Epikrizis) has no line edit;
    // memEpikrizis is read and written by name in ShowSheet and SheetShown.
    if (f.maxLength == 0) continue;
    // The table's control names must match object names in bolcsodesdlg.ui, or findChild returns
    // null.
    auto* edit = findChild<QLineEdit*>(QString::fromLatin1(f.control));
    numberfield::Take(edit, f.kind);
    // Keyed by column, so that ShowSheet and SheetShown can map sheet.texts to the edits and back.
    edits_.insert(QString::fromLatin1(f.column), edit);
  }
  for (const nurserysheet::Choice& c : nurserysheet::Choices()) {
    // The group's button ids are the indexes of the choice's words, so a checked id is the value
    // that is stored and checked.
    groups_.insert(QString::fromLatin1(c.column), radiogroup::Make(this, QString::fromLatin1(c.control), c.words.size()));
  }
  // Each cell needs an item, because ShowTeeth calls item(row, column)->setText on all 20 cells.
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < nurserysheet::kTeeth; ++column) {
      auto* cell = new QTableWidgetItem;
      cell->setTextAlignment(Qt::AlignCenter);
      ui_->smFogak->setItem(row, column, cell);
    }
  wheel_ = new TWheelScroll(this, ui_->ScrollBox1, bolcsodesdlg::kWheelStep);

  connect(ui_->smFogak, &QTableWidget::cellClicked, this,
          [this](int row, int column) { smFogakCellClick(row, column); });
  connect(ui_->btnPrint, &QPushButton::clicked, this, [this] {
    bool printed = false;
    // printed starts false, so the dialog stays open unless btnPrintClick returns true inside
    // Guarded.
    platform::ui::Guarded([&] { printed = btnPrintClick(); });
    if (printed) accept();
  });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->btnPrint, ui_->btnKilep});
}

TBolcsodesDlg::~TBolcsodesDlg() {
  // Clears the global only when it points at this instance, so it is not left pointing at a
  // destroyed dialog.
  if (BolcsodesDlg == this) BolcsodesDlg = nullptr;
}

void TBolcsodesDlg::FormShow() {
  const currentpatient::Patient& patient = currentpatient::Get();
  ui_->lblNev->setText(patient.CurrentPatientName);
  // The mother's name is read from the database by patient id, not taken from the current patient.
  ui_->lblAnyja->setText(betegsql::MotherMaidenName(adatok->Adat(), patient.CurrentPatientId));
  ui_->lblLakcim->setText(patient.CurrentPatientAddress);
  LoadSheet();
  // Each showing starts at the top of the scroll box.
  ui_->ScrollBox1->verticalScrollBar()->setValue(0);
  merkunit::ScaleFormToScreen(this);
}

void TBolcsodesDlg::LoadSheet() {
  const int betegId = currentpatient::Get().CurrentPatientId;
  // read_ keeps the row as read, and the next StoreSheet compares against it.
  nurserystore::Opened opened = nurserystore::OpenSheet(adatok->Adat(), betegId);
  read_ = std::move(opened.read);
  mode_ = opened.sheet ? bolcsodesdlg::Mode::Existing : bolcsodesdlg::Mode::New;
  // With no stored row, a first sheet dated today is prefilled from the anamnesis and the latest
  // examination.
  ShowSheet(opened.sheet ? *opened.sheet : nurserystore::NewSheet(adatok->Adat(), betegId, QDate::currentDate()));
}

void TBolcsodesDlg::ShowSheet(const nurserysheet::Sheet& sheet) {
  // A sheet stored without its date shows today rather than the picker's first day.
  ui_->DateTimePicker1->setDate(sheet.datum.isValid() ? sheet.datum : QDate::currentDate());
  // texts.value gives an empty string for a column the sheet lacks, so a prefilled new sheet
  // clears every edit it does not fill.
  for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) it.value()->setText(sheet.texts.value(it.key()));
  ui_->memEpikrizis->setPlainText(sheet.Text("Epikrizis"));
  // A missing choice passes -1, the unanswered value.
  for (auto it = groups_.cbegin(); it != groups_.cend(); ++it) radiogroup::Choose(it.value(), sheet.choices.value(it.key(), -1));
  // teeth_ is the working chart that cell clicks toggle; the sheet passed in is not changed.
  teeth_ = sheet.teeth;
  ShowTeeth();
}

void TBolcsodesDlg::ShowTeeth() {
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < nurserysheet::kTeeth; ++column)
      ui_->smFogak->item(row, column)->setText(nurserysheet::ToothMark(teeth_[row][column]));
}

nurserysheet::Sheet TBolcsodesDlg::SheetShown() const {
  nurserysheet::Sheet sheet;
  // The picker's date is stored, even when it showed today for a dateless stored sheet.
  sheet.datum = ui_->DateTimePicker1->date();
  for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) sheet.texts.insert(it.key(), it.value()->text());
  sheet.texts.insert(QStringLiteral("Epikrizis"), ui_->memEpikrizis->toPlainText());
  // checkedId is -1 when no button of the group is checked, which FirstUnanswered treats as
  // unanswered.
  for (auto it = groups_.cbegin(); it != groups_.cend(); ++it) sheet.choices.insert(it.key(), it.value()->checkedId());
  sheet.teeth = teeth_;
  return sheet;
}

void TBolcsodesDlg::smFogakCellClick(int row, int column) {
  // Ignores clicks outside the 2 × kTeeth cells.
  if (row < 0 || row > 1 || column < 0 || column >= nurserysheet::kTeeth) return;
  // Flips present and absent, then ShowTeeth redraws all cells as "I" or empty.
  teeth_[row][column] = !teeth_[row][column];
  ShowTeeth();
}

bool TBolcsodesDlg::btnPrintClick() {
  const nurserysheet::Sheet sheet = SheetShown();
  // Choices are checked in table order. For example, with Vedooltas answered and Anaemia not,
  // missing is 1 and the Anaemia message is shown.
  if (const auto missing = nurserysheet::FirstUnanswered(sheet)) {
    const nurserysheet::Choice& c = nurserysheet::Choices()[*missing];
    platform::ui::ShowWarning(QString::fromUtf8(c.unanswered), QStringLiteral("Figyelem!"));
    // The choice's group box is found by its control name and scrolled into view.
    ui_->ScrollBox1->ensureWidgetVisible(findChild<QGroupBox*>(QString::fromLatin1(c.control)));
    // Focus goes to the group's first button, id 0.
    groups_.value(QString::fromLatin1(c.column))->button(0)->setFocus();
    return false;
  }
  // The second callback reloads through LoadSheet, which renews read_ and every shown field.
  // Returning false then keeps the dialog open.
  const bool stored = platform::ui::GuardedStore(
      [&] {
        // read_ becomes the copy as now stored, so a second print from the same dialog is not seen
        // as a conflict with its own first write.
        read_ = nurserystore::StoreSheet(adatok->Adat(), currentpatient::Get().CurrentPatientId, sheet, read_);
      },
      [this] { LoadSheet(); });
  if (!stored) return false;
  // The row exists from now on.
  mode_ = bolcsodesdlg::Mode::Existing;
  // A print that did not happen keeps the form open for another try; the sheet is stored.
  return platform::report::Print(
      nurserysheet::PrepareBolcsode(sheet, {ui_->lblNev->text(), ui_->lblAnyja->text(), ui_->lblLakcim->text()}),
      printplace::PrintOptionsFor(printplace::Printout::List));
}

// The scrolling itself, by kWheelStep pixels per message, is done by TWheelScroll.
void TBolcsodesDlg::ApplicationEvents1Message(int angleDelta) { wheel_->Scroll(angleDelta); }

void ShowBolcsodesDlg() {
  // The dialog is created on the work window and tracked in BolcsodesDlg; the show callback runs
  // FormShow and returns true.
  modal::Run<TBolcsodesDlg>(BolcsodesDlg, [] { return new TBolcsodesDlg(platform::ui::WorkWindow()); },
                            {.show = [](TBolcsodesDlg& f) {
                              f.FormShow();
                              return true;
                            }});
}

/*
 * The five-year sheet dialog for one child. The constructor finds each control named in the field
 * tables and maps it by column. FormShow loads the stored sheet or a prefilled one, and the print
 * button first stores the sheet, then prints it. The copy kept in read_ comes from BetoltDB and is
 * replaced by each store's result, so a later store of the same dialog writes over its own last
 * store.
 */
#include "certificates/fiveyear/oteveslapdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include "certificates/fiveyear/fiveyearstore.h"
#include "core/adatok.h"
#include "core/bno/frmbno.h"
#include "core/controls/numberfield.h"
#include "core/controls/radiogroup.h"
#include "core/controls/wheelscroll.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "patients/visit/visitreaders.h"
#include "platform/report/output.h"
#include "platform/sql/rowguard.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_oteveslapdlg.h"

namespace {
// The BNO buttons and the field each fills.
const std::pair<const char*, const char*> kFiveYearBnoButtons[] = {
    {"btnEszmBno", "eszmbno"},     {"btnIdegBno", "idegbno"},         {"btnPsziBno", "pszibno"},
    {"btnLatasBno", "latasbno"},   {"btnKronikusBno", "kronikusbno"}, {"btnEgyebBno", "egyebbno"},
};
}  // namespace

TOteveslapDlg::TOteveslapDlg(int betegId, fiveyearstore::Examination shown, QWidget* parent)
    : QDialog(parent), betegId_(betegId), shown_(std::move(shown)), ui_(std::make_unique<Ui::TOteveslapDlg>()) {
  ui_->setupUi(this);
  for (const auto& f : fiveyearsheet::TextFields()) {
    // The memo has no length limit and is handled directly through memMegj in Show and Entered.
    if (f.maxLength == 0) continue;
    QLineEdit* e = findChild<QLineEdit*>(QString::fromLatin1(f.control));
    e->setMaxLength(f.maxLength);
    numberfield::Take(e, f.kind);
    edits_.insert(QString::fromLatin1(f.column), e);
  }
  for (const auto& t : fiveyearsheet::TickFields())
    ticks_.insert(QString::fromLatin1(t.column), findChild<QCheckBox*>(QString::fromLatin1(t.control)));
  for (const auto& c : fiveyearsheet::Choices())
    choices_.insert(QString::fromLatin1(c.column),
                    radiogroup::Make(this, QString::fromLatin1(c.control), int(c.items.size())));
  SzulMod = new QButtonGroup(this);
  SzulMod->setObjectName(QStringLiteral("SzulMod"));
  // Each button's id is its mode index, so checkedId gives the SzulMod value directly.
  for (int mode = 0; mode < int(fiveyearsheet::BirthModes().size()); ++mode)
    SzulMod->addButton(findChild<QRadioButton*>(QString::fromLatin1(fiveyearsheet::BirthModes()[mode].control)), mode);
  wheel_ = new TWheelScroll(this, ui_->ScrollBox1, oteveslapdlg::kWheelStep);
  for (const auto& [button, column] : kFiveYearBnoButtons) {
    QLineEdit* field = edits_.value(QString::fromLatin1(column));
    connect(findChild<QPushButton*>(QString::fromLatin1(button)), &QPushButton::clicked, this,
            [this, field] { BnoButtonClick(field); });
  }
  connect(ui_->btnPrint, &QPushButton::clicked, this, [this] {
    // The dialog closes only when the store succeeded; otherwise it stays open.
    if (btnPrintClick()) accept();
  });
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->btnPrint, ui_->btnKilep});
}

TOteveslapDlg::~TOteveslapDlg() {
  // The shared pointer is cleared only if it still refers to this dialog.
  if (OteveslapDlg == this) OteveslapDlg = nullptr;
}

void TOteveslapDlg::FormShow() {
  ui_->lblGyermek->setText(currentpatient::Get().CurrentPatientName);
  BetoltDB();
  merkunit::ScaleFormToScreen(this);
  // Loading can move the scroll position, so it is reset to the top afterwards.
  ui_->ScrollBox1->verticalScrollBar()->setValue(0);
}

void TOteveslapDlg::BetoltDB() {
  fiveyearstore::Opened opened = fiveyearstore::OpenSheet(adatok->Adat(), betegId_);
  // The copy is kept even when no row exists; the first store then adds the row.
  read_ = std::move(opened.read);
  if (opened.sheet) {
    Show(*opened.sheet);
    return;
  }
  // No stored sheet: the dialog opens on one prefilled from the shown examination and the anamn
  // row.
  Show(fiveyearstore::NewSheet(adatok->Adat(), betegId_, shown_));
}

void TOteveslapDlg::Show(const fiveyearsheet::Sheet& sheet) {
  // A column missing from the sheet gives its edit an empty text.
  for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) it.value()->setText(sheet.texts.value(it.key()));
  ui_->memMegj->setPlainText(sheet.Text("megj"));
  for (auto it = ticks_.cbegin(); it != ticks_.cend(); ++it) it.value()->setChecked(sheet.ticks.value(it.key()));
  for (auto it = choices_.cbegin(); it != choices_.cend(); ++it)
    radiogroup::Choose(it.value(), sheet.choices.value(it.key(), -1));
  // OpenSheet and NewSheet both give a szulMod of 0 to 5, so a button with that id exists.
  SzulMod->button(sheet.szulMod)->setChecked(true);
}

fiveyearsheet::Sheet TOteveslapDlg::Entered() const {
  fiveyearsheet::Sheet s;
  for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) s.texts.insert(it.key(), it.value()->text());
  s.texts.insert(QStringLiteral("megj"), ui_->memMegj->toPlainText());
  for (auto it = ticks_.cbegin(); it != ticks_.cend(); ++it) s.ticks.insert(it.key(), it.value()->isChecked());
  for (auto it = choices_.cbegin(); it != choices_.cend(); ++it) s.choices.insert(it.key(), it.value()->checkedId());
  // With no birth-mode button checked, checkedId is -1, which is stored as mode 0.
  s.szulMod = qMax(0, SzulMod->checkedId());
  return s;
}

void TOteveslapDlg::BnoButtonClick(QLineEdit* field) {
  // The field changes only when the BNO picker returns a code; otherwise it keeps its text.
  if (const auto bno = ShowfrmBNO(false)) field->setText(bno->code);
}

void TOteveslapDlg::ApplicationEvents1Message(int angleDelta) { wheel_->Scroll(angleDelta); }

// read_ is replaced only when StoreSheet returns; a thrown error leaves the earlier copy in place.
void TOteveslapDlg::RogzitesDB() { read_ = fiveyearstore::StoreSheet(adatok->Adat(), betegId_, Entered(), read_); }

void TOteveslapDlg::Nyomtatas() {
  const currentpatient::Patient& p = currentpatient::Get();
  const QSqlRecord row = visitreaders::PatientRow(adatok->Adat(), p.CurrentPatientId);
  const auto field = [&row](const char* column) { return row.value(QString::fromLatin1(column)).toString(); };
  const fiveyearsheet::Child child{field("Nev"),      p.BirthDateText(), field("SZULHELY"), field("ANYALANYN"),
                                   field("irszam"),   field("Cim"),      p.CurrentPatientTaj};
  // The sheet is printed as currently entered and dated today.
  platform::report::Print(fiveyearsheet::PrepareOtevesLap(Entered(), child, QDate::currentDate()),
                          printplace::PrintOptionsFor(printplace::Printout::List));
}

bool TOteveslapDlg::btnPrintClick() {
  // A sheet that could not be stored is not printed, and stays on the screen as typed.
  if (!platform::ui::GuardedStore([this] { RogzitesDB(); }, [this] { BetoltDB(); }))
    return false;
  // Once the store has succeeded, the method returns true whatever the outcome of printing.
  platform::ui::Guarded([this] { Nyomtatas(); });
  return true;
}

void ShowOteveslapDlg(int betegId, const fiveyearstore::Examination& shown) {
  modal::Run<TOteveslapDlg>(OteveslapDlg,
                            [&] { return new TOteveslapDlg(betegId, shown, platform::ui::WorkWindow()); },
                            {.show = [](TOteveslapDlg& f) {
                              f.FormShow();
                              return true;
                            }});
}

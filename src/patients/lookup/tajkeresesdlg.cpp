/*
 * Runs the TAJ look-up window. FormShow empties the field and the five labels each time the window
 * opens. Each search reads the register through tajlookup::Find, turns the find into texts with
 * TextsOf and fills the labels. At most one window exists at a time through the TajkeresesDlg
 * pointer, which ShowTajkeresesDlg hands to modal::Run and the destructor clears.
 */
#include "patients/lookup/tajkeresesdlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "patients/lookup/tajlookup.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_tajkeresesdlg.h"

TTajkeresesDlg::TTajkeresesDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TTajkeresesDlg>()) {
  ui_->setupUi(this);
  // Room for ten digits in the font the field shows, which the layout cannot know.
  ui_->TajEdit->setFixedWidth(ui_->TajEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
  merkunit::GiveAccelerators({ui_->KeresesBtn, ui_->BezarBtn});
  connect(ui_->KeresesBtn, &QPushButton::clicked, this, [this] { KeresesBtnClick(); });
  connect(ui_->BezarBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TTajkeresesDlg::~TTajkeresesDlg() {
  // The pointer is cleared only while it still names this window, so a newer window's pointer is
  // kept.
  if (TajkeresesDlg == this) TajkeresesDlg = nullptr;
}

void TTajkeresesDlg::FormShow() {
  ui_->TajEdit->clear();
  for (QLabel* l : {ui_->NevLabel, ui_->SzulLabel, ui_->CimLabel, ui_->BeLabel, ui_->KiLabel}) l->clear();
  merkunit::ScaleFormToScreen(this);
  ui_->TajEdit->setFocus();
}

void TTajkeresesDlg::KeresesBtnClick() {
  std::optional<tajlookup::Person> person;
  // When Guarded reports a failed read, the method stops here and the labels keep the previous
  // find.
  if (!platform::ui::Guarded([&] { person = tajlookup::Find(adatok->Adat(), ui_->TajEdit->text()); })) return;
  // For no find every text is empty, so the labels of an earlier find are wiped before the warning
  // appears.
  const tajlookup::Texts t = tajlookup::TextsOf(person);
  ui_->NevLabel->setText(t.nev);
  ui_->SzulLabel->setText(t.szuldatum);
  ui_->CimLabel->setText(t.cim);
  ui_->BeLabel->setText(t.bejelentkezett);
  ui_->KiLabel->setText(t.kijelentkezett);
  if (!person) platform::ui::ShowWarning(QString::fromUtf8(tajlookup::kNotFound), QString());
  // The typed number is selected so the next one can be typed over it.
  ui_->TajEdit->setFocus();
  ui_->TajEdit->selectAll();
}

void ShowTajkeresesDlg() {
  modal::Run<TTajkeresesDlg>(TajkeresesDlg, [] { return new TTajkeresesDlg(platform::ui::WorkWindow()); },
                             {.show = [](TTajkeresesDlg& f) {
                                f.FormShow();
                                return true;
                              }});
}

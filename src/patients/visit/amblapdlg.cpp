/*
 * A yes/no question with three radio buttons whose group ids are the amblap layout numbers. Igen
 * stores the checked id, -1 when none is checked, and accepts; Nem clears the answer and rejects.
 * ShowAmblapDlg runs the dialog through modal::Choose and hands back Answer.
 */
#include "patients/visit/amblapdlg.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/visit/amblap.h"
#include "platform/ui/workwindow.h"
#include "ui_amblapdlg.h"

TAmblapDlg::TAmblapDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAmblapDlg>()) {
  ui_->setupUi(this);
  group_ = new QButtonGroup(this);
  // The ids equal the Layout values, so the checked id can be passed straight to PrepareAmblap.
  group_->addButton(ui_->A4Radio, amblap::kA4);
  group_->addButton(ui_->BeutaloRadio, amblap::kReferralSize);
  group_->addButton(ui_->KetRadio, amblap::kTwoOnA4);
  connect(ui_->IgenBtn, &QPushButton::clicked, this, [this] { IgenBtnClick(); });
  connect(ui_->NemBtn, &QPushButton::clicked, this, [this] { NemBtnClick(); });
}

TAmblapDlg::~TAmblapDlg() {
  if (AmblapDlg == this) AmblapDlg = nullptr;
}

void TAmblapDlg::FormShow() { merkunit::ScaleFormToScreen(this); }

// QButtonGroup gives -1 when no button is checked.
int TAmblapDlg::ItemIndex() const { return group_->checkedId(); }

void TAmblapDlg::IgenBtnClick() {
  answer_ = ItemIndex();
  accept();
}

void TAmblapDlg::NemBtnClick() {
  // The answer is cleared so that "no" reads as empty even if Igen was pressed before.
  answer_.reset();
  reject();
}

std::optional<int> ShowAmblapDlg() {
  return modal::Choose<TAmblapDlg>(AmblapDlg, [] { return new TAmblapDlg(platform::ui::WorkWindow()); },
                                   &TAmblapDlg::Answer, {.show = modal::FormShow<TAmblapDlg>});
}

/*
 * Builds the ambulance order on TUtalvanyForm with the ambulance mode and escort lists. The
 * "Időre" box, not an urgency choice, enables the requested time. Collect adds the box's state,
 * the therapy and needs texts, and the provider code read at print time.
 */
#include "certificates/transport/mentesifilldlg.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include "certificates/transport/providercode.h"
#include "core/merkunit.h"
#include "core/routines/forms.h"
#include "ui_mentesifilldlg.h"

TMentesiFillDlg::TMentesiFillDlg(QWidget* parent)
    : TUtalvanyForm(transportorder::Kind::Ambulance, parent), ui_(std::make_unique<Ui::TMentesiFillDlg>()) {
  ui_->setupUi(this);
  TakeCommon(*ui_);
  WireCommon(transportorder::kAmbulanceModes.size(), transportorder::kAmbulanceEscorts.size());
  // Each toggle turns the requested-time fields on or off to match the box.
  connect(ui_->Idore, &QCheckBox::toggled, this, [this] { IdoreClick(); });
}

TMentesiFillDlg::~TMentesiFillDlg() {
  if (MentesiFillDlg == this) MentesiFillDlg = nullptr;
}

void TMentesiFillDlg::FormShow() {
  ShowCommon();
  // Unticked at opening, matching the disabled time fields that ShowCommon leaves.
  ui_->Idore->setChecked(false);
  merkunit::ScaleFormToScreen(this);
}

void TMentesiFillDlg::IdoreClick() { EnableRequestedTime(ui_->Idore->isChecked()); }

transportorder::Order TMentesiFillDlg::Collect() const {
  transportorder::Order o = TUtalvanyForm::Collect();
  o.onTimeTicked = ui_->Idore->isChecked();
  o.therapy = ui_->Thmemo->toPlainText();
  o.needs = ui_->IgenyMemo->toPlainText();
  // The ambulance order reads the provider code as it prints.
  o.providerCode = providercode::Read();
  return o;
}

void ShowMentesiFillDlg() { RunUtalvanyForm(MentesiFillDlg); }

/*
 * Builds the patient-transport order on TUtalvanyForm. It takes the shared widgets from its own
 * layout and has the base wire them, with the mode and escort groups sized by the transport lists.
 * It adds four groups of its own: second mode, payer, fee category and reason. Collect extends the
 * base order with these groups, the payer's name and address, and the provider code read when the
 * form opens.
 */
#include "certificates/transport/betegszalldlg.h"

#include <QButtonGroup>
#include <QLineEdit>

#include "certificates/transport/providercode.h"
#include "core/controls/radiogroup.h"
#include "core/merkunit.h"
#include "core/routines/forms.h"
#include "ui_betegszalldlg.h"


TBetegszallDlg::TBetegszallDlg(QWidget* parent)
    : TUtalvanyForm(transportorder::Kind::Transport, parent), ui_(std::make_unique<Ui::TBetegszallDlg>()) {
  ui_->setupUi(this);
  // TakeCommon must come first, because WireCommon works on the widget pointers it fills in.
  TakeCommon(*ui_);
  WireCommon(transportorder::kTransportModes.size(), transportorder::kTransportEscorts.size());
  Modja2 = radiogroup::Make(this, QStringLiteral("Modja2"), transportorder::kTransportModes2.size());
  Koltsegviselo = radiogroup::Make(this, QStringLiteral("Koltsegviselo"), transportorder::kPayers.size());
  Terites = radiogroup::Make(this, QStringLiteral("Terites"), transportorder::kFeeCategories.size());
  Indok = radiogroup::Make(this, QStringLiteral("Indok"), transportorder::kReasons.size());
  // Surgosseg exists only once WireCommon has run, so this connect has to follow it.
  connect(Surgosseg, &QButtonGroup::idClicked, this, [this] { SurgossegClick(); });
}

TBetegszallDlg::~TBetegszallDlg() {
  // The global pointer is cleared only when it still refers to this dialog.
  if (BetegszallDlg == this) BetegszallDlg = nullptr;
}

void TBetegszallDlg::FormShow() {
  ShowCommon();
  HovaEdit->clear();
  radiogroup::Choose(Koltsegviselo, 0);
  radiogroup::Choose(Terites, 0);
  // The reason starts at kDefaultReason; payer and fee category start at their first items.
  radiogroup::Choose(Indok, transportorder::kDefaultReason);
  providerCode_ = providercode::Read();
  merkunit::ScaleFormToScreen(this);
}

void TBetegszallDlg::SurgossegClick() { EnableRequestedTime(Surgosseg->checkedId() == transportorder::kOnTime); }

transportorder::Order TBetegszallDlg::Collect() const {
  transportorder::Order o = TUtalvanyForm::Collect();
  o.mode2 = Modja2->checkedId();
  o.payer = Koltsegviselo->checkedId();
  o.payerName = ui_->KneveEdit->text();
  o.payerPostcode = ui_->KirszamEdit->text();
  o.payerAddress = ui_->KcimeEdit->text();
  o.feeCategory = Terites->checkedId();
  o.reason = Indok->checkedId();
  // The code comes from FormShow, not from print time as in the ambulance order.
  o.providerCode = providerCode_;
  return o;
}

QWidget* TBetegszallDlg::FocusOf(transportorder::Field field) const {
  // Mode2 belongs only to this form, so its check failure focuses the first second-mode button;
  // other fields go to the base.
  if (field == transportorder::Field::Mode2) return Modja2->buttons().first();
  return TUtalvanyForm::FocusOf(field);
}

void ShowBetegszallDlg() { RunUtalvanyForm(BetegszallDlg); }

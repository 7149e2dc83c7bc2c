#include "certificates/transport/mentesifilldlg.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include "certificates/transport/providercode.h"
#include "core/merkunit.h"
#include "core/routines/forms.h"
#include "ui_mentesifilldlg.h"

TMentesiFillDlg::TMentesiFillDlg(QWidget* parent) : TUtalvanyForm(transportorder::Kind::Ambulance, parent) {
  Ui::TMentesiFillDlg ui;
  ui.setupUi(this);
  TakeCommon(ui);
  Idore = ui.Idore;
  Thmemo = ui.Thmemo;
  IgenyMemo = ui.IgenyMemo;
  WireCommon(transportorder::kAmbulanceModes.size(), transportorder::kAmbulanceEscorts.size());
  connect(Idore, &QCheckBox::toggled, this, [this] { IdoreClick(); });
}

TMentesiFillDlg::~TMentesiFillDlg() {
  if (MentesiFillDlg == this) MentesiFillDlg = nullptr;
}

void TMentesiFillDlg::FormShow() {
  ShowCommon();
  Idore->setChecked(false);
  merkunit::ScaleFormToScreen(this);
}

void TMentesiFillDlg::IdoreClick() { EnableRequestedTime(Idore->isChecked()); }

transportorder::Order TMentesiFillDlg::Collect() const {
  transportorder::Order o = TUtalvanyForm::Collect();
  o.onTimeTicked = Idore->isChecked();
  o.therapy = Thmemo->toPlainText();
  o.needs = IgenyMemo->toPlainText();
  // The ambulance order reads the provider code as it prints.
  o.providerCode = providercode::Read();
  return o;
}

void ShowMentesiFillDlg() { RunUtalvanyForm(MentesiFillDlg); }

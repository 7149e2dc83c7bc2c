/*
 * Shows the prescribing rules of one medical aid: FormShow reads the rules of the aid's ISO group
 * once into rules_, and Kitolt writes the name and the three support blocks from aid_ and rules_
 * without asking the database again.
 */
#include "medication/info/gyseinfodlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "medication/info/runwriter.h"
#include "platform/busy.h"
#include "ui_gyseinfodlg.h"

TGyseinfoDlg::TGyseinfoDlg(const QSqlRecord& aid, QWidget* parent)
    : QDialog(parent), aid_(aid), ui_(std::make_unique<Ui::TGyseinfoDlg>()) {
  ui_->setupUi(this);
  merkunit::GiveAccelerators({ui_->btnKilep});
  connect(ui_->btnKilep, &QPushButton::clicked, this, &QDialog::reject);
}

TGyseinfoDlg::~TGyseinfoDlg() = default;

bool TGyseinfoDlg::FormShow() {
  platform::BusyCursor busy;
  ui_->LeirMemo->clear();
  ui_->GynevLabel->setText(aid_.value(QStringLiteral("OEP_NEV")).toString());
  // All the rules are read here, before Kitolt, which only formats what rules_ holds.
  rules_ = druginfo::ReadMedicalAidRules(adatok->Torzs(), aid_.value(QStringLiteral("OEP_ISO")).toString());
  merkunit::ScaleFormToScreen(this);
  Kitolt();
  return true;
}

void TGyseinfoDlg::Kitolt() {
  druginfo::WriteRuns(ui_->LeirMemo, druginfo::MedicalAidRuns(aid_, rules_));
  ui_->LeirMemo->setFocus();
}

void ShowGyseinfoDlg(const QSqlRecord& aid) {
  // aid is captured by reference, which holds only while Run is running; the constructor keeps its
  // own copy in aid_.
  modal::Run<TGyseinfoDlg>(GyseinfoDlg, [&aid] { return new TGyseinfoDlg(aid); },
                           {.show = [](TGyseinfoDlg& f) { return f.FormShow(); }});
}

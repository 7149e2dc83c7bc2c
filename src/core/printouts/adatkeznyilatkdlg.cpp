/*
 * Prints the blank data-processing declaration sheet. The print button passes the copies spin box
 * value to PrintAdatkezelNyilatkozat and accepts; cancel rejects. The sheet is a fixed report
 * layout, prepared without variables and printed with the list printer's options.
 */
#include "core/printouts/adatkeznyilatkdlg.h"

#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "core/modal.h"
#include "core/printouts/adatokprintouts.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "ui_adatkeznyilatkdlg.h"

namespace adatkeznyilatkdlg {

platform::report::PreparedReport PrepareAdatkezelNyilatkozat() {
  return adatokprintouts::LoadLayout(QStringLiteral("frxAdatkezel_nyilatkozat"))->Prepare();
}

bool PrintAdatkezelNyilatkozat(int copies) {
  return platform::report::Print(PrepareAdatkezelNyilatkozat(),
                                 printplace::PrintOptionsFor(printplace::Printout::List, std::clamp(copies, 1, 99)));
}

}  // namespace adatkeznyilatkdlg

TAdatkezNyilatkDlg::TAdatkezNyilatkDlg(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TAdatkezNyilatkDlg>()) {
  ui_->setupUi(this);
  connect(ui_->PrintBt, &QPushButton::clicked, this, [this] { PrintBtClick(); });
  connect(ui_->MegsemBt, &QPushButton::clicked, this, &QDialog::reject);
}

TAdatkezNyilatkDlg::~TAdatkezNyilatkDlg() {
  if (AdatkezNyilatkDlg == this) AdatkezNyilatkDlg = nullptr;
}

void TAdatkezNyilatkDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TAdatkezNyilatkDlg::FormShow() { merkunit::ScaleFormToScreen(this); }

void TAdatkezNyilatkDlg::PrintBtClick() {
  // The print result is not checked; the dialog accepts whether or not anything was printed.
  adatkeznyilatkdlg::PrintAdatkezelNyilatkozat(ui_->PeldanyEdit->value());
  accept();
}

void ShowAdatkezNyilatkDlg() {
  modal::Run<TAdatkezNyilatkDlg>(AdatkezNyilatkDlg, [] { return new TAdatkezNyilatkDlg; });
}

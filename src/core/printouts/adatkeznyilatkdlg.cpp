#include "core/printouts/adatkeznyilatkdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/modal.h"
#include "core/printouts/adatokprintouts.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "platform/report/output.h"

namespace adatkeznyilatkdlg {

platform::report::PreparedReport PrepareAdatkezelNyilatkozat() {
  return adatokprintouts::LoadLayout(QStringLiteral("frxAdatkezel_nyilatkozat"))->Prepare();
}

bool PrintAdatkezelNyilatkozat(int printerIndex, int copies) {
  return platform::report::Print(
      PrepareAdatkezelNyilatkozat(),
      {printerIndex, platform::report::PrinterDialog::WhenCtrlHeld, std::clamp(copies, 1, 99)});
}

}  // namespace adatkeznyilatkdlg

TAdatkezNyilatkDlg::TAdatkezNyilatkDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Adatkezelési nyilatkozat nyomtatása"));
  auto* layout = new QVBoxLayout(this);
  auto* explanation = new QLabel(
      QStringLiteral("Adatkezelési nyilatkozatok előre nyomtatása (egy A4 lapra kettőt nyomtat)."),
      this);
  explanation->setWordWrap(true);
  layout->addWidget(explanation);

  auto* copiesRow = new QHBoxLayout;
  copiesRow->addWidget(new QLabel(QStringLiteral("Példányszám:"), this));
  PeldanyEdit = new QSpinBox(this);
  PeldanyEdit->setObjectName(QStringLiteral("PeldanyEdit"));
  PeldanyEdit->setRange(1, 99);
  PeldanyEdit->setValue(1);
  copiesRow->addWidget(PeldanyEdit);
  copiesRow->addStretch();
  layout->addLayout(copiesRow);

  auto* buttons = new QHBoxLayout;
  PrintBt = new QPushButton(QStringLiteral("Nyomtat"), this);
  PrintBt->setObjectName(QStringLiteral("PrintBt"));
  PrintBt->setDefault(true);
  MegsemBt = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBt->setObjectName(QStringLiteral("MegsemBt"));
  buttons->addStretch();
  buttons->addWidget(PrintBt);
  buttons->addWidget(MegsemBt);
  layout->addLayout(buttons);

  connect(PrintBt, &QPushButton::clicked, this, [this] { PrintBtClick(); });
  connect(MegsemBt, &QPushButton::clicked, this, &QDialog::reject);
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
  adatkeznyilatkdlg::PrintAdatkezelNyilatkozat(printplace::PrinterFor(printplace::Printout::List),
                                               PeldanyEdit->value());
  accept();
}

void ShowAdatkezNyilatkDlg() {
  modal::Run<TAdatkezNyilatkDlg>(AdatkezNyilatkDlg, [] { return new TAdatkezNyilatkDlg; });
}

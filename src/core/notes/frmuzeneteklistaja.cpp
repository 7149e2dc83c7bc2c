#include "core/notes/frmuzeneteklistaja.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "core/notes/rtftext.h"
#include "core/services.h"

TfrmUzenetekListaja::TfrmUzenetekListaja(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Frissítési információk"));
  resize(900, 600);
  auto* layout = new QVBoxLayout(this);
  Panel1 = new QLabel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setAlignment(Qt::AlignCenter);
  layout->addWidget(Panel1);

  auto* body = new QHBoxLayout;
  DBGrid1 = new QTableWidget(0, 1, this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Dátum")});
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setFixedWidth(140);
  body->addWidget(DBGrid1);
  DBRichEdit1 = new QTextEdit(this);
  DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
  DBRichEdit1->setReadOnly(true);
  body->addWidget(DBRichEdit1, 1);
  layout->addLayout(body, 1);

  KilepBtn = new QPushButton(QStringLiteral("Kilép"), this);
  KilepBtn->setObjectName(QStringLiteral("KilepBtn"));
  layout->addLayout(merkunit::ButtonRow({KilepBtn}));
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) { ShowRow(row); });
}

TfrmUzenetekListaja::~TfrmUzenetekListaja() {
  if (frmUzenetekListaja == this) frmUzenetekListaja = nullptr;
}

void TfrmUzenetekListaja::FormShow() {
  merkunit::ScaleFormToScreen(this);
  const QDate drugDate = services::ReadDrugDataVersionDate ? services::ReadDrugDataVersionDate() : QDate();
  Panel1->setText(notesreader::DrugDataPanelText(drugDate));
  notes_ = notesreader::ReadAllNotes(adatok->Adat());
  DBGrid1->setRowCount(static_cast<int>(notes_.size()));
  for (int row = 0; row < static_cast<int>(notes_.size()); ++row)
    DBGrid1->setItem(row, 0, new QTableWidgetItem(merkunit::DisplayDateHu(notes_[row].Datum)));
  if (!notes_.empty()) DBGrid1->setCurrentCell(static_cast<int>(notes_.size()) - 1, 0);
  DBGrid1->setFocus();
}

void TfrmUzenetekListaja::ShowRow(int row) {
  if (row < 0 || row >= static_cast<int>(notes_.size())) {
    DBRichEdit1->clear();
    return;
  }
  DBRichEdit1->setHtml(rtftext::NoteHtml(notes_[row].Szoveg));
}

void ShowfrmUzenetekListaja() {
  modal::Run<TfrmUzenetekListaja>(frmUzenetekListaja, [] { return new TfrmUzenetekListaja; },
                                  {.show = [](TfrmUzenetekListaja& f) {
                                     f.FormShow();
                                     return true;
                                   }});
}

#include "core/templates/frmsablonman.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "core/templates/frmsablonszerk.h"
#include "core/templates/sablonstore.h"
#include "platform/ui/guarded.h"

TfrmSablonMan::TfrmSablonMan(frmsablonman::Mode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
  setObjectName(QStringLiteral("frmSablonMan"));
  Label1 = new QLabel(QStringLiteral("Sablonszöveg:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  edSzoveg = new QLineEdit(this);
  edSzoveg->setObjectName(QStringLiteral("edSzoveg"));
  edSzoveg->setMaxLength(sablonstore::kMaxTextLength);
  edSzoveg->setMinimumWidth(edSzoveg->fontMetrics().averageCharWidth() * 70);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Mégsem"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Label1);
  main->addWidget(edSzoveg);
  main->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this,
          platform::ui::GuardedAccept(this, &TfrmSablonMan::btnOKClick, &TfrmSablonMan::Reload));
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({btnOK, btnCancel});
}

TfrmSablonMan::~TfrmSablonMan() {
  if (frmSablonMan == this) frmSablonMan = nullptr;
}

void TfrmSablonMan::FormShow() {
  const bool lab = frmSablonszerk && frmSablonszerk->ActiveKind() == sablonstore::kLab;
  if (mode_ == frmsablonman::Mode::New) {
    setWindowTitle(QStringLiteral("Új sablon hozzáadása"));
    edSzoveg->clear();
  } else {
    setWindowTitle(lab ? QStringLiteral("Sablonnév módosítása") : QStringLiteral("Sablon módosítása"));
    const sablonstore::Row* row = frmSablonszerk ? frmSablonszerk->CurrentRow() : nullptr;
    edSzoveg->setText(row ? (lab ? row->sablonnev : row->szoveg) : QString());
  }
  merkunit::ScaleFormToScreen(this);
}

bool TfrmSablonMan::btnOKClick() {
  if (!frmSablonszerk) return false;
  const QString kind = frmSablonszerk->ActiveKind();
  if (mode_ == frmsablonman::Mode::New) {
    const int id = sablonstore::Insert(adatok->Adat(), kind, edSzoveg->text());
    frmSablonszerk->Refresh(id);
    return true;
  }
  const sablonstore::Row* row = frmSablonszerk->CurrentRow();
  if (!row) return false;
  const int id = row->id;
  sablonstore::Update(adatok->Adat(), *row, kind, edSzoveg->text());
  frmSablonszerk->Refresh(id);
  return true;
}

void TfrmSablonMan::Reload() {
  if (frmSablonszerk) frmSablonszerk->Refresh();
  FormShow();
}

namespace {
void Show(frmsablonman::Mode mode) {
  modal::Run<TfrmSablonMan>(frmSablonMan, [mode] { return new TfrmSablonMan(mode, frmSablonszerk); },
                            {.show = [](TfrmSablonMan& f) {
                              f.FormShow();
                              return true;
                            }});
}
}  // namespace

void ShowfrmSablonManNew() { Show(frmsablonman::Mode::New); }
void ShowfrmSablonManEdit() { Show(frmsablonman::Mode::Edit); }

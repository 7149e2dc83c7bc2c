/*
 * Edits one line, edSzoveg, for the open template editor frmSablonszerk. In New mode it inserts a
 * row of the editor's active kind; in Edit mode it rewrites the editor's selected row. On the lab
 * page it edits the template's name (sablonnev), and on the other pages the text (szoveg). After a
 * write, the editor re-reads its list and selects the row written, and with no editor open, OK
 * writes nothing.
 */
#include "core/templates/frmsablonman.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "core/templates/frmsablonszerk.h"
#include "core/templates/sablonstore.h"
#include "platform/ui/guarded.h"
#include "ui_frmsablonman.h"

TfrmSablonMan::TfrmSablonMan(frmsablonman::Mode mode, QWidget* parent)
    : QDialog(parent), mode_(mode), ui_(std::make_unique<Ui::TfrmSablonMan>()) {
  ui_->setupUi(this);
  // The store's limit, and room for a long line in whatever font the desktop gives.
  ui_->edSzoveg->setMaxLength(sablonstore::kMaxTextLength);
  // About 70 average characters of the current font.
  ui_->edSzoveg->setMinimumWidth(ui_->edSzoveg->fontMetrics().averageCharWidth() * 70);
  connect(ui_->btnOK, &QPushButton::clicked, this,
          platform::ui::GuardedAccept(this, &TfrmSablonMan::btnOKClick, &TfrmSablonMan::Reload));
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->btnOK, ui_->btnCancel});
}

TfrmSablonMan::~TfrmSablonMan() {
  if (frmSablonMan == this) frmSablonMan = nullptr;
}

void TfrmSablonMan::FormShow() {
  // The lab case follows the editor's active page; with no editor open it is never the lab case.
  const bool lab = frmSablonszerk && frmSablonszerk->ActiveKind() == sablonstore::kLab;
  if (mode_ == frmsablonman::Mode::New) {
    setWindowTitle(QStringLiteral("Új sablon hozzáadása"));
    ui_->edSzoveg->clear();
  } else {
    setWindowTitle(lab ? QStringLiteral("Sablonnév módosítása") : QStringLiteral("Sablon módosítása"));
    const sablonstore::Row* row = frmSablonszerk ? frmSablonszerk->CurrentRow() : nullptr;
    // With no selected row, Edit mode starts from an empty line.
    ui_->edSzoveg->setText(row ? (lab ? row->sablonnev : row->szoveg) : QString());
  }
  merkunit::ScaleFormToScreen(this);
}

bool TfrmSablonMan::btnOKClick() {
  if (!frmSablonszerk) return false;
  const QString kind = frmSablonszerk->ActiveKind();
  if (mode_ == frmsablonman::Mode::New) {
    const int id = sablonstore::Insert(adatok->Adat(), kind, ui_->edSzoveg->text());
    // Selects the new row in the editor's refreshed list.
    frmSablonszerk->Refresh(id);
    return true;
  }
  const sablonstore::Row* row = frmSablonszerk->CurrentRow();
  if (!row) return false;
  // Copied first, because Refresh replaces the editor's rows_, which row points into.
  const int id = row->id;
  sablonstore::Update(adatok->Adat(), *row, kind, ui_->edSzoveg->text());
  frmSablonszerk->Refresh(id);
  return true;
}

void TfrmSablonMan::Reload() {
  if (frmSablonszerk) frmSablonszerk->Refresh();
  // FormShow then takes the text from the editor's reselected row.
  FormShow();
}

namespace {
void Show(frmsablonman::Mode mode) {
  // Parented to the editor, so it opens over it.
  modal::Run<TfrmSablonMan>(frmSablonMan, [mode] { return new TfrmSablonMan(mode, frmSablonszerk); },
                            {.show = [](TfrmSablonMan& f) {
                              f.FormShow();
                              return true;
                            }});
}
}  // namespace

void ShowfrmSablonManNew() { Show(frmsablonman::Mode::New); }
void ShowfrmSablonManEdit() { Show(frmsablonman::Mode::Edit); }

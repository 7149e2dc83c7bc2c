/*
 * A dialog lists the practice's templates of one kind, and a double click appends the chosen
 * template to a target. The target is either a widget field or, through the second constructor,
 * the open visit's text. That constructor delegates with a null field and then sets text_, and
 * SablonGridDblClick prefers text_ when it is set. The global frmSablonVal tracks the open
 * instance and is cleared on destruction. RunPicker hands the global to modal::Run with a show
 * callback that fills the grid through FormShow. Place positions the dialog after the base
 * showEvent, once its frame size is known.
 */
#include "patients/templates/frmsablonval.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/templates/templatefields.h"
#include "ui_frmsablonval.h"

TfrmSablonVal::TfrmSablonVal(const QString& kind, openvisit::Text text, QWidget* parent)
    : TfrmSablonVal(kind, nullptr, parent) {
  text_ = text;
}

TfrmSablonVal::TfrmSablonVal(const QString& kind, QWidget* field, QWidget* parent)
    : QDialog(parent), kind_(kind), field_(field), ui_(std::make_unique<Ui::TfrmSablonVal>()) {
  ui_->setupUi(this);
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->SablonGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { SablonGridDblClick(row); });
}

TfrmSablonVal::~TfrmSablonVal() {
  // Clears the global only when it still points to this instance.
  if (frmSablonVal == this) frmSablonVal = nullptr;
}

void TfrmSablonVal::FormShow() {
  // The rows are re-read from the database each time FormShow runs, and each text goes into column
  // 0.
  rows_ = sablonstore::List(adatok->Adat(), kind_);
  ui_->SablonGrid->setRowCount(int(rows_.size()));
  for (std::size_t i = 0; i < rows_.size(); ++i)
    ui_->SablonGrid->setItem(int(i), 0, new QTableWidgetItem(rows_[i].szoveg));
  merkunit::ScaleFormToScreen(this);
}

void TfrmSablonVal::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Place();
}

void TfrmSablonVal::Place() {
  // Beside the sheet: right edge 10 pixels from the screen's, top 30 pixels below the sheet's.
  const QWidget* sheet = field_ ? field_->window() : parentWidget();
  // Falls back from the sheet's screen to the primary screen, and from there to a fixed 1280x1024
  // area.
  const QScreen* screen = sheet && sheet->screen() ? sheet->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
  const int top = sheet ? sheet->frameGeometry().top() + 30 : y();
  // Example: a screen spanning x 0 to 1919 and a frame 400 wide give x = 1919 + 1 - 10 - 400 =
  // 1510, so the right edge sits at 1909.
  move(area.right() + 1 - 10 - frameGeometry().width(), top);
}

void TfrmSablonVal::SablonGridDblClick(int row) {
  // A row outside the list does nothing.
  if (row < 0 || row >= int(rows_.size())) return;
  const QString& szoveg = rows_[std::size_t(row)].szoveg;
  if (text_) {
    openvisit::SetText(*text_, templatefields::AppendTemplate(openvisit::TextOf(*text_), szoveg));
    return;
  }
  // field_ is a QPointer, so a field destroyed meanwhile reads as null here.
  if (!field_) return;
  QString text;
  // A widget of an unsupported type is left unchanged.
  if (!templatefields::ReadText(field_, text)) return;
  templatefields::WriteText(field_, templatefields::AppendTemplate(text, szoveg));
}

namespace {

void RunPicker(std::function<TfrmSablonVal*()> make) {
  modal::Run<TfrmSablonVal>(frmSablonVal, std::move(make), {.show = [](TfrmSablonVal& f) {
                                                           f.FormShow();
                                                           return true;
                                                         }});
}

}  // namespace

void ShowfrmSablonVal(const QString& kind, QWidget* field) {
  if (!field) return;
  RunPicker([kind, field] { return new TfrmSablonVal(kind, field, field->window()); });
}

void ShowfrmSablonVal(const QString& kind) {
  if (!openvisit::SheetOpen()) return;
  std::optional<openvisit::Text> text;
  // Only "p", "s" and "t" name a text of the open visit.
  if (kind == QLatin1String("p")) text = openvisit::Text::Complaint;
  else if (kind == QLatin1String("s")) text = openvisit::Text::Status;
  else if (kind == QLatin1String("t")) text = openvisit::Text::Therapy;
  if (!text) return;
  QWidget* sheet = QApplication::activeModalWidget();
  RunPicker([kind, text, sheet] { return new TfrmSablonVal(kind, *text, sheet); });
}

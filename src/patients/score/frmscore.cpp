/*
 * A dialog that takes smoking, systolic pressure and total cholesterol and, with the sex and age
 * fixed at construction, reads the risk percentage from the SCORE chart table. It then colours the
 * result and names its category through scorechart. Field checks run when the focus leaves the
 * pressure or cholesterol edit, through the event filter. They run again on the calculate button,
 * which can be pressed with a wrong value still in its field. frmScore names the open instance: it
 * is handed to modal::Run, and the destructor clears it.
 */
#include "patients/score/frmscore.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/controls/fieldexit.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/score/scorechart.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_frmscore.h"

namespace {
const char* const kWrongValue = "Nem megfelelő érték!";

void Refuse(const char* text, QWidget* focus) {
  platform::ui::ShowWarning(QString::fromUtf8(text), QStringLiteral("Hiba"));
  // The focus is restored on the next event-loop turn, after the focus change that triggered the
  // check has finished and would otherwise take it away again.
  if (focus) QTimer::singleShot(0, focus, [focus] { focus->setFocus(); });
}

}  // namespace

TfrmScore::TfrmScore(int sex, int age, QWidget* parent)
    : QDialog(parent), sex_(sex), age_(age), ui_(std::make_unique<Ui::TfrmScore>()) {
  ui_->setupUi(this);
  // The ids serve only checkedId's test for "none chosen"; whether the patient smokes is read from
  // IgenRadio itself.
  dohanyzik_ = new QButtonGroup(this);
  dohanyzik_->addButton(ui_->IgenRadio, 0);
  dohanyzik_->addButton(ui_->NemRadio, 1);

  connect(ui_->KiszamolBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { KiszamolBtnClick(); }); });
  // Focus loss on these two edits is caught in eventFilter to run their checks.
  ui_->VernyomasEdit->installEventFilter(this);
  ui_->KoleszterinEdit->installEventFilter(this);
}

TfrmScore::~TfrmScore() {
  // The shared pointer is cleared only if it still names this dialog.
  if (frmScore == this) frmScore = nullptr;
}

void TfrmScore::FormShow() {
  ui_->NemLabel->setText(sex_ == 1 ? QStringLiteral("férfi") : QStringLiteral("nő"));
  ui_->KorLabel->setText(QString::number(age_));
  ui_->KategoriaLabel->clear();
  // The result labels stay hidden until a calculation succeeds.
  for (QLabel* l : {ui_->KockazatLabel, ui_->SzazalekLabel, ui_->KategoriaCimLabel, ui_->KategoriaLabel}) l->hide();
  merkunit::ScaleFormToScreen(this);
}

bool TfrmScore::VernyomasEditExit() {
  if (scorechart::PressureValid(ui_->VernyomasEdit->text())) return true;
  Refuse(kWrongValue, ui_->VernyomasEdit);
  return false;
}

bool TfrmScore::KoleszterinEditExit() {
  if (scorechart::CholesterolValid(ui_->KoleszterinEdit->text())) return true;
  Refuse(kWrongValue, ui_->KoleszterinEdit);
  return false;
}

bool TfrmScore::eventFilter(QObject* watched, QEvent* event) {
  // Only a focus loss that leaves the field while the dialog is visible runs a check, so a hidden
  // dialog raises no message.
  if (event->type() == QEvent::FocusOut && isVisible() && controls::LeavesTheField(event)) {
    if (watched == ui_->VernyomasEdit) VernyomasEditExit();
    else if (watched == ui_->KoleszterinEdit) KoleszterinEditExit();
  }
  return QDialog::eventFilter(watched, event);
}

bool TfrmScore::KiszamolBtnClick() {
  if (dohanyzik_->checkedId() < 0) {
    Refuse("Válassza ki, hogy dohányzik-e!", nullptr);
    return false;
  }
  if (ui_->VernyomasEdit->text().isEmpty()) {
    Refuse("Adja meg a vérnyomást!", ui_->VernyomasEdit);
    return false;
  }
  if (ui_->KoleszterinEdit->text().isEmpty()) {
    Refuse("Adja meg az összkoleszterint!", ui_->KoleszterinEdit);
    return false;
  }
  // A wrong value may reach the button without leaving its field: no result from it.
  if (!VernyomasEditExit() || !KoleszterinEditExit()) return false;
  // The pressure is trimmed before toInt. For example, a non-smoking woman of 62 with " 145" gives
  // row 1 + 0 + 0 + 4 + 2 = 7.
  const int row =
      scorechart::RowNumber(sex_, ui_->IgenRadio->isChecked(), age_, ui_->VernyomasEdit->text().trimmed().toInt());
  const int column = scorechart::Column(scorechart::Cholesterol(ui_->KoleszterinEdit->text()));
  // The chart is read from the Torzs database; an empty result stops here before any label is
  // changed.
  const std::optional<int> risk = scorechart::ReadRisk(adatok->Torzs(), row, column);
  if (!risk) {
    // A chart without the row would otherwise read as the lowest risk.
    platform::ui::ShowError(QStringLiteral("A SCORE táblázatban nincs adat ehhez a sorhoz (%1)!").arg(row),
                            QStringLiteral("Hiba"));
    return false;
  }
  const scorechart::Look look = scorechart::Colour(*risk);
  ui_->SzazalekLabel->setText(scorechart::PercentText(*risk));
  ui_->SzazalekLabel->setStyleSheet(
      QStringLiteral("QLabel { background-color: %1; color: %2; }").arg(look.background.name(), look.text.name()));
  ui_->KategoriaLabel->setText(scorechart::Category(*risk));
  for (QLabel* l : {ui_->KockazatLabel, ui_->SzazalekLabel, ui_->KategoriaCimLabel, ui_->KategoriaLabel}) l->show();
  return true;
}

void ShowfrmScore(int sex, int age) {
  // The show step fills the sex, age and hidden result labels before the dialog appears.
  modal::Run<TfrmScore>(frmScore, [sex, age] { return new TfrmScore(sex, age, platform::ui::WorkWindow()); },
                        {.show = [](TfrmScore& f) {
                          f.FormShow();
                          return true;
                        }});
}

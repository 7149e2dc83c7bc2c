#include "patients/score/frmscore.h"

#include <QApplication>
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
#include "ui_frmscore.h"

namespace {
const char* const kWrongValue = "Nem megfelelő érték!";

void Refuse(const char* text, QWidget* focus) {
  platform::ui::ShowWarning(QString::fromUtf8(text), QStringLiteral("Hiba"));
  if (focus) QTimer::singleShot(0, focus, [focus] { focus->setFocus(); });
}

}  // namespace

TfrmScore::TfrmScore(int sex, int age, QWidget* parent) : QDialog(parent), sex_(sex), age_(age) {
  Ui::TfrmScore ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  dohanyzik_ = new QButtonGroup(this);
  dohanyzik_->addButton(IgenRadio, 0);
  dohanyzik_->addButton(NemRadio, 1);

  connect(KiszamolBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { KiszamolBtnClick(); }); });
  VernyomasEdit->installEventFilter(this);
  KoleszterinEdit->installEventFilter(this);
}

void TfrmScore::TakeWidgets(const Ui::TfrmScore& ui) {
  NemLabel = ui.NemLabel;
  KorLabel = ui.KorLabel;
  IgenRadio = ui.IgenRadio;
  NemRadio = ui.NemRadio;
  VernyomasEdit = ui.VernyomasEdit;
  KoleszterinEdit = ui.KoleszterinEdit;
  KiszamolBtn = ui.KiszamolBtn;
  KockazatLabel = ui.KockazatLabel;
  SzazalekLabel = ui.SzazalekLabel;
  KategoriaCimLabel = ui.KategoriaCimLabel;
  KategoriaLabel = ui.KategoriaLabel;
}

TfrmScore::~TfrmScore() {
  if (frmScore == this) frmScore = nullptr;
}

void TfrmScore::FormShow() {
  NemLabel->setText(sex_ == 1 ? QStringLiteral("férfi") : QStringLiteral("nő"));
  KorLabel->setText(QString::number(age_));
  KategoriaLabel->clear();
  for (QLabel* l : {KockazatLabel, SzazalekLabel, KategoriaCimLabel, KategoriaLabel}) l->hide();
  merkunit::ScaleFormToScreen(this);
}

bool TfrmScore::VernyomasEditExit() {
  if (scorechart::PressureValid(VernyomasEdit->text())) return true;
  Refuse(kWrongValue, VernyomasEdit);
  return false;
}

bool TfrmScore::KoleszterinEditExit() {
  if (scorechart::CholesterolValid(KoleszterinEdit->text())) return true;
  Refuse(kWrongValue, KoleszterinEdit);
  return false;
}

bool TfrmScore::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && isVisible() && controls::LeavesTheField(event)) {
    if (watched == VernyomasEdit) VernyomasEditExit();
    else if (watched == KoleszterinEdit) KoleszterinEditExit();
  }
  return QDialog::eventFilter(watched, event);
}

bool TfrmScore::KiszamolBtnClick() {
  if (dohanyzik_->checkedId() < 0) {
    Refuse("Válassza ki, hogy dohányzik-e!", nullptr);
    return false;
  }
  if (VernyomasEdit->text().isEmpty()) {
    Refuse("Adja meg a vérnyomást!", VernyomasEdit);
    return false;
  }
  if (KoleszterinEdit->text().isEmpty()) {
    Refuse("Adja meg az összkoleszterint!", KoleszterinEdit);
    return false;
  }
  // A wrong value may reach the button without leaving its field: no result from it.
  if (!VernyomasEditExit() || !KoleszterinEditExit()) return false;
  const int row = scorechart::RowNumber(sex_, IgenRadio->isChecked(), age_,
                                        VernyomasEdit->text().trimmed().toInt());
  const int column = scorechart::Column(scorechart::Cholesterol(KoleszterinEdit->text()));
  const std::optional<int> risk = scorechart::ReadRisk(adatok->Torzs(), row, column);
  if (!risk) {
    // A chart without the row would otherwise read as the lowest risk.
    platform::ui::ShowError(QStringLiteral("A SCORE táblázatban nincs adat ehhez a sorhoz (%1)!").arg(row),
                            QStringLiteral("Hiba"));
    return false;
  }
  const scorechart::Look look = scorechart::Colour(*risk);
  SzazalekLabel->setText(scorechart::PercentText(*risk));
  SzazalekLabel->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; }")
                                   .arg(look.background.name(), look.text.name()));
  KategoriaLabel->setText(scorechart::Category(*risk));
  for (QLabel* l : {KockazatLabel, SzazalekLabel, KategoriaCimLabel, KategoriaLabel}) l->show();
  return true;
}

void ShowfrmScore(int sex, int age) {
  modal::Run<TfrmScore>(frmScore, [sex, age] { return new TfrmScore(sex, age, QApplication::activeWindow()); },
                        {.show = [](TfrmScore& f) {
                          f.FormShow();
                          return true;
                        }});
}

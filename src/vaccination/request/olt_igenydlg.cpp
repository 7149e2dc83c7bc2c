/*
 * Takes a year and quarter and counts the children due in that quarter. The count reads the four
 * stored worksheet rows, the registered children and their recorded mandatory doses, and a gauge
 * shows the progress. The filled worksheet is written back, and on success the result dialog opens
 * with the period, the sheet and the child list before this dialog closes. sheet_ and result_ hold
 * the outcome of the last count.
 */
#include "vaccination/request/olt_igenydlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_olt_igenydlg.h"
#include "vaccination/request/olt_igeny2dlg.h"

TOlt_igenyDlg::TOlt_igenyDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TOlt_igenyDlg>()) {
  ui_->setupUi(this);
  connect(ui_->OsszesitBtn, &QPushButton::clicked, this, [this] {
    bool counted = false;
    // counted stays false when the count returns false or does not complete, and in that case this
    // dialog stays open.
    platform::ui::Guarded([&] { counted = OsszesitBtnClick(); });
    if (!counted) return;
    // Opens the result dialog before accepting, while Period() still reads from this dialog's spin
    // boxes.
    ShowOlt_igeny2Dlg(Period(), sheet_, result_.list);
    accept();
  });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->OsszesitBtn, ui_->MegsemBtn});
}

TOlt_igenyDlg::~TOlt_igenyDlg() {
  if (Olt_igenyDlg == this) Olt_igenyDlg = nullptr;
}

void TOlt_igenyDlg::FormShow() {
  // The quarter after today's: in November this gives the next year's first quarter.
  const vaccinerequest::Quarter q = vaccinerequest::DefaultQuarter(QDate::currentDate());
  ui_->EvEdit->setValue(q.year);
  ui_->NegyedevEdit->setValue(q.quarter);
  // The gauge and its label stay hidden until a count starts.
  ui_->Gauge1->hide();
  ui_->Glabel->hide();
  merkunit::ScaleFormToScreen(this);
}

vaccinerequest::Quarter TOlt_igenyDlg::Period() const { return {ui_->EvEdit->value(), ui_->NegyedevEdit->value()}; }

bool TOlt_igenyDlg::OsszesitBtnClick() {
  const std::optional<vaccinerequest::Worksheet> read = vaccinerequest::ReadWorksheet(adatok->Torzs());
  if (!read) {
    platform::ui::ShowError(QString::fromUtf8(vaccinerequest::kNoWorksheet), QStringLiteral("Hiba"));
    return false;
  }
  const std::vector<schedule::Child> children = schedule::ReadRegisteredPatients(adatok->Adat());
  const schedule::Doses doses = schedule::Doses::Read(adatok->Adat());
  // Compute reports once per child for each of the quarter's three months, so 40 children give a
  // range of 0 to 120.
  ui_->Gauge1->setRange(0, 3 * static_cast<int>(children.size()));
  ui_->Gauge1->setValue(0);
  ui_->Gauge1->show();
  ui_->Glabel->show();
  result_ =
      vaccinerequest::Compute(children, doses, Period(), [this] { ui_->Gauge1->setValue(ui_->Gauge1->value() + 1); });
  // Fill keeps the names and keys as read. The sheet is written only after a complete computation,
  // so a missing worksheet row leaves the table untouched.
  sheet_ = vaccinerequest::Fill(*read, result_);
  vaccinerequest::WriteWorksheet(adatok->Torzs(), sheet_);
  return true;
}

void ShowOlt_igenyDlg() {
  modal::Run<TOlt_igenyDlg>(Olt_igenyDlg, [] { return new TOlt_igenyDlg(platform::ui::WorkWindow()); },
                            {.show = [](TOlt_igenyDlg& f) {
                              f.FormShow();
                              return true;
                            }});
}

/*
 * Lets the user pick a month and a drive, then writes the full-TAJ report for that month into the
 * jelentes folder and copies it to the chosen drive. JelentesBtnClick fills Period, Codes and
 * FilePath in that order, and Ttajjelentes relies on all three. The copy is offered only after the
 * file has been written, so a failed write or a declined prompt puts nothing on the drive.
 */
#include "patients/lists/ttajjeldlg.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/records/drivecopy.h"
#include "patients/monthnames.h"
#include "platform/busy.h"
#include "platform/privatefile.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_ttajjeldlg.h"

TTtajjelDlg::TTtajjelDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TTtajjelDlg>()) {
  ui_->setupUi(this);
  ui_->HonapCombo->addItems(monthnames::Names());
  merkunit::GiveAccelerators({ui_->JelentesBtn, ui_->MegsemBtn});
  connect(ui_->JelentesBtn, &QPushButton::clicked, this, [this] { JelentesBtnClick(); });
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TTtajjelDlg::~TTtajjelDlg() {
  if (TtajjelDlg == this) TtajjelDlg = nullptr;
}

void TTtajjelDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TTtajjelDlg::FormShow() {
  const fulltajreport::Period previous = fulltajreport::PreviousMonth(QDate::currentDate());
  // Presets the month before the current one; the combo's index is the month number minus one.
  ui_->EvEdit->setValue(previous.year);
  ui_->HonapCombo->setCurrentIndex(previous.month - 1);
  merkunit::ScaleFormToScreen(this);
  // Local and removable drives only: a report goes to a medium the practice hands over.
  merkunit::FillDriveCombo(ui_->DriveComboBox1);
  merkunit::CollectCdDriveLetters(ui_->DriveComboBox1);
  merkunit::RemoveCdAndNetworkDrives(ui_->DriveComboBox1);
  ui_->HonapCombo->setFocus();
}

bool TTtajjelDlg::Ttajjelentes() {
  bool written = false;
  {
    // The busy cursor lives only inside this block, so it is gone before any error message
    // appears.
    platform::BusyCursor busy;
    records::RecordFile file;
    try {
      if (!platform::ui::Guarded([&] { file = fulltajreport::BuildReport(adatok->Adat(), Codes, Period); }))
        return false;
    } catch (const records::FieldWidthError& e) {
      platform::ui::ShowError(e.Message(), QStringLiteral("Hiba!"));
      return false;
    }
    written = file.Write(FilePath);
  }
  if (written) return true;
  platform::ui::ShowError(
      platform::files::NotWrittenText(QString::fromUtf8(fulltajreport::kWriteFailed) + QDir::toNativeSeparators(FilePath),
                                      FilePath),
      QStringLiteral("Hiba!"));
  return false;
}

void TTtajjelDlg::JelentesBtnClick() {
  // Combo index 0 is January, hence the + 1.
  Period = fulltajreport::MakePeriod(ui_->EvEdit->value(), ui_->HonapCombo->currentIndex() + 1);
  // If reading the practice codes fails, the method stops before any file is named or written.
  if (!platform::ui::Guarded([&] { Codes = fulltajreport::ReadPracticeCodes(adatok->Adat()); })) return;
  FilePath = fulltajreport::ReportPath(fulltajreport::FileName(Codes, Period));
  if (!Ttajjelentes()) return;
  // Declining leaves the written report in the jelentes folder without copying it.
  if (!platform::ui::AskYesNo(QString::fromUtf8(fulltajreport::kInsertMedium),
                              QString::fromUtf8(fulltajreport::kInsertCaption), platform::ui::Icon::Warning))
    return;
  const QString root = merkunit::DriveRoot(ui_->DriveComboBox1, ui_->DriveComboBox1->currentIndex());
  // On failure the message names the target path on the drive, not the local file.
  if (!records::CopyToDrive(FilePath, root)) {
    platform::ui::ShowError(QString::fromUtf8(fulltajreport::kCopyFailed) +
                                QDir::toNativeSeparators(records::DriveTarget(FilePath, root)),
                            QString::fromUtf8(fulltajreport::kDoneCaption));
    return;
  }
  platform::ui::ShowWarning(QString::fromUtf8(fulltajreport::kDone), QString::fromUtf8(fulltajreport::kDoneCaption));
}

void ShowTtajjelDlg() {
  modal::Run<TTtajjelDlg>(TtajjelDlg, [] { return new TTtajjelDlg(platform::ui::WorkWindow()); });
}

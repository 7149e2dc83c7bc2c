#include "patients/lists/ttajjeldlg.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/records/drivecopy.h"
#include "platform/busy.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace {
const QStringList& TtajMonthNames() {
  static const QStringList names = {
      QStringLiteral("Január"),  QStringLiteral("Február"), QStringLiteral("Március"),   QStringLiteral("Április"),
      QStringLiteral("Május"),   QStringLiteral("Június"),  QStringLiteral("Július"),    QStringLiteral("Augusztus"),
      QStringLiteral("Szeptember"), QStringLiteral("Október"), QStringLiteral("November"), QStringLiteral("December")};
  return names;
}
}  // namespace

TTtajjelDlg::TTtajjelDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TtajjelDlg"));
  setWindowTitle(QStringLiteral("Teljes TAJ jelentés"));
  EvEdit = new QSpinBox(this);
  EvEdit->setObjectName(QStringLiteral("EvEdit"));
  EvEdit->setRange(2000, 2099);
  HonapCombo = new QComboBox(this);
  HonapCombo->setObjectName(QStringLiteral("HonapCombo"));
  HonapCombo->addItems(TtajMonthNames());
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  JelentesBtn = new QPushButton(QStringLiteral("Jelentés"), this);
  JelentesBtn->setObjectName(QStringLiteral("JelentesBtn"));
  JelentesBtn->setDefault(true);
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));

  auto* period = new QHBoxLayout;
  period->addWidget(EvEdit);
  period->addWidget(new QLabel(QStringLiteral("év"), this));
  period->addWidget(HonapCombo);
  period->addWidget(new QLabel(QStringLiteral("végi állapot szerint"), this));
  period->addStretch(1);
  auto* drive = new QHBoxLayout;
  drive->addWidget(new QLabel(QStringLiteral("Jelentés helye:"), this));
  drive->addWidget(DriveComboBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(JelentesBtn);
  buttons->addWidget(MegsemBtn);
  auto* main = new QVBoxLayout(this);
  main->addLayout(period);
  main->addLayout(drive);
  main->addStretch(1);
  main->addLayout(buttons);

  merkunit::GiveAccelerators({JelentesBtn, MegsemBtn});
  connect(JelentesBtn, &QPushButton::clicked, this, [this] { JelentesBtnClick(); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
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
  EvEdit->setValue(previous.year);
  HonapCombo->setCurrentIndex(previous.month - 1);
  merkunit::ScaleFormToScreen(this);
  // Local and removable drives only: a report goes to a medium the practice hands over.
  merkunit::FillDriveCombo(DriveComboBox1);
  merkunit::CollectCdDriveLetters(DriveComboBox1);
  merkunit::RemoveCdAndNetworkDrives(DriveComboBox1);
  HonapCombo->setFocus();
}

bool TTtajjelDlg::Ttajjelentes() {
  bool written = false;
  {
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
  platform::ui::ShowError(QString::fromUtf8(fulltajreport::kWriteFailed) + QDir::toNativeSeparators(FilePath),
                          QStringLiteral("Hiba!"));
  return false;
}

void TTtajjelDlg::JelentesBtnClick() {
  Period = fulltajreport::MakePeriod(EvEdit->value(), HonapCombo->currentIndex() + 1);
  if (!platform::ui::Guarded([&] { Codes = fulltajreport::ReadPracticeCodes(adatok->Adat()); })) return;
  FilePath = fulltajreport::ReportPath(fulltajreport::FileName(Codes, Period));
  if (!Ttajjelentes()) return;
  if (!platform::ui::AskYesNo(QString::fromUtf8(fulltajreport::kInsertMedium),
                              QString::fromUtf8(fulltajreport::kInsertCaption), platform::ui::Icon::Warning))
    return;
  const QString root = merkunit::DriveRoot(DriveComboBox1, DriveComboBox1->currentIndex());
  if (!records::CopyToDrive(FilePath, root)) {
    platform::ui::ShowError(QString::fromUtf8(fulltajreport::kCopyFailed) +
                                QDir::toNativeSeparators(records::DriveTarget(FilePath, root)),
                            QString::fromUtf8(fulltajreport::kDoneCaption));
    return;
  }
  platform::ui::ShowWarning(QString::fromUtf8(fulltajreport::kDone), QString::fromUtf8(fulltajreport::kDoneCaption));
}

void ShowTtajjelDlg() {
  modal::Run<TTtajjelDlg>(TtajjelDlg, [] { return new TTtajjelDlg(QApplication::activeWindow()); });
}

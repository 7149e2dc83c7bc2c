/*
 * Dialog for the batch vaccination notices. Both buttons read the mandatory doses between the two
 * pickers again when clicked. Print sends a notice of each dose in the chosen number of copies and
 * closes the dialog only when every one was printed; the export writes the list as a CSV file
 * under the first day's name.
 */
#include "vaccination/notices/oltasprintdlg.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/adatok.h"
#include "core/exports/csvexport.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_oltasprintdlg.h"
#include "vaccination/notices/noticebatch.h"

TOltasprintDlg::TOltasprintDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TOltasprintDlg>()) {
  ui_->setupUi(this);
  connect(ui_->PrintBtn, &QPushButton::clicked, this, [this] {
    bool printed = false;
    platform::ui::Guarded([&] { printed = PrintBtnClick(); });
    // The dialog is accepted only when PrintBtnClick returns true; an empty period or an
    // interrupted batch keeps it open.
    if (printed) accept();
  });
  connect(ui_->XlsBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { XlsBtnClick(); }); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->PrintBtn, ui_->XlsBtn, ui_->KilepBtn});
}

TOltasprintDlg::~TOltasprintDlg() {
  if (OltasprintDlg == this) OltasprintDlg = nullptr;
}

void TOltasprintDlg::FormShow() {
  // Both ends default to today, so a plain print covers today's doses.
  ui_->DateTimePicker1->setDate(QDate::currentDate());
  ui_->DateTimePicker2->setDate(QDate::currentDate());
  ui_->Pldszam->setValue(1);
  merkunit::ScaleFormToScreen(this);
  ui_->Pldszam->setFocus();
}

bool TOltasprintDlg::PrintBtnClick() {
  const QVector<QSqlRecord> doses =
      noticebatch::ReadDoses(adatok->Adat(), ui_->DateTimePicker1->date(), ui_->DateTimePicker2->date());
  if (doses.isEmpty()) {
    platform::ui::ShowInfo(QString::fromUtf8(noticebatch::kNothingToPrint), QString::fromUtf8(noticebatch::kEmptyCaption));
    return false;
  }
  const int printed = noticebatch::PrintNotices(adatok->Torzs(), doses, ui_->Pldszam->value());
  // A notice no printer took was said by the printing; the dialog stays open for another try.
  if (printed < doses.size()) return false;
  platform::ui::ShowInfo(QString::number(printed) + QString::fromUtf8(noticebatch::kPrinted),
                         QString::fromUtf8(noticebatch::kPrintedCaption));
  return true;
}

bool TOltasprintDlg::XlsBtnClick() {
  const QVector<QSqlRecord> doses =
      noticebatch::ReadDoses(adatok->Adat(), ui_->DateTimePicker1->date(), ui_->DateTimePicker2->date());
  if (doses.isEmpty()) {
    platform::ui::ShowInfo(QString::fromUtf8(noticebatch::kNothingToList), QString::fromUtf8(noticebatch::kEmptyCaption));
    return false;
  }
  // The dose count, the path derived from the first day, and a writer that renders the list are
  // handed to csvexport::Export, which opens the result with the desktop.
  return csvexport::Export(
      doses.size(), noticebatch::CsvPath(ui_->DateTimePicker1->date()),
      [&doses](const QString& path) { return noticebatch::ExportList(doses, path); }, csvexport::Open::WithDesktop);
}

// Same pattern as the other dialogs: the shared pointer, a factory parenting to the work window,
// and a show step that presets the fields.
void ShowOltasprintDlg() {
  modal::Run<TOltasprintDlg>(OltasprintDlg, [] { return new TOltasprintDlg(platform::ui::WorkWindow()); },
                             {.show = [](TOltasprintDlg& f) {
                               f.FormShow();
                               return true;
                             }});
}

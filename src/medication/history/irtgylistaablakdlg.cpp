/*
 * Dialog that shows an irtgyszlista::Listing built elsewhere; it never queries the database
 * itself. FormShow copies the listing's counts and condition into the labels and turns each
 * listing row into a grid record through GridRecord. The print button prepares a report from the
 * same listing. The export button writes a CSV at a path from the current date and then tries to
 * open it. The global IrtgylistaablakDlg is cleared by the destructor, and ShowIrtgylistaablakDlg
 * calls FormShow through modal::Run's show step.
 */
#include "medication/history/irtgylistaablakdlg.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlField>

#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "medication/history/practicedruglist.h"
#include "platform/busy.h"
#include "platform/privatefile.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_irtgylistaablakdlg.h"

using platform::ui::GridColumn;

namespace irtgylistaablak_detail {

// Every field is typed as a string and the dates are already display text, so the grid shows them
// as formatted here.
QSqlRecord GridRecord(const irtgyszlista::Row& row) {
  QSqlRecord record;
  auto add = [&record](const char* name, const QVariant& value) {
    QSqlField field(QString::fromLatin1(name), QMetaType(QMetaType::QString));
    field.setValue(value);
    record.append(field);
  };
  add("RPDATUMA", merkunit::DisplayDateHu(row.rpdatuma));
  add("betegnev", row.betegnev);
  add("betegszul", merkunit::DisplayDateHu(row.betegszul));
  add("betegtaj", row.betegtaj);
  add("osszmenny", row.osszmenny);
  return record;
}

}  // namespace irtgylistaablak_detail

TIrtgylistaablakDlg::TIrtgylistaablakDlg(irtgyszlista::Listing listing, QWidget* parent)
    : QDialog(parent), listing_(std::move(listing)), ui_(std::make_unique<Ui::TIrtgylistaablakDlg>()) {
  ui_->setupUi(this);
  // The field names here must match the ones GridRecord creates, or the columns stay empty.
  ui_->SMDBGrid1->Model()->SetColumns({
      GridColumn{QStringLiteral("RPDATUMA"), QStringLiteral("Dátum"), 90},
      GridColumn{QStringLiteral("betegnev"), QStringLiteral("Beteg neve"), 280},
      GridColumn{QStringLiteral("betegszul"), QStringLiteral("Szül.dátum"), 90},
      GridColumn{QStringLiteral("betegtaj"), QStringLiteral("TAJ"), 100},
      GridColumn{QStringLiteral("osszmenny"), QStringLiteral("Menyiség"), 70},
  });
  ui_->SMDBGrid1->ApplyColumnWidths();
  merkunit::GiveAccelerators({ui_->PrintBt, ui_->XlsBtn, ui_->BitBtn1});
  // Each handler runs inside platform::ui::Guarded, so an exception from printing or export does
  // not escape the Qt slot.
  connect(ui_->PrintBt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtClick(); }); });
  connect(ui_->XlsBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { XlsBtnClick(); }); });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TIrtgylistaablakDlg::~TIrtgylistaablakDlg() {
  // The global is cleared only when it still refers to this dialog.
  if (IrtgylistaablakDlg == this) IrtgylistaablakDlg = nullptr;
}

void TIrtgylistaablakDlg::FormShow() {
  // The drug name is trimmed and cut to 40 characters before the fixed suffix is added.
  setWindowTitle(listing_.drugName.trimmed().left(40) + QStringLiteral(" rendelések "));
  ui_->FeltLabel->setText(QStringLiteral("Feltétel: ") + listing_.condition);
  ui_->BetegNo->setText(QString::number(listing_.patientCount));
  ui_->DobozNo->setText(QString::number(listing_.packageTotal));
  QVector<QSqlRecord> records;
  records.reserve(listing_.rows.size());
  for (const irtgyszlista::Row& r : listing_.rows) records.push_back(irtgylistaablak_detail::GridRecord(r));
  ui_->SMDBGrid1->Model()->SetRows(std::move(records));
  // For a per-patient listing the date column, column 0, is hidden.
  ui_->SMDBGrid1->setColumnHidden(0, listing_.perPatient);
  merkunit::ScaleFormToScreen(this, -1, -1);
  ui_->SMDBGrid1->SetCurrentRow(0);
  ui_->SMDBGrid1->setFocus();
}

void TIrtgylistaablakDlg::PrintBtClick() {
  platform::report::Print(irtgyszlista::Prepare(listing_, false),
                          printplace::PrintOptionsFor(printplace::Printout::List));
}

QString TIrtgylistaablakDlg::XlsBtnClick() {
  const QString path = irtgyszlista::CsvPath(QDate::currentDate());
  bool written = false;
  {
    // The busy cursor lives only for the write and is gone before any message box appears.
    platform::BusyCursor busy;
    written = irtgyszlista::ExportCsv(listing_, path);
  }
  const QString shown = QDir::toNativeSeparators(path);
  // A failed write shows an error and returns an empty path; the file is not opened.
  if (!written) {
    platform::ui::ShowError(platform::files::NotWrittenText(irtgyszlista::kExportFailed + shown, path),
                            QStringLiteral("Hiba!"));
    return {};
  }
  // If the file cannot be opened, only a warning is shown and the path is still returned, because
  // the file was written.
  if (!irtgyszlista::OpenWithAssociatedProgram(path))
    platform::ui::ShowWarning(irtgyszlista::kOpenFailed + shown, QStringLiteral("Figyelem"));
  return path;
}

void ShowIrtgylistaablakDlg(const irtgyszlista::Listing& listing) {
  // The listing is captured by reference, which holds only because modal::Run calls the factory
  // before this function returns.
  modal::Run<TIrtgylistaablakDlg>(IrtgylistaablakDlg,
                                  [&listing] { return new TIrtgylistaablakDlg(listing, platform::ui::WorkWindow()); },
                                  {.show = [](TIrtgylistaablakDlg& f) {
                                    f.FormShow();
                                    return true;
                                  }});
}

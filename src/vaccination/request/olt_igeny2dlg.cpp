/*
 * Shows a computed vaccine request in two grids: the worksheet rows, whose counts can be
 * corrected, and the read-only list of children behind the counts. The constructor copies the
 * period, worksheet and list and sets up the columns. FormShow then fills the period label and
 * both grids from those copies. The buttons print the worksheet as the grid now shows it, print
 * the child list, or export that list to CSV. Grid edits are read back only by SheetShown for
 * printing, and nothing here writes them to the database. ShowOlt_igeny2Dlg hands the global
 * Olt_igeny2Dlg to modal::Run, and the destructor clears that pointer.
 */
#include "vaccination/request/olt_igeny2dlg.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>

#include "core/exports/csvexport.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/settings/beallitprintdlg.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_olt_igeny2dlg.h"

namespace {

// Appends a typed field holding the value, so grid and report code can look each cell up by column
// name.
void AddRequestField(QSqlRecord& r, const QString& name, QMetaType::Type type, const QVariant& value) {
  QSqlField f(name, QMetaType(type));
  f.setValue(value);
  r.append(f);
}

// An empty optional becomes a null QVariant, so a count with no value shows as a blank cell rather
// than 0.
QVariant WorksheetValue(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }

// Reads a cell back as a count: " 12 " gives 12, while an empty, null or non-numeric cell gives no
// value, which stays blank on the printout.
std::optional<int> TypedCount(const QVariant& v) {
  bool ok = false;
  const int n = v.toString().trimmed().toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

// "HO2_I" -> "2 hó 1.", "EV6_III" -> "6 év 3."
QString CountTitle(const QString& column) {
  // The part after the underscore is the month of the quarter; anything other than "I" or "II" is
  // taken as the third month.
  const QString slot = column.section(u'_', 0, 0);
  const QString month = column.section(u'_', 1, 1);
  const int m = month == QLatin1String("I") ? 1 : month == QLatin1String("II") ? 2 : 3;
  const QString age = slot.startsWith(QLatin1String("EV")) ? slot.mid(2) + QStringLiteral(" év")
                                                           : slot.mid(2) + QStringLiteral(" hó");
  return age + u' ' + QString::number(m) + u'.';
}

}  // namespace

TOlt_igeny2Dlg::TOlt_igeny2Dlg(const vaccinerequest::Quarter& period, const vaccinerequest::Worksheet& sheet,
                               std::vector<vaccinerequest::ListEntry> list, QWidget* parent)
    : QDialog(parent),
      period_(period),
      sheet_(sheet),
      list_(std::move(list)),
      ui_(std::make_unique<Ui::TOlt_igeny2Dlg>()) {
  ui_->setupUi(this);
  // The name column, then one narrow column per CountColumns entry (7 slots times 3 months, so
  // 21), then the need column.
  QVector<platform::ui::GridColumn> columns = {{QStringLiteral("OLTOANYAG"), QStringLiteral("Oltóanyag"), 110}};
  for (const QString& c : vaccinerequest::CountColumns()) columns.push_back({c, CountTitle(c), 48, false, true});
  columns.push_back({QStringLiteral("SZUKSEGLET"), QStringLiteral("Szükséglet"), 70, false, true});
  ui_->SMDBGrid1->Model()->SetColumns(columns);
  ui_->SMDBGrid1->ApplyColumnWidths();
  // The child list is for reading only: whole rows are selected and cells cannot be edited.
  ui_->SMDBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->SMDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->SMDBGrid2->Model()->SetColumns({{QStringLiteral("honap"), QStringLiteral("Hónap"), 90},
                                       {QStringLiteral("oltaskor"), QStringLiteral("Kor"), 50},
                                       {QStringLiteral("oltoanyag"), QStringLiteral("Oltóanyag"), 150},
                                       {QStringLiteral("nev"), QStringLiteral("Név"), 220},
                                       {QStringLiteral("szuldatum"), QStringLiteral("Szül.dátum"), 90},
                                       {QStringLiteral("taj"), QStringLiteral("TAJ"), 90}});
  ui_->SMDBGrid2->ApplyColumnWidths();
  // The print settings action appears in the dialog's context menu, because the policy makes the
  // widget's actions its menu.
  Printbeall = new QAction(QStringLiteral("Nyomtatási beállítások"), this);
  Printbeall->setObjectName(QStringLiteral("Printbeall"));
  addAction(Printbeall);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(Printbeall, &QAction::triggered, this, [] { ShowBeallitPrintDlg(); });
  connect(ui_->PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
  connect(ui_->ListaPrint, &QPushButton::clicked, this, [this] { ListaPrintClick(); });
  connect(ui_->XlsBtn, &QPushButton::clicked, this, [this] { XlsBtnClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->PrintBtn, ui_->ListaPrint, ui_->XlsBtn, ui_->KilepBtn});
}

// Clears the global pointer only when it still refers to this instance, so it never clears a
// pointer to a newer dialog.
TOlt_igeny2Dlg::~TOlt_igeny2Dlg() {
  if (Olt_igeny2Dlg == this) Olt_igeny2Dlg = nullptr;
}

// Header() later reads Label1, so the period text must be set here before any print button is
// used.
void TOlt_igeny2Dlg::FormShow() {
  ui_->Label1->setText(vaccinerequest::PeriodText(period_));
  QVector<QSqlRecord> rows;
  for (const vaccinerequest::WorksheetRow& row : sheet_) {
    QSqlRecord r;
    AddRequestField(r, QStringLiteral("OLTOANYAG"), QMetaType::QString, row.oltoanyag);
    // The 21 cells follow CountColumns order, which matches the worksheet's counts array index by
    // index.
    for (int i = 0; i < 21; ++i)
      AddRequestField(r, vaccinerequest::CountColumns()[i], QMetaType::Int, WorksheetValue(row.counts[i]));
    AddRequestField(r, QStringLiteral("SZUKSEGLET"), QMetaType::Int, WorksheetValue(row.szukseglet));
    rows.push_back(r);
  }
  ui_->SMDBGrid1->Model()->SetRows(rows);
  QVector<QSqlRecord> children;
  for (const vaccinerequest::ListEntry& e : list_) {
    QSqlRecord r;
    AddRequestField(r, QStringLiteral("honap"), QMetaType::QString, e.honap);
    AddRequestField(r, QStringLiteral("oltaskor"), QMetaType::QString, e.oltaskor);
    AddRequestField(r, QStringLiteral("oltoanyag"), QMetaType::QString, e.oltoanyag);
    AddRequestField(r, QStringLiteral("nev"), QMetaType::QString, e.nev);
    // The birth date is stored as display text, so this grid column holds a formatted string
    // rather than a date.
    AddRequestField(r, QStringLiteral("szuldatum"), QMetaType::QString, merkunit::DisplayDateHu(e.szuldatum));
    AddRequestField(r, QStringLiteral("taj"), QMetaType::QString, e.taj);
    children.push_back(r);
  }
  ui_->SMDBGrid2->Model()->SetRows(children);
  merkunit::ScaleFormToScreen(this);
}

// Starts from the stored sheet so each row's key and vaccine name carry over, and only the counts
// and the need are replaced by the grid's cells.
vaccinerequest::Worksheet TOlt_igeny2Dlg::SheetShown() const {
  vaccinerequest::Worksheet sheet = sheet_;
  // Both bounds keep the loop inside the four-row array and inside the grid, even if the grid
  // holds fewer rows.
  for (int r = 0; r < vaccinerequest::kWorksheetRows && r < ui_->SMDBGrid1->Model()->RowCount(); ++r) {
    for (int i = 0; i < 21; ++i)
      sheet[r].counts[i] = TypedCount(ui_->SMDBGrid1->Model()->Value(r, vaccinerequest::CountColumns()[i]));
    sheet[r].szukseglet = TypedCount(ui_->SMDBGrid1->Model()->Value(r, QStringLiteral("SZUKSEGLET")));
  }
  return sheet;
}

// The period comes from the label set by FormShow, not from period_.
vaccinerequest::PrintHeader TOlt_igeny2Dlg::Header() const {
  return {merkunit::OperatorName, merkunit::OperatorAddress, ui_->Label1->text(), merkunit::CurrentDoctorName};
}

// Uses the grid's values, so a corrected count is printed but is not saved.
bool TOlt_igeny2Dlg::PrintBtnClick() {
  return platform::report::Print(vaccinerequest::PrepareOltigeny(SheetShown(), Header()),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

// Prints list_ as it was passed in, with the title and header bands kept (forExport false).
bool TOlt_igeny2Dlg::ListaPrintClick() {
  return platform::report::Print(vaccinerequest::PrepareIgenyLista(list_, Header(), false),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

// Passes the list's size along with the path and the writer, so csvexport can weigh the row count.
// The lambda writes list_ to the chosen path.
bool TOlt_igeny2Dlg::XlsBtnClick() {
  return csvexport::Export(
      static_cast<qsizetype>(list_.size()), vaccinerequest::CsvPath(),
      [this](const QString& path) { return vaccinerequest::ExportList(list_, path); }, csvexport::Open::WithDesktop);
}

void ShowOlt_igeny2Dlg(const vaccinerequest::Quarter& period, const vaccinerequest::Worksheet& sheet,
                       const std::vector<vaccinerequest::ListEntry>& list) {
  // The factory lambda captures the arguments by reference and runs inside this call. The
  // constructor copies them, so the dialog does not depend on the caller's objects.
  modal::Run<TOlt_igeny2Dlg>(Olt_igeny2Dlg,
                             [&] { return new TOlt_igeny2Dlg(period, sheet, list, platform::ui::WorkWindow()); },
                             {.show = [](TOlt_igeny2Dlg& f) {
                               f.FormShow();
                               return true;
                             }});
}

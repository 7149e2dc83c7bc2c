/*
 * Dialog listing the children due or overdue for a mandatory vaccination. FrissitBtnClick builds
 * the entries from the registered patients and the doses given, using the two day spins. It keeps
 * them in entries_ and shows them in the grid as records. PrintBtnClick prints those kept entries,
 * so the printout matches the last refresh even if the spins changed since. A context-menu action
 * opens the print settings.
 */
#include "vaccination/recall/oltandokdlg.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlField>
#include <QSqlRecord>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/settings/beallitprintdlg.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_oltandokdlg.h"

namespace {

// One record per entry, with field names matching the grid's column keys. Dates become display
// text, and each field's type comes from its value.
QSqlRecord RecallRecord(const recalllist::Entry& e) {
  QSqlRecord r;
  auto add = [&r](const char* name, const QVariant& value) {
    QSqlField f(QString::fromLatin1(name), value.metaType());
    f.setValue(value);
    r.append(f);
  };
  add("Oltas", e.oltas);
  add("esedekes", merkunit::DisplayDateHu(e.esedekes));
  add("Nev", e.nev);
  add("Szuldatum", merkunit::DisplayDateHu(e.szuldatum));
  add("cim", e.cim);
  return r;
}

}  // namespace

TOltandokDlg::TOltandokDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TOltandokDlg>()) {
  ui_->setupUi(this);
  ui_->ListaGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ui_->ListaGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui_->ListaGrid->setAlternatingRowColors(true);
  ui_->ListaGrid->setStyleSheet(QStringLiteral("alternate-background-color: #FFFBF0;"));  // cream
  // The keys must match the field names RecallRecord gives; each column also has a header and a
  // width.
  ui_->ListaGrid->Model()->SetColumns({{QStringLiteral("Oltas"), QStringLiteral("Oltás"), 60},
                                       {QStringLiteral("esedekes"), QStringLiteral("Esedékes"), 90},
                                       {QStringLiteral("Nev"), QStringLiteral("Név"), 220},
                                       {QStringLiteral("Szuldatum"), QStringLiteral("Szül.dátum"), 90},
                                       {QStringLiteral("cim"), QStringLiteral("Lakcím"), 280}});
  ui_->ListaGrid->ApplyColumnWidths();
  Printbeall = new QAction(QStringLiteral("Nyomtatási beállítások"), this);
  Printbeall->setObjectName(QStringLiteral("Printbeall"));
  addAction(Printbeall);
  // Right-clicking the dialog shows its actions, here only the print settings.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(Printbeall, &QAction::triggered, this, [] { ShowBeallitPrintDlg(); });
  connect(ui_->FrissitBtn, &QPushButton::clicked, this,
          [this] { platform::ui::Guarded([this] { FrissitBtnClick(); }); });
  connect(ui_->PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({ui_->FrissitBtn, ui_->PrintBtn, ui_->KilepBtn});
}

TOltandokDlg::~TOltandokDlg() {
  if (OltandokDlg == this) OltandokDlg = nullptr;
}

void TOltandokDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  FrissitBtnClick();
}

void TOltandokDlg::FrissitBtnClick() {
  // The grid is hidden while the list is rebuilt.
  ui_->ListaGrid->hide();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The grid and the cursor come back also when the database fails.
  struct Restore {
    platform::ui::DataGrid* grid;
    ~Restore() {
      QApplication::restoreOverrideCursor();
      grid->show();
      grid->setFocus();
    }
  } restore{ui_->ListaGrid};
  // DeltaElore gives the days ahead and DeltaVissza the days back around today.
  entries_ = recalllist::Build(schedule::ReadRegisteredPatients(adatok->Adat()), schedule::Doses::Read(adatok->Adat()),
                               QDate::currentDate(), ui_->DeltaElore->value(), ui_->DeltaVissza->value());
  QVector<QSqlRecord> rows;
  for (const recalllist::Entry& e : entries_) rows.push_back(RecallRecord(e));
  ui_->ListaGrid->Model()->SetRows(rows);
  // The first row is made current only when there is one; an empty list leaves no row selected.
  if (!rows.isEmpty()) ui_->ListaGrid->SetCurrentRow(0);
}

bool TOltandokDlg::PrintBtnClick() {
  // Uses the entries of the last refresh and the list printer's options, without a copy count.
  return platform::report::Print(recalllist::PrepareOltandok(entries_),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowOltandokDlg() {
  modal::Run<TOltandokDlg>(OltandokDlg, [] { return new TOltandokDlg(platform::ui::WorkWindow()); },
                           {.show = [](TOltandokDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}

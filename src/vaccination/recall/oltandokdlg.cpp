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
#include "ui_oltandokdlg.h"

namespace {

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

TOltandokDlg::TOltandokDlg(QWidget* parent) : QDialog(parent) {
  Ui::TOltandokDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  ListaGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListaGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListaGrid->setAlternatingRowColors(true);
  ListaGrid->setStyleSheet(QStringLiteral("alternate-background-color: #FFFBF0;"));  // cream
  ListaGrid->Model()->SetColumns({{QStringLiteral("Oltas"), QStringLiteral("Oltás"), 60},
                                  {QStringLiteral("esedekes"), QStringLiteral("Esedékes"), 90},
                                  {QStringLiteral("Nev"), QStringLiteral("Név"), 220},
                                  {QStringLiteral("Szuldatum"), QStringLiteral("Szül.dátum"), 90},
                                  {QStringLiteral("cim"), QStringLiteral("Lakcím"), 280}});
  ListaGrid->ApplyColumnWidths();
  Printbeall = new QAction(QStringLiteral("Nyomtatási beállítások"), this);
  Printbeall->setObjectName(QStringLiteral("Printbeall"));
  addAction(Printbeall);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(Printbeall, &QAction::triggered, this, [] { ShowBeallitPrintDlg(); });
  connect(FrissitBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { FrissitBtnClick(); }); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
  connect(KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  merkunit::GiveAccelerators({FrissitBtn, PrintBtn, KilepBtn});
}

void TOltandokDlg::TakeWidgets(const Ui::TOltandokDlg& ui) {
  DeltaElore = ui.DeltaElore;
  DeltaVissza = ui.DeltaVissza;
  FrissitBtn = ui.FrissitBtn;
  ListaGrid = ui.ListaGrid;
  PrintBtn = ui.PrintBtn;
  KilepBtn = ui.KilepBtn;
}

TOltandokDlg::~TOltandokDlg() {
  if (OltandokDlg == this) OltandokDlg = nullptr;
}

void TOltandokDlg::FormShow() {
  merkunit::ScaleFormToScreen(this);
  FrissitBtnClick();
}

void TOltandokDlg::FrissitBtnClick() {
  ListaGrid->hide();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The grid and the cursor come back also when the database fails.
  struct Restore {
    platform::ui::DataGrid* grid;
    ~Restore() {
      QApplication::restoreOverrideCursor();
      grid->show();
      grid->setFocus();
    }
  } restore{ListaGrid};
  entries_ = recalllist::Build(schedule::ReadRegisteredPatients(adatok->Adat()), schedule::Doses::Read(adatok->Adat()),
                               QDate::currentDate(), DeltaElore->value(), DeltaVissza->value());
  QVector<QSqlRecord> rows;
  for (const recalllist::Entry& e : entries_) rows.push_back(RecallRecord(e));
  ListaGrid->Model()->SetRows(rows);
  if (!rows.isEmpty()) ListaGrid->SetCurrentRow(0);
}

bool TOltandokDlg::PrintBtnClick() {
  return platform::report::Print(recalllist::PrepareOltandok(entries_),
                                 printplace::PrintOptionsFor(printplace::Printout::List));
}

void ShowOltandokDlg() {
  modal::Run<TOltandokDlg>(OltandokDlg, [] { return new TOltandokDlg(QApplication::activeWindow()); },
                           {.show = [](TOltandokDlg& f) {
                             f.FormShow();
                             return true;
                           }});
}

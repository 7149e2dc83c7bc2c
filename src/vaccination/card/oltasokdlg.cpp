/*
 * Lists the current patient's doses in two grids filled by vaccinereaders and acts on the chosen
 * row of either grid through the shared Edit, Delete and Notice helpers, which every button
 * handler calls with its panel. FormShow must run before the dialog is used: it fixes readOnly_
 * for the dialog's life and loads both grids, and ShowOltasokDlg calls it from the show step.
 * Editing goes through ShowOltasDlg, deleting through vaccinationstore and notices through
 * vaccinationnotice::IssueNotice, and the panel's grid is read again after each change. order_ is
 * the optional grid's sort, switched by its title clicks and reset on each FormShow.
 */
#include "vaccination/card/oltasokdlg.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/departure/departedchoice.h"
#include "patients/visit/visitmarkers.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"
#include "ui_oltasokdlg.h"
#include "vaccination/card/oltasdlg.h"
#include "vaccination/card/vaccinationnotice.h"
#include "vaccination/card/vaccinationstore.h"

using platform::ui::GridColumn;

TOltasokDlg::TOltasokDlg(merkunit::Thonnan honnan, QWidget* parent)
    : QDialog(parent), honnan_(honnan), ui_(std::make_unique<Ui::TOltasokDlg>()) {
  ui_->setupUi(this);
  ui_->KotelezoGrid->Model()->SetColumns({GridColumn{QStringLiteral("megnevezes"), QStringLiteral("Oltás"), 140},
                                          GridColumn{QStringLiteral("datum"), QStringLiteral("Dátum"), 80},
                                          GridColumn{QStringLiteral("oltoanyag"), QStringLiteral("Oltóanyag"), 150},
                                          GridColumn{QStringLiteral("gyariszam"), QStringLiteral("Gyárt.szám"), 90}});
  ui_->EgyebGrid->Model()->SetColumns({GridColumn{QStringLiteral("datum"), QStringLiteral("Dátum"), 80},
                                       GridColumn{QStringLiteral("oltoanyag"), QStringLiteral("Oltóanyag"), 150},
                                       GridColumn{QStringLiteral("gyariszam"), QStringLiteral("Gyárt.szám"), 90},
                                       GridColumn{QStringLiteral("ingyenes"), QStringLiteral("Ingyenes"), 60, true}});
  // Both grids pick whole single rows and cannot be edited in place, so CurrentRow is the one dose
  // that Edit, Delete and Notice act on.
  for (platform::ui::DataGrid* grid : {ui_->KotelezoGrid, ui_->EgyebGrid}) {
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->ApplyColumnWidths();
  }
  ui_->EgyebGrid->onTitleClick = [this](int column) { EgyebGridTitleClick(column); };

  // Binds a button to a member handler run inside platform::ui::Guarded; the handler is copied
  // into the slot because wire's own parameter is gone by the time the button is clicked.
  auto wire = [this](QPushButton* button, void (TOltasokDlg::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { platform::ui::Guarded([&] { (this->*handler)(); }); });
  };
  wire(ui_->UjkotelezoBtn, &TOltasokDlg::UjkotelezoBtnClick);
  wire(ui_->Kot_modositBtn, &TOltasokDlg::Kot_modositBtnClick);
  wire(ui_->Kot_torolBtn, &TOltasokDlg::Kot_torolBtnClick);
  wire(ui_->Print_kotBtn, &TOltasokDlg::Print_kotBtnClick);
  wire(ui_->MailbeKotBtn, &TOltasokDlg::MailbeKotBtnClick);
  wire(ui_->Egyeb_UjBtn, &TOltasokDlg::Egyeb_UjBtnClick);
  wire(ui_->Egyeb_ModositBtn, &TOltasokDlg::Egyeb_ModositBtnClick);
  wire(ui_->Egyeb_TorolBtn, &TOltasokDlg::Egyeb_TorolBtnClick);
  wire(ui_->Print_egyebBtn, &TOltasokDlg::Print_egyebBtnClick);
  wire(ui_->MailbeEgyebBtn, &TOltasokDlg::MailbeEgyebBtnClick);
  connect(ui_->KilepBtn, &QPushButton::clicked, this, &QDialog::reject);
  modal::WireHelp(this, oltasokdlg::kHelpContext);
}

// Clears the global only when it still points here, so a newer dialog held in OltasokDlg is not
// lost.
TOltasokDlg::~TOltasokDlg() {
  if (OltasokDlg == this) OltasokDlg = nullptr;
}

void TOltasokDlg::FormShow() {
  const currentpatient::Patient& p = currentpatient::Get();
  // Read once per show; if the departed-patients browser opens or closes later, the buttons keep
  // this state until the next FormShow.
  readOnly_ = merkunit::BrowsingDepartedPatients;
  Refresh(Panel::Mandatory);
  // Each show starts sorted by date, matching the blue first title set below.
  order_ = vaccinereaders::OptionalOrder::ByDate;
  Refresh(Panel::Optional);
  setWindowTitle(QStringLiteral("Oltási lap      ") + p.CurrentPatientName + QStringLiteral("     Szül.: ") +
                 p.BirthDateText());
  ui_->EgyebGrid->Model()->ResetTitleTexts(Qt::black);
  ui_->EgyebGrid->Model()->SetTitleText(0, Qt::blue);
  // A departed patient is judged at the departure day.
  const QDate at = readOnly_ && departedchoice::DepartureDate().isValid() ? departedchoice::DepartureDate()
                                                                        : QDate::currentDate();
  // Strictly above 19 years: at 19.0 years the mandatory panel still shows, while at 19.5 it is
  // hidden and the dialog shrinks to the optional panel.
  if (visitmarkers::AgeYears(p.CurrentPatientBirthDate, at) > oltasokdlg::kAdultYears) {
    ui_->KotelezoPanel->hide();
    adjustSize();
  }
  merkunit::ScaleFormToScreen(this);
}

platform::ui::DataGrid* TOltasokDlg::GridOf(Panel panel) const {
  return panel == Panel::Mandatory ? ui_->KotelezoGrid : ui_->EgyebGrid;
}

void TOltasokDlg::Refresh(Panel panel) {
  const int patient = currentpatient::Get().CurrentPatientId;
  platform::ui::DataGrid* grid = GridOf(panel);
  grid->Model()->SetRows(panel == Panel::Mandatory ? vaccinereaders::ReadMandatoryDoses(adatok->Adat(), patient)
                                                   : vaccinereaders::ReadOptionalDoses(adatok->Adat(), patient, order_));
  const int rows = grid->Model()->RowCount();
  // The last row in the reader's order becomes current; an empty grid has no current row, and the
  // modify and delete buttons are disabled to match.
  if (rows > 0) grid->SetCurrentRow(rows - 1);
  const bool editable = rows > 0 && !readOnly_;
  for (QPushButton* b : panel == Panel::Mandatory ? QList<QPushButton*>{ui_->Kot_modositBtn, ui_->Kot_torolBtn}
                                                  : QList<QPushButton*>{ui_->Egyeb_ModositBtn, ui_->Egyeb_TorolBtn})
    b->setEnabled(editable);
  (panel == Panel::Mandatory ? ui_->UjkotelezoBtn : ui_->Egyeb_UjBtn)->setEnabled(!readOnly_);
}

void TOltasokDlg::Edit(Panel panel, bool isNew) {
  platform::ui::DataGrid* grid = GridOf(panel);
  const int row = grid->CurrentRow();
  // In read-only mode nothing opens; modifying needs a chosen row, a new dose does not.
  if (readOnly_ || (!isNew && row < 0)) return;
  // 0 tells the entry dialog to make a new row; otherwise the row's id column picks the dose.
  const int id = isNew ? 0 : grid->Model()->Value(row, QStringLiteral("id")).toInt();
  const bool stored = ShowOltasDlg(panel == Panel::Mandatory, isNew, honnan_, id);
  // Reloaded even when nothing was stored, which moves the selection to the last row.
  Refresh(panel);
  // The edited row stays chosen.
  if (stored && !isNew) {
    // Found again by id because Refresh selected the last row; a new dose keeps that last-row
    // selection.
    const int again = grid->Model()->Find(QStringLiteral("id"), id);
    if (again >= 0) grid->SetCurrentRow(again);
  }
  grid->setFocus();
}

void TOltasokDlg::Delete(Panel panel) {
  platform::ui::DataGrid* grid = GridOf(panel);
  const int row = grid->CurrentRow();
  // Read-only mode or no chosen row skips the question; the id is read from the row before Refresh
  // replaces the rows.
  if (!readOnly_ && row >= 0 &&
      platform::ui::AskYesNo(QString::fromUtf8(oltasokdlg::kDeleteQuestion), QStringLiteral("Törlés"))) {
    vaccinationstore::DeleteDose(adatok->Adat(), grid->Model()->Value(row, QStringLiteral("id")).toInt());
    Refresh(panel);
  }
  grid->setFocus();
}

void TOltasokDlg::Notice(Panel panel, bool emailed) {
  platform::ui::DataGrid* grid = GridOf(panel);
  const int row = grid->CurrentRow();
  // Notices are allowed in read-only mode too; only a missing selection stops them.
  if (row < 0) {
    platform::ui::ShowInfo(QString::fromUtf8(oltasokdlg::kNoDoseChosen), QStringLiteral("Oltási értesítő"));
    return;
  }
  // The grid's record is passed as it is, so the readers' rows must carry the columns NoticeFor
  // reads: datum, oltoanyag, gyariszam, oltasbeadasModja, oltasbeadasHelye and oltoorvos.
  vaccinationnotice::IssueNotice(grid->Model()->Record(row), emailed, honnan_);
}

void TOltasokDlg::UjkotelezoBtnClick() { Edit(Panel::Mandatory, true); }
void TOltasokDlg::Kot_modositBtnClick() { Edit(Panel::Mandatory, false); }
void TOltasokDlg::Kot_torolBtnClick() { Delete(Panel::Mandatory); }
void TOltasokDlg::Print_kotBtnClick() { Notice(Panel::Mandatory, false); }
void TOltasokDlg::MailbeKotBtnClick() { Notice(Panel::Mandatory, true); }
void TOltasokDlg::Egyeb_UjBtnClick() { Edit(Panel::Optional, true); }
void TOltasokDlg::Egyeb_ModositBtnClick() { Edit(Panel::Optional, false); }
void TOltasokDlg::Egyeb_TorolBtnClick() { Delete(Panel::Optional); }
void TOltasokDlg::Print_egyebBtnClick() { Notice(Panel::Optional, false); }
void TOltasokDlg::MailbeEgyebBtnClick() { Notice(Panel::Optional, true); }

void TOltasokDlg::EgyebGridTitleClick(int column) {
  // Only the date (0) and product (1) titles sort, and 1 - column names the other one: clicking
  // column 1 sorts by product, turns title 1 blue and title 0 black.
  if (column != 0 && column != 1) return;
  order_ = column == 0 ? vaccinereaders::OptionalOrder::ByDate : vaccinereaders::OptionalOrder::ByProduct;
  Refresh(Panel::Optional);
  ui_->EgyebGrid->Model()->SetTitleText(column, Qt::blue);
  ui_->EgyebGrid->Model()->SetTitleText(1 - column, Qt::black);
}

void ShowOltasokDlg(merkunit::Thonnan honnan) {
  // Opens through modal::Run with the OltasokDlg global; the show step runs FormShow and returns
  // true.
  modal::Run<TOltasokDlg>(OltasokDlg, [honnan] { return new TOltasokDlg(honnan, platform::ui::WorkWindow()); },
                          {.show = [](TOltasokDlg& f) {
                            f.FormShow();
                            return true;
                          }});
}

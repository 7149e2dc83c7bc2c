/*
 * Shows the rows of a patient-list query in a four-column grid and reloads them from the database
 * whenever the sort changes. Open stores the query and criteria text and loads the rows sorted by
 * name. A click on the name or birth-date header sets sort_ and reloads, and the header of the
 * sorting column turns blue. Print and export work from rows_, the rows last loaded, with
 * feltetel_ supplying the criteria text for the printout and the CSV file's name.
 */
#include "patients/lists/blistaablak.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include "core/adatok.h"
#include "core/exports/csvexport.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "platform/report/output.h"
#include "platform/ui/guarded.h"
#include "platform/ui/workwindow.h"
#include "ui_blistaablak.h"

TBlistaablak::TBlistaablak(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TBlistaablak>()) {
  ui_->setupUi(this);
  // Four columns in the order of blistaablak::Column; the address column keeps its default width.
  Model = new QStandardItemModel(0, 4, this);
  Model->setObjectName(QStringLiteral("Model"));
  Model->setHorizontalHeaderLabels(
      {QStringLiteral("Beteg neve"), QStringLiteral("Szül.dátum"), QStringLiteral("TAJ"), QStringLiteral("Lakcím")});
  ui_->BetegGrid->setModel(Model);
  ui_->BetegGrid->setColumnWidth(blistaablak::colNev, 240);
  ui_->BetegGrid->setColumnWidth(blistaablak::colSzuldatum, 100);
  ui_->BetegGrid->setColumnWidth(blistaablak::colTaj, 110);

  merkunit::GiveAccelerators({ui_->NyomtatBtn, ui_->ExportBtn});
  connect(ui_->BetegGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
  connect(ui_->NyomtatBtn, &QPushButton::clicked, this, [this] { NyomtatBtnClick(); });
  connect(ui_->ExportBtn, &QPushButton::clicked, this, [this] { ExportBtnClick(); });
}

TBlistaablak::~TBlistaablak() {
  // Clears the global only while it still names this window.
  if (Blistaablak == this) Blistaablak = nullptr;
}

void TBlistaablak::Open(const patientlist::ListQuery& query, const QString& feltetel) {
  query_ = query;
  feltetel_ = feltetel;
  // Each open starts sorted by name, whatever the previous list was sorted by.
  sort_ = patientlist::SortKey::Name;
  Reload();
}

void TBlistaablak::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TBlistaablak::FormShow() {
  merkunit::ScaleFormToScreen(this);
  setWindowTitle(patientlist::WindowCaption(static_cast<int>(rows_.size())));
  ui_->BetegGrid->setFocus();
}

void TBlistaablak::Reload() {
  // A load that throws leaves rows_ as it was, so the grid is then rebuilt from the previous rows.
  platform::ui::Guarded([&] { rows_ = patientlist::Load(adatok->Adat(), query_, sort_); });
  Model->removeRows(0, Model->rowCount());
  for (const patientlist::Row& r : rows_) {
    QList<QStandardItem*> items{new QStandardItem(r.nev), new QStandardItem(merkunit::DisplayDateHu(r.szuldatum)),
                                new QStandardItem(r.taj), new QStandardItem(r.cim)};
    Model->appendRow(items);
  }
  const bool byName = sort_ == patientlist::SortKey::Name;
  // The sorting column's title gets kSortedTitle (blue) and the other sortable one kPlainTitle,
  // through the header's foreground role.
  Model->setHeaderData(blistaablak::colNev, Qt::Horizontal, byName ? blistaablak::kSortedTitle : blistaablak::kPlainTitle, Qt::ForegroundRole);
  Model->setHeaderData(blistaablak::colSzuldatum, Qt::Horizontal, byName ? blistaablak::kPlainTitle : blistaablak::kSortedTitle, Qt::ForegroundRole);
  setWindowTitle(patientlist::WindowCaption(static_cast<int>(rows_.size())));
  if (!rows_.empty()) ui_->BetegGrid->setCurrentIndex(Model->index(0, blistaablak::colNev));
}

void TBlistaablak::TitleClick(int column) {
  // Only the name and birth-date columns sort; clicks on the TAJ or address header are ignored.
  if (column != blistaablak::colNev && column != blistaablak::colSzuldatum) return;
  sort_ = column == blistaablak::colNev ? patientlist::SortKey::Name : patientlist::SortKey::BirthDate;
  Reload();
  ui_->BetegGrid->setCurrentIndex(Model->index(0, column));
}

void TBlistaablak::NyomtatBtnClick() {
  ui_->BetegGrid->setUpdatesEnabled(false);
  // Grid repaints are held off while the printout is made and switched back on afterwards.
  platform::report::Print(patientlist::Prepare(rows_, feltetel_, false),
                          printplace::PrintOptionsFor(printplace::Printout::List));
  ui_->BetegGrid->setUpdatesEnabled(true);
}

void TBlistaablak::ExportBtnClick() {
  // csvexport::Export gets the row count and the proposed path; the callback writes the file and
  // returns whether it was written.
  csvexport::Export(rows_.size(), patientlist::CsvPath(feltetel_), [this](const QString& path) {
    ui_->BetegGrid->setUpdatesEnabled(false);
    const bool written = patientlist::ExportCsv(rows_, feltetel_, path);
    ui_->BetegGrid->setUpdatesEnabled(true);
    return written;
  });
}

void ShowBlistaablak(const patientlist::ListQuery& query) {
  modal::Run<TBlistaablak>(Blistaablak, [&query] {
    auto* form = new TBlistaablak(platform::ui::WorkWindow());
    form->Open(query, query.feltetel);
    return form;
  });
}

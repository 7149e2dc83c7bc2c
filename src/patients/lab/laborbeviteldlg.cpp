#include "patients/lab/laborbeviteldlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "patients/findings/openfinding.h"
#include "platform/ui/datagrid.h"

using labentry::LabValue;

namespace laborbevitelgrids {
QTableWidget* ValueGrid(QWidget* parent, const char* name) {
  auto* g = new QTableWidget(0, 3, parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setHorizontalHeaderLabels({QStringLiteral("Vizsgálat"), QStringLiteral("Érték"), QStringLiteral("Egység")});
  g->verticalHeader()->hide();
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::AllEditTriggers);
  g->setColumnWidth(0, 220);
  g->setColumnWidth(1, 110);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

QTableWidgetItem* Fixed(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

void FillRows(QTableWidget* grid, const std::vector<LabValue>& rows) {
  grid->clearSpans();
  grid->setRowCount(int(rows.size()));
  QFont bold = grid->font();
  bold.setBold(true);
  for (int r = 0; r < int(rows.size()); ++r) {
    const LabValue& v = rows[std::size_t(r)];
    if (v.Flag == labentry::kBandFlag) {
      QTableWidgetItem* band = Fixed(labentry::BandTitle(v.Csoport));
      band->setFont(bold);
      band->setBackground(QColor(192, 192, 192));
      band->setTextAlignment(Qt::AlignCenter);
      grid->setItem(r, 0, band);
      grid->setItem(r, 1, Fixed({}));
      grid->setItem(r, 2, Fixed({}));
      grid->setSpan(r, 0, 1, 3);
      continue;
    }
    grid->setItem(r, 0, Fixed(v.Vizsgalat));
    auto* value = new QTableWidgetItem(v.Ertek);
    grid->setItem(r, 1, value);
    grid->setItem(r, 2, new QTableWidgetItem(v.Egyseg));  // a unit the laboratory gave otherwise
  }
}

// The values and units as typed in the grid (bands keep theirs).
void ReadValues(const QTableWidget* grid, std::vector<LabValue>& rows) {
  for (int r = 0; r < int(rows.size()) && r < grid->rowCount(); ++r) {
    if (rows[std::size_t(r)].Flag == labentry::kBandFlag) continue;
    if (const QTableWidgetItem* item = grid->item(r, 1)) rows[std::size_t(r)].Ertek = item->text();
    if (const QTableWidgetItem* item = grid->item(r, 2)) rows[std::size_t(r)].Egyseg = item->text();
  }
}
}  // namespace laborbevitelgrids

using namespace laborbevitelgrids;

TLaborbevitelDlg::TLaborbevitelDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LaborbevitelDlg"));
  setWindowTitle(QStringLiteral("Labor bevitel"));
  VerkepGrid = ValueGrid(this, "VerkepGrid");
  LaborbevitelGrid = ValueGrid(this, "LaborbevitelGrid");
  LaborbevitelGrid->installEventFilter(this);
  Keresomezo = new QLineEdit(this);
  Keresomezo->setObjectName(QStringLiteral("Keresomezo"));
  Keresomezo->setReadOnly(true);
  Keresomezo->setFocusPolicy(Qt::NoFocus);
  BemasolBtn = new QPushButton(QStringLiteral("Bemásolom"), this);
  BemasolBtn->setObjectName(QStringLiteral("BemasolBtn"));
  BemasolBtn->setDefault(false);
  BemasolBtn->setAutoDefault(false);
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  MegsemBtn->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Vérkép:"), this));
  left->addWidget(VerkepGrid, 1);
  auto* right = new QVBoxLayout;
  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(QStringLiteral("Keresés:"), this));
  search->addWidget(Keresomezo, 1);
  right->addLayout(search);
  right->addWidget(LaborbevitelGrid, 1);
  auto* grids = new QHBoxLayout;
  // Halves: each list's name, value and unit columns whole on a 1280 x 1024 screen.
  grids->addLayout(left, 1);
  grids->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BemasolBtn);
  buttons->addWidget(MegsemBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grids, 1);
  layout->addLayout(buttons);
  resize(900, 650);

  connect(BemasolBtn, &QPushButton::clicked, this, [this] { BemasolBtnClick(); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(LaborbevitelGrid, &QTableWidget::currentCellChanged, this, [this](int, int column) {
    if (column != column_) {
      column_ = column;
      LaborbevitelGridColEnter();
    }
  });
  merkunit::GiveAccelerators({BemasolBtn, MegsemBtn});
}

void TLaborbevitelDlg::FormShow() {
  vtLabor_ = labentry::ReadLabor(adatok->Torzs());
  vtVerkep_ = labentry::ReadVerkep(adatok->Torzs());
  FillGrids();
  merkunit::ScaleFormToScreen(this);
  Keresomezo->setFixedHeight(LaborbevitelGrid->horizontalHeader()->sizeHint().height());
  LaborbevitelGrid->setFocus();
}

void TLaborbevitelDlg::FillGrids() {
  FillRows(VerkepGrid, vtVerkep_);
  FillRows(LaborbevitelGrid, vtLabor_);
  if (!vtVerkep_.empty()) VerkepGrid->setCurrentCell(0, 1);
  if (!vtLabor_.empty()) LaborbevitelGrid->setCurrentCell(0, 0);
  column_ = 0;
}

void TLaborbevitelDlg::LaborbevitelGridColEnter() {
  search_.clear();
  Keresomezo->clear();
}

void TLaborbevitelDlg::LaborbevitelGridKeyPress(QChar key) {
  const labentry::SearchStep step = labentry::SearchKey(search_, key, vtLabor_);
  Keresomezo->setText(search_);
  if (step.row >= 0) {
    const QSignalBlocker block(LaborbevitelGrid);  // moving is not entering another column
    LaborbevitelGrid->setCurrentCell(step.row, 0);
  }
  if (step.beep) platform::ui::Beep();
}

bool TLaborbevitelDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LaborbevitelGrid && event->type() == QEvent::KeyPress && LaborbevitelGrid->currentColumn() == 0) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (key->key() == Qt::Key_Backspace) {
      LaborbevitelGridKeyPress(u'\b');
      return true;
    }
    // Typed letters search in the name column; the arrows and Tab move as usual.
    if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      LaborbevitelGridKeyPress(text[0]);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

QStringList TLaborbevitelDlg::Lines() const {
  std::vector<LabValue> labor = vtLabor_, verkep = vtVerkep_;
  ReadValues(VerkepGrid, verkep);
  ReadValues(LaborbevitelGrid, labor);
  return labentry::EntryLines(verkep, labor);
}

void TLaborbevitelDlg::BemasolBtnClick() {
  // A value still being typed counts.
  for (QTableWidget* g : {VerkepGrid, LaborbevitelGrid})
    if (QWidget* editor = g->focusWidget(); editor && editor != g) g->setFocus();
  const QStringList lines = Lines();
  openfinding::AppendLines(lines);
  accept();
}

void ShowLaborbevitelDlg() {
  if (!openfinding::IsOpen()) return;
  modal::Run<TLaborbevitelDlg>(LaborbevitelDlg, [] { return new TLaborbevitelDlg(openfinding::Window()); },
                               {.show = [](TLaborbevitelDlg& f) {
                                 f.FormShow();
                                 return true;
                               }});
}

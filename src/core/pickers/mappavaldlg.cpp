/*
 * A folder picker: a combo of the mounted volumes beside a folder tree over a QFileSystemModel
 * that shows only directories. Choosing a volume moves the tree's current item to its root.
 * "Kiválaszt" (ValasztBtn) stores the tree's current folder as a native path and accepts.
 * ShowMappaValDlg runs the shared MappaValDlg instance through modal::Choose and hands back
 * Chosen.
 */
#include "core/pickers/mappavaldlg.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include "core/modal.h"
#include "ui_mappavaldlg.h"

TMappaValDlg::TMappaValDlg(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TMappaValDlg>()) {
  ui_->setupUi(this);
  // Only valid, ready volumes are listed, and the list is filled once at construction rather than
  // on each show.
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady()) ui_->DriveComboBox1->addItem(v.rootPath());
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QString());
  ui_->DirectoryListBox1->setModel(model_);
  // The tree shows the folders' names only.
  for (int c = 1; c < model_->columnCount(); ++c) ui_->DirectoryListBox1->hideColumn(c);
  connect(ui_->DriveComboBox1, &QComboBox::currentIndexChanged, this, [this] { DriveComboBox1Change(); });
  connect(ui_->ValasztBtn, &QPushButton::clicked, this, [this] { ValasztBtnClick(); });
  connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // The lists start at the process's current folder.
  SelectFolder(QDir::currentPath());
}

TMappaValDlg::~TMappaValDlg() = default;

void TMappaValDlg::DriveComboBox1Change() {
  const QString root = ui_->DriveComboBox1->currentText();
  if (!root.isEmpty()) SelectFolder(root);
}

void TMappaValDlg::SelectFolder(const QString& path) {
  const QModelIndex index = model_->index(path);
  // A path the model cannot index leaves the tree's current item as it was.
  if (!index.isValid()) return;
  ui_->DirectoryListBox1->setCurrentIndex(index);
  ui_->DirectoryListBox1->scrollTo(index);
}

QString TMappaValDlg::SelectedFolder() const {
  const QModelIndex index = ui_->DirectoryListBox1->currentIndex();
  if (!index.isValid()) return {};
  QString path = QDir::toNativeSeparators(model_->filePath(index));
  // Separators become the platform's own before the trailing one is cut, and only past one
  // character: "/" stays "/", while "C:\" becomes "C:".
  if (path.size() > 1 && path.endsWith(QDir::separator())) path.chop(1);
  return path;
}

void TMappaValDlg::ValasztBtnClick() {
  chosen_ = SelectedFolder();
  accept();
}

std::optional<QString> ShowMappaValDlg() {
  return modal::Choose<TMappaValDlg>(MappaValDlg, [] { return new TMappaValDlg; }, &TMappaValDlg::Chosen);
}

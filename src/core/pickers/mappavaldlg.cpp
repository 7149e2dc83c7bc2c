#include "core/pickers/mappavaldlg.h"
#include "core/modal.h"

#include <QDir>
#include <QHBoxLayout>
#include <QStorageInfo>
#include <QVBoxLayout>

TMappaValDlg::TMappaValDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MappaValDlg"));
  setWindowTitle(QStringLiteral("Mappa kiválasztása"));
  auto* layout = new QVBoxLayout(this);
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady()) DriveComboBox1->addItem(v.rootPath());
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QString());
  DirectoryListBox1 = new QTreeView(this);
  DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
  DirectoryListBox1->setModel(model_);
  for (int c = 1; c < model_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
  DirectoryListBox1->setHeaderHidden(true);
  layout->addWidget(DriveComboBox1);
  layout->addWidget(DirectoryListBox1, 1);
  auto* buttons = new QHBoxLayout;
  ValasztBtn = new QPushButton(QStringLiteral("Kiválaszt"), this);
  ValasztBtn->setObjectName(QStringLiteral("ValasztBtn"));
  BitBtn2 = new QPushButton(QStringLiteral("Mégsem"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  buttons->addStretch();
  buttons->addWidget(ValasztBtn);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, [this] { DriveComboBox1Change(); });
  connect(ValasztBtn, &QPushButton::clicked, this, [this] { ValasztBtnClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  resize(360, 420);
  // The lists start at the process's current folder.
  SelectFolder(QDir::currentPath());
}

void TMappaValDlg::DriveComboBox1Change() {
  const QString root = DriveComboBox1->currentText();
  if (!root.isEmpty()) SelectFolder(root);
}

void TMappaValDlg::SelectFolder(const QString& path) {
  const QModelIndex index = model_->index(path);
  if (!index.isValid()) return;
  DirectoryListBox1->setCurrentIndex(index);
  DirectoryListBox1->scrollTo(index);
}

QString TMappaValDlg::SelectedFolder() const {
  const QModelIndex index = DirectoryListBox1->currentIndex();
  if (!index.isValid()) return {};
  QString path = QDir::toNativeSeparators(model_->filePath(index));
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

#pragma once
// The folder picker of the basic settings dialog: a drive (mounted volume) list coupled to a
// folder tree. "Kiválaszt" hands the chosen folder back to the caller.
#include <QComboBox>
#include <QDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTreeView>
#include <optional>

class TMappaValDlg : public QDialog {
 public:
  explicit TMappaValDlg(QWidget* parent = nullptr);

  void DriveComboBox1Change();
  void ValasztBtnClick();
  // The selected folder: a full path without a trailing separator unless it is a root.
  QString SelectedFolder() const;
  void SelectFolder(const QString& path);
  // The folder "Kiválaszt" chose; empty before it.
  const std::optional<QString>& Chosen() const { return chosen_; }

 private:
  QComboBox* DriveComboBox1;
  QTreeView* DirectoryListBox1;
  QPushButton* ValasztBtn;
  QPushButton* BitBtn2;

  QFileSystemModel* model_;
  std::optional<QString> chosen_;
};

inline TMappaValDlg* MappaValDlg = nullptr;

// The folder chosen with "Kiválaszt"; empty when the picker was cancelled.
std::optional<QString> ShowMappaValDlg();

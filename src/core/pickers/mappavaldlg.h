#pragma once
// The folder picker of the basic settings dialog: a drive (mounted volume) list coupled to a
// folder tree. "Kiválaszt" writes the chosen folder into the caller's folder field.
#include <QComboBox>
#include <QDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

class TMappaValDlg : public QDialog {
 public:
  explicit TMappaValDlg(QLineEdit* konyvtar, QWidget* parent = nullptr);

  void DriveComboBox1Change();
  void ValasztBtnClick();
  // The selected folder: a full path without a trailing separator unless it is a root.
  QString SelectedFolder() const;
  void SelectFolder(const QString& path);

 private:
  QComboBox* DriveComboBox1;
  QTreeView* DirectoryListBox1;
  QPushButton* ValasztBtn;
  QPushButton* BitBtn2;

  QLineEdit* konyvtar_;
  QFileSystemModel* model_;
};

inline TMappaValDlg* MappaValDlg = nullptr;

// konyvtar: the settings dialog's folder field, written on "Kiválaszt" only.
void ShowMappaValDlg(QLineEdit* konyvtar);

#pragma once
// The folder picker of the basic settings dialog: a drive (mounted volume) list coupled to a
// folder tree. "Kiválaszt" hands the chosen folder back to the caller.
#include <QDialog>
#include <memory>
#include <optional>

class QFileSystemModel;

namespace Ui {
class TMappaValDlg;
}

class TMappaValDlg : public QDialog {
 public:
  explicit TMappaValDlg(QWidget* parent = nullptr);
  ~TMappaValDlg() override;

  void DriveComboBox1Change();
  void ValasztBtnClick();
  // The selected folder: a full path without a trailing separator unless it is a root.
  QString SelectedFolder() const;
  void SelectFolder(const QString& path);
  // The folder "Kiválaszt" chose; empty before it.
  const std::optional<QString>& Chosen() const { return chosen_; }

 private:
  QFileSystemModel* model_;
  std::optional<QString> chosen_;
  // The layout's widgets (mappavaldlg.ui): DriveComboBox1 lists the mounted volumes,
  // DirectoryListBox1 shows model_'s folders.
  std::unique_ptr<Ui::TMappaValDlg> ui_;
};

inline TMappaValDlg* MappaValDlg = nullptr;

// The folder chosen with "Kiválaszt"; empty when the picker was cancelled.
std::optional<QString> ShowMappaValDlg();

#pragma once
// "Táblázatok": reference charts for children (growth percentiles by sex, blood pressure,
// growth velocity, BMI, burn extent, peak flow) shown as pictures.
#include <QDialog>
#include <memory>

class QButtonGroup;
namespace Ui {
class TTablazatDlg;
}

class TTablazatDlg : public QDialog {
 public:
  // sex: 1 boy, any other value girl; the sex items change it.
  explicit TTablazatDlg(int sex, QWidget* parent = nullptr);
  ~TTablazatDlg() override;

  void FormShow();
  void TablazatGroupClick();
  void NemGroupClick();
  void Kepvaltas();
  // Shows the named picture; a missing one is reported and the picture stays as it was.
  void Showkep(const QString& name);
  int Sex() const { return sex_; }
  // The name of the picture on show; empty before the first.
  const QString& ShownPicture() const { return shownPicture_; }

 private:
  QButtonGroup* TablazatGroup;  // ids are the items of chartpictures::ChartNames
  QButtonGroup* NemGroup;       // 0 "Fiú", 1 "Leány"

  int sex_;
  QString shownPicture_;

  // The layout (tablazatdlg.ui); the chart items are made from the list of charts.
  std::unique_ptr<Ui::TTablazatDlg> ui_;
};

inline TTablazatDlg* TablazatDlg = nullptr;

void ShowTablazatDlg(int sex);

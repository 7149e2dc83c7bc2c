#pragma once
// "Lőfegyver alkalmassági vizsgálatok": the current patient's firearms fitness examinations,
// opened from the visit sheet; a new one, the chosen one shown, printed or deleted.
#include <QDialog>
#include <memory>
#include <optional>

#include "certificates/firearms/firearmsstore.h"

namespace Ui {
class TfrmOsszesLofegyver;
}

class TfrmOsszesLofegyver : public QDialog {
 public:
  explicit TfrmOsszesLofegyver(QWidget* parent = nullptr);
  ~TfrmOsszesLofegyver() override;

  void FormShow();
  // The patient's rows again, the newest chosen.
  void Listaz();
  // "Új vizsgálat": the examination form, unless the place of birth is missing.
  void UjBtnClick();
  void btnNezetClick();
  // "Nyomtatás": the chosen examination's opinion; the list closes once it is printed.
  bool PrintBtnClick();
  void TorolBtnClick();

  std::optional<firearmsstore::Examination> CurrentExamination() const;

 private:
  QString birthPlace_;

  // The layout's widgets (frmosszeslofegyver.ui).
  std::unique_ptr<Ui::TfrmOsszesLofegyver> ui_;
};

inline TfrmOsszesLofegyver* frmOsszesLofegyver = nullptr;

void ShowfrmOsszesLofegyver();

#pragma once
// "Írt gyógyszerek": the prescriptions stored for the current patient, newest last. A row can be
// deleted or repeated on the prescription form (when a visit is open to write it into).
#include <QColor>
#include <QDialog>
#include <QSqlRecord>
#include <QVector>
#include <memory>

#include "medication/history/historyrules.h"

namespace Ui {
class TIrtgyszDlg;
}

namespace irtgyszdlg {
inline constexpr int kHelpContext = 260;
inline const QColor kSortedTitle{0, 255, 255};  // aqua
inline const QString kDeleteQuestion = QStringLiteral("Valóban töröljük a kijelölt vényírást?");
inline const QString kDeleteCaption = QStringLiteral("Vényírás törlése!");
}  // namespace irtgyszdlg

class TIrtgyszDlg : public QDialog {
 public:
  explicit TIrtgyszDlg(QWidget* parent = nullptr);
  ~TIrtgyszDlg() override;

  void FormShow();
  void RpprintBtnClick();
  void IrtgyGridDblClick();
  void IrtgyGridTitleClick(int column);
  void TorlesBtnClick();

  irtgysz::Order SortOrder() const { return order_; }

 private:
  // Reads the patient's rows again in the current order and goes to the last one.
  void Refresh();
  bool CanRepeat() const;
  irtgysz::Order order_ = irtgysz::Order::ByDate;

  // The layout's widgets (irtgyszdlg.ui).
  std::unique_ptr<Ui::TIrtgyszDlg> ui_;
};

inline TIrtgyszDlg* IrtgyszDlg = nullptr;

void ShowIrtgyszDlg();

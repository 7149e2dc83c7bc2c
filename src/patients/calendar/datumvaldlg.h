#pragma once
// "Dátum választás": picks one day.
#include <QDate>
#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class TDatumvalDlg;
}

class TDatumvalDlg : public QDialog {
 public:
  explicit TDatumvalDlg(QWidget* parent = nullptr);
  ~TDatumvalDlg() override;

  void FormShow();
  void OKBtnClick();
  // After exec(): the day confirmed with OK; empty when the form was closed.
  std::optional<QDate> Chosen() const { return chosen_; }

 private:
  std::optional<QDate> chosen_;

  // The layout (datumvaldlg.ui).
  std::unique_ptr<Ui::TDatumvalDlg> ui_;
};

inline TDatumvalDlg* DatumvalDlg = nullptr;

// The day confirmed with OK; empty when the form was closed.
std::optional<QDate> ShowDatumvalDlg();

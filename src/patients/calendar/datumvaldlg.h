#pragma once
// "Dátum választás": picks one day.
#include <QDate>
#include <QDialog>
#include <optional>

class QDateEdit;
class QPushButton;

class TDatumvalDlg : public QDialog {
 public:
  explicit TDatumvalDlg(QWidget* parent = nullptr);
  ~TDatumvalDlg() override;

  void FormShow();
  void OKBtnClick();
  // After exec(): the day confirmed with OK; empty when the form was closed.
  std::optional<QDate> Chosen() const { return chosen_; }

 private:
  QDateEdit* DatumEdit;
  QPushButton* OKBtn;

  std::optional<QDate> chosen_;
};

inline TDatumvalDlg* DatumvalDlg = nullptr;

// The day confirmed with OK; empty when the form was closed.
std::optional<QDate> ShowDatumvalDlg();

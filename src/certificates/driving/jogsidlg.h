#pragma once
// "Gépjárművezetői alkalmassági vizsgálat" / "Belvizi kishajó vezető alkalmassági vizsgálat":
// records or corrects the examination of the visit day in driving-licence or small-boat mode,
// works out the next examination and the fee, stores it and prints the opinion.
#include <QDate>
#include <QDialog>
#include <memory>

#include "certificates/driving/drivingrules.h"
#include "platform/sql/rowguard.h"

class QButtonGroup;
namespace Ui {
class TJogsiDlg;
}

class TJogsiDlg : public QDialog {
 public:
  explicit TJogsiDlg(drivingrules::ExamKind kind, QWidget* parent = nullptr);
  ~TJogsiDlg() override;

  // Fills the form for the current patient and the visit day, with the day's stored examination
  // of this kind when there is one.
  void FormShow();
  // "Rögzít": true when the examination was stored (the opinion then printed on request). An
  // examination another workstation stored or changed since the form read it is not stored: the
  // form keeps what was typed and offers the stored one (Reload).
  bool RogzitBtnClick();
  // The day's stored examination of this kind shown again, in place of what was typed.
  void Reload();
  // The next examination and the fee for the age and the group.
  void CsoportEditChange();

  bool Exists() const { return exists_; }

 private:
  drivingrules::ExamKind kind_;
  QDate visitDay_;
  bool exists_ = false;
  platform::sql::ReadCopy read_;  // the day's row as read, which a store writes over

  QButtonGroup* Eredmeny;  // ids are jogsi.ALKALMAS
  // The layout's widgets (jogsidlg.ui).
  std::unique_ptr<Ui::TJogsiDlg> ui_;
};

inline TJogsiDlg* JogsiDlg = nullptr;

// Opens the examination form of the kind; true when an examination was stored.
bool ShowJogsiDlg(drivingrules::ExamKind kind);

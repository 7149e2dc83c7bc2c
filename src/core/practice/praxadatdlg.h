#pragma once
// The practice data dialog: the practice record with its main doctor, substitutes, login
// passwords and practice-wide codes; from it the doctors' and nurses' lists are opened.
#include <QDialog>
#include <QMap>
#include <array>
#include <memory>

#include "core/practice/praxadatrecord.h"

class QLineEdit;
namespace Ui {
class TPraxadatDlg;
}

class TPraxadatDlg : public QDialog {
 public:
  explicit TPraxadatDlg(QWidget* parent = nullptr);
  ~TPraxadatDlg() override;

  // Reads the record; the service login unlocks the service fields.
  void FormShow();
  // The exit checks of the two checked edits; false after the message.
  bool HelyettDatumExit();
  bool NaplokotetExit();
  bool OrvosPecsetExit();
  // Opens the dialog's help topic.
  // Checks and writes; false keeps the dialog open with the typed values.
  bool OKBtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The substitutes' new login passwords (Helyettes1..3JelszoEdit): empty keeps the stored one.
  std::array<QLineEdit*, 3> HelyettesJelszoEdit{};

  // The edit of a practice-record column (praxadatrecord::EditedColumns()), named for it.
  QLineEdit* Edit(const QString& column) const { return edits_.value(column); }
  QMap<QString, QLineEdit*> edits_;
  praxadatrecord::TPraxadat record_;

  // The layout's widgets (praxadatdlg.ui).
  std::unique_ptr<Ui::TPraxadatDlg> ui_;
};

namespace praxadatdlg {
inline constexpr int kHelpContext = 390;
}

inline TPraxadatDlg* PraxadatDlg = nullptr;

// Opens the dialog modally (main menu "Praxisadatok").
void ShowPraxadatDlg();

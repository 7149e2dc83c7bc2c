#pragma once
// "Korábbi igazolások": the patient's earlier certificates, one of which can fill the certificate
// being written; or, for a visit's day, every document issued that day, to read only.
#include <QDate>
#include <QDialog>
#include <memory>
#include <vector>

#include "certificates/templates/issueddocuments.h"

namespace Ui {
class TKorabbiIgazolasDlg;
}

class TKorabbiIgazolasDlg : public QDialog {
 public:
  // A null date: the patient's certificates, to fill from; a day: that day's documents.
  explicit TKorabbiIgazolasDlg(const QDate& certificateListDate, QWidget* parent = nullptr);
  ~TKorabbiIgazolasDlg() override;

  void FormShow();
  // The current certificate's text becomes the choice; false when there is none.
  bool KitoltBtnClick();
  // The text of the certificate chosen to fill from; empty until one was.
  const std::optional<QString>& Chosen() const { return chosen_; }

 private:
  void ShowCurrent();

  QDate certificateListDate_;
  std::vector<issueddocuments::Issued> rows_;
  std::optional<QString> chosen_;

  // The layout's widgets (korabbiigazolasdlg.ui).
  std::unique_ptr<Ui::TKorabbiIgazolasDlg> ui_;
};

inline TKorabbiIgazolasDlg* KorabbiIgazolasDlg = nullptr;

// The text of the certificate chosen to fill from; empty when none was (or the window could not
// be shown).
std::optional<QString> ShowKorabbiIgazolasDlg(const QDate& datum);

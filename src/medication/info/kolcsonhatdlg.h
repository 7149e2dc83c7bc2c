#pragma once
// "Kölcsönhatás vizsgálat": the drug database's interaction report of the given products.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

namespace Ui {
class TKolcsonhatDlg;
}

namespace kolcsonhatdlg {
// What the caller says instead of opening the window when fewer than two drugs are given.
inline const QString kTooFewDrugs = QStringLiteral("Kölcsönhatás csak egynél több gyógyszer között vizsgálható.");
// The codes of the list the report can check: drugs (codes beginning with "21").
QStringList DrugCodes(const QStringList& codes);
}  // namespace kolcsonhatdlg

class TKolcsonhatDlg : public QDialog {
 public:
  // The product codes to check.
  explicit TKolcsonhatDlg(const QStringList& tttCodes, QWidget* parent = nullptr);
  ~TKolcsonhatDlg() override;  // where Ui::TKolcsonhatDlg is complete

  bool FormShow();

 private:
  const QStringList tttCodes_;
  // The layout's widgets (kolcsonhatdlg.ui).
  std::unique_ptr<Ui::TKolcsonhatDlg> ui_;
};

inline TKolcsonhatDlg* KolcsonhatDlg = nullptr;

// Shows the interaction report of the codes. Permanent medications' "Kölcsönhatások" button
// passes DrugCodes of the patient's items here, and with fewer than two shows
// kTooFewDrugs (caption a single blank, information icon) instead of opening the window.
void ShowKolcsonhatDlg(const QStringList& tttCodes);

#pragma once
// "OSAP 1021": the statistics office's yearly questionnaire of the practice. It opens filled
// with what the practice record and the database give for the previous year, keeps its totals
// as the counts are typed, and writes the questionnaire file; it stores nothing.
#include <QDate>
#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "reports/osap/osapcounts.h"
#include "reports/osap/osapfile.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTimer;
namespace Ui {
class TFormOSAP1021;
}

namespace formosap1021 {
inline const char* const kCaption = "OSAP 1021 - JELENTÉS A HÁZIORVOSOK ÉS HÁZI GYERMEKORVOSOK TEVÉKENYSÉGÉRŐL";
inline const char* const kCollecting = "Adatok kigyűjtése folyamatban...";
inline const char* const kUnknownPostcode = "ismeretlen irányítószám";
inline const char* const kDoneCaption = "Adatgyűjtés kész!";
inline const char* const kDoneText =
    "Az űrlapokat kitöltöttük az adatbázisból kinyerhető adatokkal.\rEllenőrizze, töltse ki a hiányzó adatokat, "
    "majd kattintson az XML exportálása gombra.";
inline const char* const kSaveCaption = "OSAP 1021 Jelentés XML Exportálása...";
inline const char* const kWrittenCaption = "XML fájl kész!";
inline const char* const kWrittenText = "Lépjen fel a KSH weboldalára és tölte fel ezt a fájlt.";
inline const char* const kNotWritten = "Az XML fájl nem írható ki: %1";
inline const char* const kNotEncodable =
    "Az XML fájl nem készült el: a(z) %1 adat olyan karaktert tartalmaz, amely nem írható a fájlba. "
    "Javítsa a mezőt, majd exportáljon újra!";
inline const char* const kBadNamespaceHost =
    "A beállításokban megadott KSH névtér-gépnév (%1) hibás, helyette a(z) %2 kerül a fájlba.";
// The office's data-collection login page and the host of its questionnaire namespace: site
// settings (KshWebUrl, KshNamespaceHost), these when a site names none.
inline const char* const kKshWebUrl = "https://elektra.ksh.hu/asp/bejelentkezes.html";
inline const char* const kKshNamespaceHost = "www.ksh.hu";
// The form's height per tab, its width kept.
inline constexpr int kTabHeights[] = {600, 635, 635, 300, 520};
inline constexpr int kWheelStep = 25;
}  // namespace formosap1021

class TFormOSAP1021 : public QDialog {
 public:
  explicit TFormOSAP1021(QWidget* parent = nullptr);
  ~TFormOSAP1021() override;

  // Fills the form for the year before `today` from the practice record and the database.
  void FormShow(const QDate& today);
  // The first activation after the filling says it is done.
  void FormActivate();
  void PageControlChange();
  void RadioButtonMF026Change();
  void RadioButtonMF028Change();
  void RadioButtonMF084Change();
  void EditMF283Change();
  // The town of the postcode typed into `zip`, shown in `town`.
  void EditZipCodeChange(QLineEdit* zip, QLineEdit* town);
  void ButtonTEK_AddClick();
  void ButtonTEK_RemoveClick(QWidget* row);
  void EditPeopleChange();
  void EditNursesChange();
  void TimerTimer();
  void KshBtnClick();
  // Checks the form and writes the file where the user chooses; false when nothing was written.
  bool ButtonXMLExportClick();

  // The answers as the form holds them now.
  osapfile::Questionnaire Answers() const;
  int ReferenceYear() const { return referenceYear_; }

 protected:
  bool event(QEvent* e) override;

 private:
  void ShowCounts(const QDate& referenceDate);
  QLineEdit* PeopleEdit(int row, int column) const { return people_[row][column]; }
  std::vector<QLineEdit*> NursingInputs() const;

  int referenceYear_ = 0;
  QString softwareCode_;
  bool prefillDone_ = false;
  int seconds_ = 0;
  int settlements_ = 0;
  QString stampBeforeVacant_;
  QTimer* timer_;

  struct SettlementRow {
    QWidget* panel;
    QLineEdit* postcode;
    QLineEdit* town;
    QCheckBox* surgery;
  };
  std::vector<SettlementRow> settlementRows_;

  // Tab 2: the radio buttons of each multiple choice.
  std::array<QRadioButton*, 3> MF028;
  std::array<QRadioButton*, 2> MF289;
  std::array<QRadioButton*, 3> MF026;
  std::array<QRadioButton*, 8> MF288;
  std::array<QRadioButton*, 2> MF084;
  std::array<QRadioButton*, 3> MF287;
  std::array<QRadioButton*, 3> MF173;
  std::array<QRadioButton*, 3> MF174;
  // Tab 3: the fourteen rows, men, women, total.
  std::array<std::array<QLineEdit*, 3>, osapcounts::kTableRows> people_;

  // The layout's widgets (formosap1021.ui).
  std::unique_ptr<Ui::TFormOSAP1021> ui_;
};

inline TFormOSAP1021* FormOSAP1021 = nullptr;

void ShowFormOSAP1021();

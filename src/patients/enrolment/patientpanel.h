#pragma once
// The patient's own data as the enrolment and the ambulant dialogs both take them: name, sex,
// birth date and place, citizenship, addresses, phone, allergy and the public-healthcare card.
// It fills them from a beteg row, writes them back, and looks up the town of a typed postcode.
#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "patients/enrolment/enrolmentdata.h"
#include "patients/enrolment/enrolmentrules.h"

class QLineEdit;
namespace Ui {
class TPatientPanel;
}

class TPatientPanel : public QWidget {
 public:
  // The fields a dialog checks when they are left or refuses a save on.
  enum class Field { Name, Sex, BirthDate, CardExpiry };

  explicit TPatientPanel(QWidget* parent = nullptr);
  ~TPatientPanel() override;

  // The sex items of the edition (boy/girl for the paediatric one) and the citizenships.
  void Prepare(bool paediatric, const QList<enrolmentdata::Choice>& citizenships);
  // "Telefon1:" when the dialog has a second phone.
  void SetPhoneCaption(const QString& caption);

  // The text fields and the citizenship from the row; no handler runs meanwhile.
  void Fill(const enrolmentdata::Row& row);
  // The sex, birth date and card expiry, which the row holds as codes and dates.
  void FillSexBirthAndCard(const enrolmentdata::Row& row);
  // The text fields (NULL for an empty one) and the citizenship into the row.
  void WriteTo(enrolmentdata::Row& row) const;
  // The birth date and card expiry as dates (invalid for an empty field); false, after the
  // bad-date message and with the focus on it, when a field holds text that is no date.
  bool ReadDates(QDate& birth, QDate& cardExpiry);

  QString Name() const;
  void SetName(const QString& name);
  int SexIndex() const;
  void SetSexIndex(int index);
  QString BirthText() const;
  QString CardExpiryText() const;
  QString Postcode() const;
  QString Address() const;

  void Focus(Field field);
  // Focuses the field a save refusal names; false for the identifier, which the dialog holds.
  bool FocusRefused(enrolment::Field field);
  // Leaving the name, birth-date and card-expiry fields reaches `filter`; FieldOf names them.
  void WatchFields(QObject* filter);
  std::optional<Field> FieldOf(const QObject* watched) const;

  // Called when the user changes either address (not while filling).
  void OnAddressChanged(std::function<void()> handler) { onAddressChanged_ = std::move(handler); }

 private:
  std::function<void()> onAddressChanged_;
  void PostcodeEntered();
  // The text fields and the beteg columns they show.
  std::vector<std::pair<QLineEdit*, QString>> TextColumns() const;
  bool filling_ = false;

  // The layout (patientpanel.ui).
  std::unique_ptr<Ui::TPatientPanel> ui_;
};

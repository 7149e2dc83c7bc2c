#pragma once
// Readers and writers of the enrolment and ambulant-patient dialogs, without widgets: the
// master-data lists, the identifier look-ups, and the saves, each one transaction, so a
// refused or failed save leaves nothing behind.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <stdexcept>

#include "patients/betegsql.h"
#include "platform/sql/rowguard.h"

namespace enrolmentdata {

// One beteg row as the dialogs edit it: column name -> value. Only columns of the fixed list in
// enrolmentdata.cpp are ever written.
using Row = QVariantMap;

struct Choice {
  QString key;
  QString text;
};
// Torzsek.Allampolgarsag, sorted by Allam.
QList<Choice> Citizenships(const QSqlDatabase& torzs);
// Torzsek.szem_azontip in code order.
QList<Choice> DocumentTypes(const QSqlDatabase& torzs);
// The town of a postcode (the first row of Torzsek.Iranyitoszam); none when unknown.
std::optional<QString> TownOfPostcode(const QSqlDatabase& torzs, const QString& postcode);

// The patient's row; an empty row when there is none.
Row ReadPatient(const QSqlDatabase& db, int betegId);
// The first row (lowest betegID) whose TAJ is exactly the text; none when no row has it.
std::optional<Row> FindByIdentifier(const QSqlDatabase& db, const QString& identifier);
// Whether a patient other than `ownId` carries the identifier.
bool OtherPatientHas(const QSqlDatabase& db, const QString& identifier, int ownId);

// A save that another workstation got ahead of; nothing was written and the dialog keeps what
// was typed.
struct SaveRefused : std::runtime_error {
  enum Reason { IdentifierTaken, ChangedMeanwhile };
  SaveRefused(Reason reason, QStringList columns, Row current);
  Reason reason;
  QStringList columns;  // ChangedMeanwhile: the columns both changed
  Row current;          // ChangedMeanwhile: their values as the other workstation stored them
};
// The message for a row changed meanwhile: the fields both changed, with the values stored
// elsewhere, and that saving again stores the user's own.
QString ChangedMeanwhileText(const SaveRefused& refusal);
// The dialog's read row once the user was told: the values stored elsewhere for the columns both
// changed, so that a second save stores the user's values knowingly.
void AcceptCurrent(Row& read, const SaveRefused& refusal);

// Enrolment ("Rögzít" of the enrolment dialog). The row is inserted when it has no betegID,
// else updated. In new mode a row without a card number gets the next one, taken so that two
// workstations never share it. `change`, when given, is appended to jelent in the same
// transaction, with the row's final card number, name and TAJ. Returns the betegID.
// Two workstations at once: the TAJ is checked again under the card-number lock, so two saves
// of the same new TAJ never both pass (SaveRefused::IdentifierTaken). An update writes only the
// columns that differ from `read`, the row as the dialog read it, so a column another
// workstation changed meanwhile is kept; a column both changed refuses the save
// (SaveRefused::ChangedMeanwhile).
struct EnrolmentSave {
  Row row;
  Row read;
  bool newMode = false;
  std::optional<betegsql::RegisterChange> change;
};
int SaveEnrolment(const QSqlDatabase& db, EnrolmentSave save);

// The foreign-insurance data of an ambulant patient (table betegidegen); empty texts and null
// dates are stored as NULL.
struct ForeignInsurance {
  QString biztAzon;
  QString kbiztAzon;
  QString kartyaAzon;
  QDate kartyaDat;
  QDate nyomtTolDat;
  QDate nyomtIgDat;
  QString kbiztNev;
  QString kbiztCim;
  QString nyomtAzon;
  QString kbiztOrszagId;
};
// The foreign-insurance row as a dialog read it: its values (none when the patient has no row)
// and the copy a later store writes over (Exists() false when there was none).
struct ForeignRead {
  std::optional<ForeignInsurance> data;
  platform::sql::ReadCopy copy;
};
ForeignRead ReadForeign(const QSqlDatabase& db, int betegId);

// Ambulant recording: the beteg row (inserted or updated as above, `read` as the dialog read it)
// and, when given, its foreign-insurance row, together or not at all. The foreign row of a
// patient on record is written only over `foreignRead`, the row as the dialog read it, and a
// first one only while there is still none: platform::sql::WriteConflict otherwise, with nothing
// written. A new patient's foreign row is simply inserted.
int SaveAmbulant(const QSqlDatabase& db, const Row& row, const std::optional<ForeignInsurance>& foreign,
                 const Row& read = {}, const platform::sql::ReadCopy& foreignRead = {});

// After a save the saved patient becomes the current one: id, name, birth date, TAJ (or the
// identifier that stands for it) and the ambulant flag; the other values stay as they were.
void MakeSavedPatientCurrent(int betegId, const QString& name, const QDate& birth, const QString& taj, bool ambulant);

}  // namespace enrolmentdata

#pragma once
// Writes a dose into oltasok and the product's batch into the batch memory, as one
// transaction; deletes a dose.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/sql/rowguard.h"

namespace vaccinationstore {

struct DoseEntry {
  int patientId = 0;
  bool mandatory = false;
  int slot = 0;  // mandatory doses
  QDate date;
  QString product;
  QString batch;
  QString doctor;
  QString route;  // empty: left as it was
  QString site;   // empty: left as it was
  QString oeno;   // empty: left as it was
  bool free = false;               // optional doses
  QString indication;              // written only while free
  // The master-data product named exactly by the text; its batch is remembered.
  std::optional<int> batchProductId;
};

// Appends the dose (an empty `read`) or edits the row read as `read` (vaccinereaders::Dose's
// copy), only while it still holds what the dialog showed: WriteConflict otherwise. Returns the
// row's id.
int StoreDose(const QSqlDatabase& adat, const DoseEntry& entry, const platform::sql::ReadCopy& read = {});

void DeleteDose(const QSqlDatabase& adat, int rowId);

}  // namespace vaccinationstore

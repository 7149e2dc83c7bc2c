#pragma once
// The item the prescription form starts from: the master-data row that describes it and, when a
// stored prescription is repeated, that row's values. Drug selection and the prescription
// history each make one and hand it to the form; nobody else keeps it.
#include <QSqlRecord>
#include <QString>

#include "medication/itemkind.h"

namespace rxitem {

struct StartItem {
  // A drug's, raw material's or formula's master row, every column of its table.
  QSqlRecord CurrentDrugRow;
  // A medical aid's master row; a magistral recipe's row.
  QSqlRecord GyseRow;
  QSqlRecord MagiRow;

  // The form repeats a row of the prescription history, starting from its entitlement code,
  // diagnosis and package count.
  bool RepeatPrescription = false;
  QString RepeatEntitlementCode;
  QString RepeatBno;
  int RepeatQuantity = 0;

  // Puts a master row where the form reads an item of `kind` (kinds without a row: nowhere).
  void SetRow(itemkind::ItemKind kind, const QSqlRecord& row) {
    if (itemkind::IsDrugKind(kind)) CurrentDrugRow = row;
    else if (kind == itemkind::ItemKind::MedicalAid) GyseRow = row;
    else if (kind == itemkind::ItemKind::Magistral) MagiRow = row;
  }
};

}  // namespace rxitem

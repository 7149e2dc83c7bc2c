#pragma once
// Writes a sick-pay case (table tappenz) as the case dialog stores it: a new case, or the open
// case's admission and closing, each only while it is not yet reported to the insurer.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace sickcasestore {

// The admission part: written while the admission is not reported.
struct Admission {
  QString tnev;
  int ev = 0;
  int tnaploszam = 0;
  int enaploszam = 0;
  QString tkio;
  QDate tvdatum;
  QString tdg;
  QString gyerektaj;
  QString betegneme;
  QString tptaj;
  QString felvmodja;
  QString tpjellege;
  QString betegkora;
};

// The closing part: written while the closing is not reported.
struct Closing {
  QDate tkidatum;
  QString kiirmodja;
};

// Who opened a new case and in which visit.
struct Opening {
  int betegId = 0;
  QDate rdatum;
  QString torvos;
};

// A new case: one row with nothing owed to the insurer beyond its dates (FLAG the empty text,
// both reported flags false). Returns its ID.
int StoreNew(const QSqlDatabase& adat, const Opening& opening, const Admission& admission,
             const std::optional<Closing>& closing);

enum class Outcome { Stored, Gone };
// The open case `id`: its reporting state is read again under a row lock, so a report written
// meanwhile by another workstation is never overwritten; the admission goes in only while it is
// unreported, the closing only while that is. TNAPOK counts from the row's admission date.
// Gone when the row no longer exists. The reporting columns are never changed.
Outcome StoreOpen(const QSqlDatabase& adat, int id, const Admission& admission, const std::optional<Closing>& closing);

}  // namespace sickcasestore

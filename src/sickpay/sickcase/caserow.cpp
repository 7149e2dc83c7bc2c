/*
 * Maps a tappenz row to a CaseRow and back. FromRecord reads every column of a whole row by name.
 * The three setters each add one stage of the case to a RowWriter the caller owns: the opening,
 * the admission and the closing. The closing computes TNAPOK from the admission date passed in,
 * not from the row.
 */
#include "sickpay/sickcase/caserow.h"

#include <QMetaType>
#include <QVariant>

namespace caserow {

namespace {

// The column names are plain ASCII literals, so Latin-1 conversion is enough.
QVariant Value(const QSqlRecord& r, const char* column) { return r.value(QString::fromLatin1(column)); }

}  // namespace

CaseRow FromRecord(const QSqlRecord& r) {
  CaseRow c;
  c.id = Value(r, "ID").toInt();
  c.betegId = Value(r, "betegID").toInt();
  c.ev = Value(r, "Ev").toInt();
  c.tnaploszam = Value(r, "TNAPLOSZAM").toInt();
  c.enaploszam = Value(r, "ENAPLOSZAM").toInt();
  c.rdatum = Value(r, "Rdatum").toDate();
  c.torvos = Value(r, "TORVOS").toString();
  c.flag = Value(r, "FLAG").toString();
  c.tnev = Value(r, "TNEV").toString();
  c.tkio = Value(r, "TKIO").toString();
  c.tvdatum = Value(r, "TVDATUM").toDate();
  c.tdg = Value(r, "TDG").toString();
  c.gyerektaj = Value(r, "GYEREKTAJ").toString();
  c.betegneme = Value(r, "BETEGNEME").toString();
  c.tptaj = Value(r, "TPTAJ").toString();
  c.felvmodja = Value(r, "FELVMODJA").toString();
  c.tpjellege = Value(r, "TPJELLEGE").toString();
  c.betegkora = Value(r, "BETEGKORA").toString();
  c.tkidatum = Value(r, "TKIDATUM").toDate();
  c.tnapok = Value(r, "TNAPOK").toInt();
  c.kiirmodja = Value(r, "KIIRMODJA").toString();
  c.fJelentve = Value(r, "F_JELENTVE").toBool();
  c.mJelentve = Value(r, "M_JELENTVE").toBool();
  return c;
}

// Counts from the admission to the closing day, excluding the closing day itself: admitted on the
// 1st and fit again on the 11th gives 10. A closing before the admission gives a negative count.
int DaysOfIncapacity(const QDate& admission, const QDate& closing) { return int(admission.daysTo(closing)); }

void SetOpening(platform::sql::RowWriter& w, const CaseRow& row) {
  // FLAG and both reported flags are set from constants rather than from row, so values held in
  // the row never carry into a new case.
  w.Set(QStringLiteral("betegID"), row.betegId)
      .Set(QStringLiteral("Rdatum"), row.rdatum)
      .Set(QStringLiteral("TORVOS"), row.torvos)
      .Set(QStringLiteral("FLAG"), QStringLiteral(""))
      .Set(QStringLiteral("F_JELENTVE"), false)
      .Set(QStringLiteral("M_JELENTVE"), false);
}

void SetAdmission(platform::sql::RowWriter& w, const CaseRow& row, CaredChild caredChild) {
  w.Set(QStringLiteral("TNEV"), row.tnev)
      .Set(QStringLiteral("TKIO"), row.tkio)
      .Set(QStringLiteral("Ev"), row.ev)
      .Set(QStringLiteral("TNAPLOSZAM"), row.tnaploszam)
      .Set(QStringLiteral("ENAPLOSZAM"), row.enaploszam)
      .Set(QStringLiteral("TVDATUM"), row.tvdatum)
      .Set(QStringLiteral("TDG"), row.tdg)
      .Set(QStringLiteral("BETEGNEME"), row.betegneme)
      .Set(QStringLiteral("TPTAJ"), row.tptaj)
      .Set(QStringLiteral("FELVMODJA"), row.felvmodja)
      .Set(QStringLiteral("TPJELLEGE"), row.tpjellege)
      .Set(QStringLiteral("BETEGKORA"), row.betegkora);
  // With Keep, GYEREKTAJ is left out of the writer entirely, so an update leaves the stored value
  // as it is.
  if (caredChild == CaredChild::Write) w.Set(QStringLiteral("GYEREKTAJ"), row.gyerektaj);
}

void SetClosing(platform::sql::RowWriter& w, const CaseRow& row, const QDate& admission) {
  // Returns early, so the day count is never computed from an invalid date.
  if (!row.tkidatum.isValid()) {
    w.Set(QStringLiteral("TKIDATUM"), QVariant(QMetaType(QMetaType::QDate)))
        .Set(QStringLiteral("TNAPOK"), 0)
        .Set(QStringLiteral("KIIRMODJA"), QStringLiteral(" "));
    return;
  }
  w.Set(QStringLiteral("TKIDATUM"), row.tkidatum)
      .Set(QStringLiteral("TNAPOK"), DaysOfIncapacity(admission, row.tkidatum))
      .Set(QStringLiteral("KIIRMODJA"), row.kiirmodja);
}

}  // namespace caserow

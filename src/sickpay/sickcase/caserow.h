#pragma once
// One sick-pay case, a row of tappenz: the one description of its columns, which the readers
// fill and the stores take, and the one writer of its columns (the case dialog's and the
// correction's stores both write through it).
#include <QDate>
#include <QSqlRecord>
#include <QString>

#include "platform/sql/sql.h"

namespace caserow {

inline const QString kTable = QStringLiteral("tappenz");

struct CaseRow {
  int id = 0;
  int betegId = 0;
  int ev = 0;
  int tnaploszam = 0;
  int enaploszam = 0;
  QDate rdatum;
  QString torvos;
  QString flag;  // NULL reads as empty
  QString tnev;
  QString tkio;
  QDate tvdatum;
  QString tdg;
  QString gyerektaj;
  QString betegneme;
  QString tptaj;
  QString felvmodja;
  QString tpjellege;
  QString betegkora;
  QDate tkidatum;  // invalid: no closing
  int tnapok = 0;
  QString kiirmodja;
  bool fJelentve = false;
  bool mJelentve = false;
};

// The case of a row read whole (SELECT * of tappenz, or a join that holds its columns): a NULL
// text reads empty, a NULL number 0, a NULL date invalid.
CaseRow FromRecord(const QSqlRecord& record);

// TNAPOK: the days of incapacity, from the admission to the first day fit for work again.
int DaysOfIncapacity(const QDate& admission, const QDate& closing);

// A new case's opening: betegID, Rdatum and TORVOS, and nothing owed to the insurer beyond its
// dates (FLAG the empty text, not NULL; both reported flags false).
void SetOpening(platform::sql::RowWriter& w, const CaseRow& row);

// Whether the admission's columns take GYEREKTAJ: the case dialog derives it from the relative;
// a correction does not show it and leaves it as stored.
enum class CaredChild { Write, Keep };
// The admission's columns: TNEV, TKIO, Ev, TNAPLOSZAM, ENAPLOSZAM, TVDATUM, TDG, (GYEREKTAJ,)
// BETEGNEME, TPTAJ, FELVMODJA, TPJELLEGE and BETEGKORA.
void SetAdmission(platform::sql::RowWriter& w, const CaseRow& row, CaredChild caredChild);

// The closing's columns: TKIDATUM, TNAPOK counted from `admission`, and KIIRMODJA. A row without
// a closing date empties them: NULL, 0 and one blank.
void SetClosing(platform::sql::RowWriter& w, const CaseRow& row, const QDate& admission);

}  // namespace caserow

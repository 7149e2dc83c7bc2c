#pragma once
// The medical certificate and opinion on an injury: the texts composed from the form's
// choices and the two-page printout. Nothing is stored.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/prepared.h"

namespace latlelet {

inline const QStringList kArrivalModes = {QStringLiteral("saját lábán"), QStringLiteral("mentővel"),
                                          QStringLiteral("vagy:")};
inline const QStringList kHealingTimes = {QStringLiteral("8 napon belüli"), QStringLiteral("8 napon túli")};
inline const char* const kNoArrivalMode = "Nincs megjelölve az érkezés módja.";
inline const char* const kNoHealingTime = "Nincs megjelölve a gyógytartam.";

// "yyyy.mm.dd", three blanks, the hour, " óra  ", the minute, " perc" (no leading zeros).
QString DateTimeText(const QDate& date, int hour, int minute);
// The chosen mode's text; "vagy:" is followed by a blank and the typed text. -1: none.
QString ArrivalText(int mode, const QString& other);
// The chosen item's text, "  kb.: ", the days and " nap". -1: none.
QString HealingText(int item, const QString& days);
// The diagnosis names of the visit in list order, joined by ", ".
QString DiagnosisText(const QStringList& names);

// Every report variable of the certificate by name.
struct Certificate {
  QString nev, szul, anyja, lakcim, szig, foglalk, munkaltato, datumido, modja, kisero, elozmeny, panasz, statusz,
      RR, pulzus, idegrsz, alkohol, sebek, leletek, ellatas, dg, gyogytartam, megjegyzes, keszdatum;
  QString ceg, cegcim, orvosneve;
};

// frxLatlelet filled: two A4 pages, two copies.
platform::report::PreparedReport PrepareLatlelet(const Certificate& c);

}  // namespace latlelet

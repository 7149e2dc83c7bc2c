#pragma once
// The sick-pay log's reads and writes over tappenz: every case with its patient and address,
// deleting and re-sending a case, and storing a correction with the state it leaves.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <optional>

#include "sickpay/forms/certificateprint.h"
#include "sickpay/log/reportingstate.h"

namespace sickpaylog {

enum class Order { LogNumber, AdmissionDate };

// Every case joined with its patient: the tappenz columns, nev, Anyalanyn, szuldatum, betegtaj,
// anyaanyja, Anyaszulev, apaanyja, apaszulev, tartcim, and the address pair cim and irszam
// (the residence address with a blank postcode when the patient has one). With a search text,
// only the cases whose TAJ begins with it.
QVector<QSqlRecord> LogRows(const QSqlDatabase& adat, const QString& tajPrefix, Order order);
// The log's row of one case as it is stored now; none when it is gone.
std::optional<QSqlRecord> LogRow(const QSqlDatabase& adat, int id);

// A log row as the certificate forms print it.
certificateprint::CertificateCase Certificate(const QSqlRecord& row);

enum class Outcome { Removed, MarkedDeleted, Resent, Gone };
// Deletes a case: gone at once while its admission is unreported, else kept as a deletion owed.
// Decided again under a row lock, so a report written meanwhile is never lost.
Outcome DeleteCase(const QSqlDatabase& adat, int id);
// The case goes out again in full with the next report, whatever duty it owed as listed. Only
// while its reporting state is still the one `listed` (the log's row) shows: a deletion or a
// report another workstation stored meanwhile is not undone (WriteConflict, nothing written; the
// dialog says kResendRefused).
Outcome ResendCase(const QSqlDatabase& adat, const QSqlRecord& listed);

// Why a re-send was not made; the log shows the case as it is stored now.
inline constexpr const char* kResendRefused =
    "A táppénz jelentési állapotát időközben egy másik munkaállomáson módosították, ezért nem "
    "küldjük újra.\rA napló most a tárolt állapotot mutatja.";

}  // namespace sickpaylog

#pragma once
// The register card of the patients treated with controlled substances: every stored notice,
// as the register grid lists it and frxKabszernyilv prints it.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVector>

#include "platform/report/prepared.h"
#include "platform/ui/datagrid.h"

namespace kabszer_nyilv {

// The grid's columns, also the printout's, in order.
QVector<platform::ui::GridColumn> RegisterColumns();
// Every notice of every patient, in the order they were stored.
QVector<QSqlRecord> ReadRegister(const QSqlDatabase& db);
// frxKabszernyilv: A4 landscape, one line per notice.
platform::report::PreparedReport PrepareKabszernyilv(const QVector<QSqlRecord>& rows, const QString& practiceName,
                                                     const QString& practiceAddress);

}  // namespace kabszer_nyilv

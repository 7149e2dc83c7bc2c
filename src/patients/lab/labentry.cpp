/*
 * Turns the test templates into entry rows, collects the typed values as finding lines, and runs
 * the incremental name search of the test grid. ReadLabor and ReadVerkep give the rows the dialog
 * fills its grids with. EntryLines reads those rows back once values are set. SearchKey keeps the
 * search text in step with the row that LocateTest finds.
 */
#include "patients/lab/labentry.h"

#include <QSqlQuery>

#include "core/templates/labtests.h"
#include "platform/sql/sql.h"

namespace labentry {

std::vector<LabValue> ReadLabor(const QSqlDatabase& torzs) {
  std::vector<LabValue> rows;
  for (const labtests::TLaborRow& t : labtests::Read(torzs)) {
    LabValue v;
    v.Egyseg = t.Egyseg;
    v.Vizsgalat = t.Vizsgalat;
    v.Csoport = t.csoport;
    v.Flag = t.flag;
    rows.push_back(v);
  }
  return rows;
}

std::vector<LabValue> ReadVerkep(const QSqlDatabase& torzs) {
  QSqlQuery q = platform::sql::Exec(torzs, QStringLiteral("SELECT Vizsgalat, Egyseg FROM lab_verkep ORDER BY idverkep"));
  std::vector<LabValue> rows;
  while (q.next()) {
    LabValue v;
    v.Vizsgalat = q.value(0).toString();
    v.Egyseg = q.value(1).toString();
    rows.push_back(v);
  }
  return rows;
}

QString BandTitle(int csoport) { return labtests::GroupHeader(csoport); }

QStringList EntryLines(const std::vector<LabValue>& verkep, const std::vector<LabValue>& labor) {
  QStringList lines;
  for (const auto* list : {&verkep, &labor})
    for (const LabValue& v : *list) {
      const QString value = v.Ertek.trimmed();
      // Band rows never give a line even if they carry a value, and blank or whitespace-only
      // values are dropped; the value written out is the trimmed one.
      if (value.isEmpty() || v.Flag == kBandFlag) continue;
      QString line = v.Vizsgalat + QStringLiteral(": ") + value;
      if (!v.Egyseg.trimmed().isEmpty()) line += u' ' + v.Egyseg.trimmed();
      lines << line;
    }
  return lines;
}

int LocateTest(const std::vector<LabValue>& labor, const QString& text) {
  for (int i = 0; i < int(labor.size()); ++i)
    if (labor[std::size_t(i)].Flag == kTestFlag && labor[std::size_t(i)].Vizsgalat.startsWith(text, Qt::CaseInsensitive))
      return i;
  return -1;
}

SearchStep SearchKey(QString& text, QChar key, const std::vector<LabValue>& labor) {
  SearchStep step;
  if (key == u'\b') {
    if (!text.isEmpty()) text.chop(1);
  } else {
    text += key;
  }
  if (text.isEmpty()) {
    step.row = labor.empty() ? -1 : 0;
    return step;
  }
  step.row = LocateTest(labor, text);
  if (step.row < 0) {
    // Only a typed key is taken back; a Backspace whose shorter text still matches nothing keeps
    // that text. Example: "he" matches a test, then "x" is typed and nothing matches, so the text
    // returns to "he", the list stays and it beeps.
    if (key != u'\b') text.chop(1);
    step.beep = true;
  }
  return step;
}

}  // namespace labentry

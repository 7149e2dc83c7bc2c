#pragma once
// The lab-value entry: the blood count (lab_verkep) and the test list (lab_univ, each group under
// its band), the values typed against them, the lines they give the new finding, and the search
// by the first letters of a test's name.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace labentry {

inline constexpr int kBandFlag = 1;
inline constexpr int kTestFlag = 2;

// One row of vtLabor (a group band or a test) or of vtVerkep (Flag and Csoport unused).
struct LabValue {
  QString Vizsgalat;
  QString Ertek;
  QString Egyseg;
  int Flag = kTestFlag;
  int Csoport = 0;
};

// Every test of lab_univ with its unit, each group's band first, groups in order, tests by name.
std::vector<LabValue> ReadLabor(const QSqlDatabase& torzs);
// The blood count in its own order.
std::vector<LabValue> ReadVerkep(const QSqlDatabase& torzs);
// The band title of a group.
QString BandTitle(int csoport);

// "name: value unit" for every row with a value, the blood count first.
QStringList EntryLines(const std::vector<LabValue>& verkep, const std::vector<LabValue>& labor);

// The first test whose name starts with the text (any case); -1 when none.
int LocateTest(const std::vector<LabValue>& labor, const QString& text);
struct SearchStep {
  int row = -1;      // where the list goes; -1: it stays
  bool beep = false;
};
// A key typed in the test-name column (u'\b' Backspace): the search text changes, an empty text
// goes to the first row; a key that matches nothing is taken back and beeps.
SearchStep SearchKey(QString& text, QChar key, const std::vector<LabValue>& labor);

}  // namespace labentry

#pragma once
// The patient's open care programmes (gondozas rows without an end), read by the BNO book, the
// visit sheet and the care-programme dialog alike.
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace careprograms {

struct OpenCareProgram {
  QString code;         // the programme's BNO code as stored
  QString name;         // the code's name in the master table BNO
  bool inBook = false;  // the code is in the master table (name is empty otherwise)
  bool operator==(const OpenCareProgram&) const = default;
};

// The patient's programmes without an end, oldest first (practice connection; the names come from
// the master database Torzsek on the same server).
std::vector<OpenCareProgram> OpenCarePrograms(const QSqlDatabase& adat, int patientId);

}  // namespace careprograms

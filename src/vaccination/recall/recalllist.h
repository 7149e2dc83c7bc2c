#pragma once
// The recall list: the registered children whose mandatory vaccination of the schedule falls
// due within the days ahead or was missed within the days back, so the practice can call them
// in; and its printout.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/report/prepared.h"
#include "vaccination/schedule.h"

namespace recalllist {

inline constexpr int kDefaultAhead = 7;
inline constexpr int kDefaultBack = 90;
// A second or third dose is not given within this many days of the one before.
inline constexpr int kDoseGapDays = 28;

struct Entry {
  QString oltas;  // the slot's list label
  QString nev;
  QDate szuldatum;
  QString cim;
  QDate esedekes;  // the due date
};

// The list, by label (the order within one label is the patients' order).
std::vector<Entry> Build(const std::vector<schedule::Child>& children, const schedule::Doses& doses,
                         const QDate& today, int ahead, int back);

// frxOltandok.
platform::report::PreparedReport PrepareOltandok(const std::vector<Entry>& entries);

}  // namespace recalllist

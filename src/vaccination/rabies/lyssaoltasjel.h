#pragma once
// The report on a course of rabies vaccination: the doses given, why the course of five ended
// early, and the doses left over. Nothing is checked or stored.
#include <QDate>
#include <QString>
#include <array>

#include "platform/report/prepared.h"

namespace lyssaoltasjel {

inline constexpr int kDoses = 5;
inline constexpr int kOtherReason = 2;  // "– egyéb:", with its text

struct Dose {
  bool given = false;
  QDate date;
  QString doctor;
};

struct Report {
  QString oltottneve, szuldatum, lakcim;  // the patient
  QString orvosneve, rendelocime;        // the doctor and the practice's address
  QString oltoanyag, gysz, adag;
  std::array<Dose, kDoses> doses{};
  int reason = -1;  // why the course ended early: 0 to 2, -1 none ticked
  QString egyeb;
  QDate today;
  int copies = 1;
};

// frxLyssaOltasiJel filled: one A4 page in the report's copies. A dose not given prints no date
// and no doctor; the reason's text prints only with "– egyéb:".
platform::report::PreparedReport PrepareLyssaOltasiJel(const Report& r);

}  // namespace lyssaoltasjel

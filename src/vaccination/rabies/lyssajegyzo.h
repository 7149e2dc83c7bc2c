#pragma once
// The protocol of an injury suspected of rabies: the answers it must have before it is printed,
// and the printed protocol with the chosen words underlined. Nothing is stored.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/report/prepared.h"

namespace lyssajegyzo {

inline const QStringList kExposureModes = {QStringLiteral("harapás"), QStringLiteral("karmolás"),
                                           QStringLiteral("benyálazás"), QStringLiteral("egyéb:")};
inline constexpr int kOtherExposure = 3;
inline const QStringList kBodyParts = {QStringLiteral("fej"),  QStringLiteral("váll"),  QStringLiteral("kar"),
                                       QStringLiteral("kéz"), QStringLiteral("törzs"), QStringLiteral("alsó végtag")};
inline const QStringList kSkinStates = {QStringLiteral("ép"), QStringLiteral("sérült")};
// The wound's three pairs, each pair's two words one after the other.
inline const QStringList kWoundProperties = {QStringLiteral("Felületes"),       QStringLiteral("Mélyreható"),
                                             QStringLiteral("Egyszeres"),       QStringLiteral("Többszörös"),
                                             QStringLiteral("Kis kiterjedésű"), QStringLiteral("Kiterjedt")};
inline const QStringList kYesNo = {QStringLiteral("igen"), QStringLiteral("nem")};
inline constexpr int kYes = 0;
inline constexpr int kNo = 1;
inline const QStringList kNotObservableReasons = {QStringLiteral("ismeretlen"), QStringLiteral("nem azonosítható"),
                                                  QStringLiteral("elkóborolt"), QStringLiteral("elhullott"),
                                                  QStringLiteral("kiirtották")};
// What an unanswered text prints.
inline const char* const kNoInformation = "nincs információ";

// The answers a protocol needs, in the order they are checked.
enum class Answer { ExposureMode, SkinState, Observable, VetNotified, NotObservableReason, Carcass, Vaccination };

struct Protocol {
  QString intezmeny;              // the practice
  QString nev, szulido, cim;      // the patient
  QDate keszult, expIdo, sebIdeje;
  QString jelen, expHely, expEgyeb, korulmeny, allatFaja, allatGazdaja, allatorvos, aoMeghiusult, erintettHo, adag;
  int expModja = -1;              // index in kExposureModes
  std::array<bool, 6> bodyParts{};  // kBodyParts
  int borfelulet = -1;            // kSkinStates
  std::array<bool, 6> wound{};    // kWoundProperties
  int allatMegf = -1;             // kYesNo: the animal can be observed
  int hatAllatorvos = -1;         // kYesNo: the official veterinarian was told
  int allatNemFigy = -1;          // kNotObservableReasons
  int tetem = -1;                 // kYesNo: the carcass went to the laboratory
  bool aPont = false, bPont = false;  // vaccinate now, or after the 14 days' observation
  int copies = 1;
};

struct Missing {
  Answer answer;
  QString message;
};
// The first answer the protocol lacks; nullopt when it can be printed. A reason why the animal
// cannot be observed is asked only when it cannot.
std::optional<Missing> FirstMissing(const Protocol& p);

// frxLyssaJegyzo filled: one A4 page in the protocol's copies.
platform::report::PreparedReport PrepareLyssaJegyzo(const Protocol& p);

}  // namespace lyssajegyzo

#pragma once
// The patient-transport and the ambulance order: the choices each form offers (their texts are
// printed as they stand, trailing blanks included), the checks before printing, and the filled
// layout. Nothing is stored. Widget-free; the two dialogs collect an Order and call these.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/report/prepared.h"

namespace transportorder {

enum class Kind { Transport, Ambulance };

// Urgency: the transport order's "időre" and the ambulance order's "Időre" box ask for the time.
inline const QStringList kTransportUrgencies{QStringLiteral("6 órán belül"), QStringLiteral("24 órán belül"),
                                             QStringLiteral("időre")};
inline constexpr int kOnTime = 2;
inline const QStringList kAmbulanceUrgencies{QStringLiteral("azonnal"), QStringLiteral("2 órán belül"),
                                             QStringLiteral("őrzött szállítás")};
inline const QStringList kTransportModes{QStringLiteral("ülve"), QStringLiteral("fekve")};
inline const QStringList kTransportModes2{QStringLiteral("egyedileg"), QStringLiteral("más beteggel együtt")};
inline const QStringList kAmbulanceModes{QStringLiteral("mentőkocsi       "), QStringLiteral("esetkocsi"),
                                         QStringLiteral("rohamkocsi"), QStringLiteral("neonatológiai kocsi  ")};
inline const QStringList kTransportEscorts{QStringLiteral("nem szükséges"), QStringLiteral("betegkísérő")};
inline const QStringList kAmbulanceEscorts{QStringLiteral("mentőápoló"), QStringLiteral("mentőtiszt"),
                                           QStringLiteral("mentőorvos")};
inline const QStringList kPayers{QStringLiteral("OEP"), QStringLiteral("A beteg kérésére történő fizetésköteles szállítás"),
                                 QStringLiteral("Egyéb:")};
inline constexpr int kOtherPayer = 2;
inline const QStringList kFeeCategories{
    QStringLiteral("magyar biztosítás alapján végzett ellátás"),
    QStringLiteral("magyar biztosítással nem rendelkező menekült ellátása"),
    QStringLiteral("államközi szerződés alapján végzett ellátás"),
    QStringLiteral("egyéb, magyar bizt. nem rendelkező személy térítésköteles ellátása"),
    QStringLiteral("magyar biztosítással nem rendelkező menedékes ellátása"),
    QStringLiteral("külföldön élő magyarok központi költségvetésből támogatott ellátása (Segítő Jobb)"),
    QStringLiteral("befogadott külföldi állampolgár"),
    QStringLiteral("menekült, menedékes státuszt kérelmező"),
    QStringLiteral("elszámolásra vonatkozó nemzetközi szerződés alapján történő ellátás")};
inline const QStringList kReasons{
    QStringLiteral("a beteg csak speciális testhelyzetben szállítható"),
    QStringLiteral("mozgásában korlátozott, járóképtelen"),
    QStringLiteral("egészségi állapota kizárja a szokványos közlekedési eszközök használatát"),
    QStringLiteral("fertőzésveszély"),
    QStringLiteral("ellátásának eredményességét a szokvány közl. eszk. igénybevételéből eredő késedelem vagy más "
                   "veszélyeztetné")};
inline constexpr int kDefaultReason = 2;

// Hours and minutes the time fields take (minutes in steps of five).
inline constexpr int kLastHour = 23;
inline constexpr int kLastMinute = 55;
inline constexpr int kMinuteStep = 5;

// What a form holds when it is printed. Choices are item indexes, -1 for none.
struct Order {
  Kind kind = Kind::Transport;
  QString name, birthDate, taj, address;  // as the patient labels show them
  QString bno, diagnosis;
  QString from, to, place;  // Honnan, Hová, Helybiztosítás
  int urgency = -1;
  int mode = -1;
  int mode2 = -1;  // transport only
  int escort = -1;
  // Transport only.
  int payer = 0;
  QString payerName, payerPostcode, payerAddress;
  int feeCategory = 0;
  int reason = kDefaultReason;
  // Ambulance only.
  QString therapy, needs;
  bool onTimeTicked = false;  // the ambulance order's "Időre" box
  QDate requestedDate;
  int requestedHour = 8;
  int requestedMinute = 0;
  QDate orderDate;
  int orderHour = 0;
  int orderMinute = 0;
  QString doctorStamp, doctorName, operatorName, providerCode;
};

// Whether the requested time is printed: "időre" chosen, or "Időre" ticked.
bool RequestedTimeApplies(const Order& order);

// The checks before printing, in the order the user is told; none when it may be printed.
enum class Field { Urgency, Mode, Mode2, Escort };
struct CheckFailure {
  Field field;
  QString message;
};
std::optional<CheckFailure> Check(const Order& order);
inline const char* const kCheckCaption = "Hiba";

// "yyyy.mm.dd", three blanks, the hour, " óra  ", the minute, " perc".
QString TimeText(const QDate& date, int hour, int minute);

// frxBetegszall or frxMentesi filled from the order.
platform::report::PreparedReport Prepare(const Order& order);
// Prints on the workstation's list printer, offering the printer dialog while Ctrl is held.
// False when the dialog was cancelled or the printer failed (a failure is said).
bool PrintOnListPrinter(const platform::report::PreparedReport& report);

}  // namespace transportorder

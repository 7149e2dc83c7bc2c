#pragma once
// The notice to the official veterinarian about an animal that may carry rabies, with the
// tear-off confirmation of its 14 days' observation. Nothing is checked or stored.
#include <QDate>
#include <QString>

#include "platform/report/prepared.h"

namespace lyssaallatorvos {

struct Notice {
  QString allatorvos;   // the veterinarian addressed
  QDate datum;          // day of the injury
  QString gazdanev, gazdacim;
  QString szin;         // "Állat színe:"
  QString faj;          // "Állat faja:", printed as the breed ("fajtájú")
  QString fajta;        // "Állat fajtája:", printed as the species ("(állatfajta)")
  QString allatnev;
  QString serult;       // the injured person's name, address and phone
  QString tel, levcim;  // the practice's phone and address
  QDate kelt;           // the day it is printed
  int copies = 1;
};

// frxLyssaAllatorvos filled: one A4 page in the notice's copies.
platform::report::PreparedReport PrepareLyssaAllatorvos(const Notice& n);

}  // namespace lyssaallatorvos

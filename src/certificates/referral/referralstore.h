#pragma once
// The referral dialog's reads and its one writer: the stored documents of table beutalo (one row
// per referral, lab request or certificate, appended and deleted, never changed), and what the
// copy buttons read of the patient's other tables. Widget-free; every value bound.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

#include "certificates/referral/referralrules.h"

namespace referralstore {

// One document as it is stored. A certificate stores only the patient, the visit, the date, the
// text and the kind; the other columns keep the table's defaults.
struct Document {
  referralrules::DocumentKind kind = referralrules::DocumentKind::Referral;
  int betegId = 0;
  int rendelId = 0;
  QString naploszam;
  QDate date;
  int reason = 0;       // TOV_OK, the reason list's index
  QString institution;  // TOV_IR
  int meansIndex = -1;  // the means list's index; TOV_ESZK is it plus 1
  QString bno;          // TOV_BNO, upper case
  QString voucher;      // KT_UT
  QString cel;          // the addressee
  QString szoveg;       // the letter, the ticked tests' ids, or the certificate's text
  int urgency = 0;      // surgosseg
};

// Appends the document; returns its id.
int Store(const QSqlDatabase& adat, const Document& document);
void Delete(const QSqlDatabase& adat, int id);

// A stored document as the earlier-documents list shows and takes it over.
struct StoredDocument {
  int id = 0;
  QDate date;
  QString cel;
  QString institution;
  QString bno;
  QString szoveg;
};
// The patient's documents of a kind, oldest first.
std::vector<StoredDocument> Earlier(const QSqlDatabase& adat, int betegId, referralrules::DocumentKind kind);

// The mother's maiden name of the patient's beteg row (empty without a row).
QString MotherName(const QSqlDatabase& adat, int betegId);
// The adult anamnesis's illnesses (anamnf.Felnottbet); empty without a row.
QString AdultIllnesses(const QSqlDatabase& adat, int betegId);
// The diagnosis codes of every care programme of the patient, ended ones too, as stored.
QStringList CareProgrammeCodes(const QSqlDatabase& adat, int betegId);
// The patient's permanent drugs by name.
QStringList PermanentDrugs(const QSqlDatabase& adat, int betegId);

// The laboratory of the last stored lab request, kept per workstation in the settings file
// (nothing is read or written when the file does not exist).
struct Laboratory {
  QString code;
  QString name;
};
Laboratory LastLaboratory(const QString& settingsPath);
void RememberLaboratory(const QString& settingsPath, const Laboratory& laboratory);

}  // namespace referralstore

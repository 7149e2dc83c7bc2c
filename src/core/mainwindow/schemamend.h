#pragma once
// Brings a practice database made by an older version up to the schema in db/, at every start
// and after a restore. Each step looks whether it is still needed, so a mended database costs
// a few catalogue reads. Widget-free; the main window shows its busy panel around it.
#include <QSqlDatabase>
#include <QStringList>

namespace schemamend {

// Whether any step below is still to do (false when the catalogue cannot be read).
bool Needed(const QSqlDatabase& adat);

// Runs the steps that are still to do; a step that fails is passed over (it is tried again at
// the next start). Returns, in Hungarian, what was left undone and why; empty when all is done.
//  - beteg.memo, the patient's memo column;
//  - the sick-pay case columns of tappenz, its FLAG compared byte by byte and its log index;
//  - beutalo's coded referral columns and text, and the referral and certificate templates
//    (beutsabl);
//  - the tables added to db/practice since (the nursery sheets, the driving-licence and
//    small-boat fitness examinations, the nursed patients, their visits and the nursing
//    report's work table);
//  - bno_ttt: one row a pair of product and diagnosis, under a unique key. Rows of one pair
//    are first merged into the oldest, their counts added up, so nothing learned is lost;
//  - kabszer: a unique key on year and serial. Notices already sharing a serial keep it: their
//    codes are printed and with the pharmacies, so they are not renumbered. The key is then not
//    added, the numbering lock alone keeps new serials distinct, and the list of the shared
//    serials is returned;
//  - gondozas: the care-programme columns beside betegID, bno and vege, rows kept.
//  - oltasok: the vaccination card's columns, and its batch memory oltas_gysz;
//  - szures: the adult screening's measurements, diagnosis, status and codes beside the
//    patient and the day, rows kept.
//  - the keys the yearly statistics read by: the visits' day key widened by patient and place,
//    the referrals' day key;
//  - the master tables added to db/torzsek since (the annual disease statistics' groups), made
//    in Torzsek with their file's sample rows.
QStringList Mend(const QSqlDatabase& adat);

}  // namespace schemamend

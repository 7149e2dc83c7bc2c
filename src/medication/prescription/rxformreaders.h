#pragma once
// What the prescription form reads from the database: the signa texts, the item's full master
// row and NICHE name, the diagnosis suggestions (ATC, learned, EÜ indications) and the two
// checks behind the print button. Every value is bound; database errors throw
// platform::sql::SqlError.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVector>

#include "medication/gyogyadat.h"
#include "medication/itemkind.h"
#include "medication/prescription/rxformrules.h"
#include "medication/prescription/rxitem.h"

namespace rxform {

// szoveg of every signat row, in the order they were typed in.
QStringList SignatTexts();

// The full master row of a drug (qGyogy), formula (qTapszer), raw material (qAlapanyag) or
// medical aid (qGyse) by its product code, with the computed columns of the module's query; an
// empty record when there is none.
QSqlRecord ReadMasterRow(Tgyogyadat::Query query, const QString& oepTtt);
// A magistral recipe by its id; empty when there is none.
QSqlRecord ReadMagiRow(int id);
// The full master row of an item of `kind` that the drug master describes (a drug, formula,
// raw material or medical aid) by its product code; empty for the other kinds and when there is
// none.
QSqlRecord ReadKindRow(itemkind::ItemKind kind, const QString& oepTtt);
// The item a row chosen on drug selection's list of `kind` names, for the form to start from:
// its whole master row (the lists read only the columns they show), or the chosen row itself
// when the master data no longer holds it. A bath has no row.
rxitem::StartItem ChosenItem(itemkind::ItemKind kind, const QSqlRecord& chosen);

// Leiras of the NICHE row; a null string when there is none.
QString NicheDescription(int nicheId);

// The first atcbno entry ("code name") for the ATC code cut to 7, 6, 5, 4 and 3 characters in
// turn; empty when none matches.
QString AtcSuggestion(const QString& atc);

// The diagnoses learned for the product code ("code name"), most frequent first.
QStringList LearnedSuggestions(const QString& ttt);

// The EÜ indications of the product (MDD_ID), in code order.
struct Indication {
  QString bno;
  QString lista;  // "code name"
};
QVector<Indication> EuIndications(const QString& mddId);

// True when the item may be printed with this BNO: not a drug, formula or raw material, no EÜ
// support ticked, no indication list, or the BNO is on it.
bool EuBnoAllowed(itemkind::ItemKind kind, bool eurendTicked, bool euterTicked, const QString& mddId,
                  const QString& bno);

// Szakvizsgak.ID of each of the doctor's user_szak rows whose SZAKKOD is known.
QVector<int> DoctorExamIds(const QString& stamp);

// The Gyeujogos rows of the product's EÜ points that count for the ticked support.
QVector<RightRow> CountingRightRows(const QString& mddId, bool eurendTicked, bool euterTicked);

// The prescribing right of the doctor for the ticked EÜ support: direct when no EÜ support is
// ticked.
Rights PrescribingRights(const QString& mddId, bool eurendTicked, bool euterTicked, const QString& doctorStamp,
                         bool gpPrescriber);

}  // namespace rxform

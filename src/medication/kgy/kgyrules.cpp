/*
 * Turns a picked item or a permanent medication into the row a list stores, fills formulas with
 * fixed texts, and builds the keys ImportPermanent compares. Dosage and quantity numbers follow
 * the workstation's locale.
 */
#include "medication/kgy/kgyrules.h"

#include <QLocale>

namespace kgyrules {

const QStringList kFormaPickList = {
    QStringLiteral("tabletta"), QStringLiteral("filmtabl."), QStringLiteral("capsula"), QStringLiteral("drazsé"),
    QStringLiteral("oldat"),    QStringLiteral("susp."),     QStringLiteral("tapasz"),  QStringLiteral("kúp"),
    QStringLiteral("hüvelykúp"), QStringLiteral("inj."),     QStringLiteral("kenőcs"),  QStringLiteral("krém"),
    QStringLiteral("gél"),      QStringLiteral("spray"),     QStringLiteral("aerosol")};

// Only the first three characters count, so any ATC starting with the formula prefix is a formula.
bool IsFormulaAtc(const QString& atc) { return atc.left(3) == QLatin1String(kFormulaAtc); }

namespace {

void FormulaTexts(DrugRow& row) {
  row.hatoanyag = QString::fromUtf8(kFormulaSubstance);
  row.mennyiseg = QString::fromUtf8(kFormulaQuantity);
  row.napiadag = QString::fromUtf8(kFormulaDosage);
}

}  // namespace

// Code, name and JEL come from the pick; for a non-formula item found is not checked, so a missing
// master row leaves substance and form empty.
DrugRow RowFromPick(const DrugPick& pick, const DrugMaster& master) {
  DrugRow row;
  row.atc = pick.atc;
  if (IsFormulaAtc(pick.atc)) {
    FormulaTexts(row);
    row.bno = QString::fromLatin1(kFormulaBno);
  } else {
    row.hatoanyag = master.hatoanyag;
    row.forma = master.forma;
  }
  row.ttt = pick.ttt;
  row.gynev = pick.name;
  row.jel = pick.rendelhet;
  return row;
}

QString NumberText(double value) {
  QLocale locale = QLocale::system();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  // Up to 15 significant digits with trailing zeros dropped hides float noise: 0.1 × 3 prints as
  // 0,3 under a decimal comma, 2.0 as 2.
  return locale.toString(value, 'g', 15);
}

QString DailyDosage(const PermanentItem& item) {
  if (item.hanyszor == 0) return item.signat;
  return NumberText(item.hanyszor) + u'x' + NumberText(item.mennyi) + u' ' + item.adagegyseg + u' ' + item.signat;
}

QString DailyQuantity(const PermanentItem& item, const DrugMaster& master) {
  if (item.hanyszor == 0 || !master.found) return {};
  // Example: 3 doses of 0.5 with a substance amount of 20 give 3 × 0.5 × 20 = 30, written "30" and
  // the master's unit.
  return NumberText(item.hanyszor * item.mennyi * master.hatomenny) + u' ' + master.hatoegys;
}

QString NoteForJogcim(const QString& jogcim) {
  if (jogcim == QLatin1String("Emelt")) return QStringLiteral("Emelt");
  // Matching is exact and case-sensitive.
  if (jogcim == QStringLiteral("Eü100")) return QStringLiteral("Kiemelt");
  return {};
}

DrugRow RowFromPermanentDrug(const PermanentItem& item, const DrugMaster& master) {
  DrugRow row;
  row.atc = master.atc;
  row.hatoanyag = master.hatoanyag;
  row.forma = master.forma;
  row.ttt = item.ttt;
  row.gynev = item.gynev;
  row.jel = master.rendelhet;
  row.bno = item.bno;
  row.napiadag = DailyDosage(item);
  row.mennyiseg = DailyQuantity(item, master);
  row.megjegyzes = NoteForJogcim(item.jogcim);
  row.szakorvos = item.javpecset;
  return row;
}

DrugRow RowFromPermanentFormula(const PermanentItem& item, const DrugMaster& master) {
  DrugRow row;
  row.atc = QString::fromLatin1(kFormulaAtc);
  FormulaTexts(row);
  row.bno = item.bno;
  row.ttt = item.ttt;
  row.gynev = item.gynev;
  row.jel = master.rendelhet;
  return row;
}

AidRow RowFromPermanentAid(const PermanentItem& item, const QString& isoCode) {
  AidRow row;
  row.isokod = isoCode;
  row.megnevezes = item.gynev;
  row.bno = item.bno;
  row.mennyiseg = item.menny;
  row.megjegyzes = NoteForJogcim(item.jogcim);
  row.szakorvos = item.javpecset;
  return row;
}

// Both parts are trimmed and joined by the unit separator, so " A1 " matches "A1", while code "A"
// with name "BC" stays apart from "AB" with "C".
QString DrugKey(const QString& ttt, const QString& gynev) { return ttt.trimmed() + u'\x1f' + gynev.trimmed(); }
QString AidKey(const QString& isokod, const QString& megnevezes) {
  return isokod.trimmed() + u'\x1f' + megnevezes.trimmed();
}

// On false the store keeps whatever it held.
bool BirthplaceToStore(bool answered, const QString& answer, QString& store) {
  if (!answered || answer.trimmed().isEmpty()) return false;
  store = answer.trimmed();
  return true;
}

}  // namespace kgyrules

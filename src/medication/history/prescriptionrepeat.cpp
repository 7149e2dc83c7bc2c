/*
 * Repeats one stored recept row. The patient fields and the row's kind, quantity, diagnosis and
 * entitlement go into the in-hand prescription and a StartItem, and the item is looked up again.
 * The prescription form then opens unless the item is gone.
 */
#include "medication/history/prescriptionrepeat.h"

#include "core/adatok.h"
#include "medication/gyogyadat.h"
#include "medication/gyogyunit.h"
#include "medication/history/historyreaders.h"
#include "medication/history/historyrules.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxformreaders.h"

namespace irtgysz {

namespace {

// The item kind drug selection left in the prescription in hand; put back whatever the form did.
class ChosenKindKeeper {
 public:
  // The kind is saved when the keeper is built and written back when it is destroyed, so an early
  // NotFound return or an exception restores it too.
  ChosenKindKeeper() : kind_(gyogyunit::InHand().RxItemKind) {}
  ~ChosenKindKeeper() { gyogyunit::InHand().RxItemKind = kind_; }

 private:
  itemkind::ItemKind kind_;
};

QString RowText(const QSqlRecord& row, const char* column) { return row.value(QLatin1String(column)).toString(); }

}  // namespace

RepeatResult RepeatPrescription(const QSqlRecord& row, const QDate& today) {
  ChosenKindKeeper keeper;
  gyogyunit::Prescription& rx = gyogyunit::InHand();
  gyogyunit::LoadRxPatientFields(rx, today);
  const QString ttt = RowText(row, "ttt");
  // The kind from ttt decides the lookup: a magistral recipe is found by name, anything else by
  // kind and ttt.
  const itemkind::ItemKind kind = ItemKindForTtt(ttt);
  rx.RxItemKind = kind;
  rxitem::StartItem start;
  start.RepeatPrescription = true;
  start.RepeatEntitlementCode = RowText(row, "jogcim");
  start.RepeatBno = RowText(row, "gy_bno");
  start.RepeatQuantity = row.value(QStringLiteral("gyszmenny")).toInt();
  rx.PatientKgyValid = KgyCardValid(rx.RxPatientKgyNumber, rx.RxPatientKgyValidUntil, today);

  const QSqlRecord item = kind == itemkind::ItemKind::Magistral ? ReadMagiByName(adatok->Adat(), RowText(row, "gysznev"))
                                                                : rxform::ReadKindRow(kind, ttt);
  // Nothing is shown here, yet the patient fields loaded above stay in the in-hand prescription.
  if (item.isEmpty()) return RepeatResult::NotFound;
  start.SetRow(kind, item);

  if (ShowPrescriptionForm)
    ShowPrescriptionForm(start);
  else
    ShowRpnyomtatDlg(start);
  return RepeatResult::Shown;
}

}  // namespace irtgysz

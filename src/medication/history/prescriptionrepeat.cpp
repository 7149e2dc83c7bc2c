#include "medication/history/prescriptionrepeat.h"

#include "core/adatok.h"
#include "medication/gyogyadat.h"
#include "medication/gyogyunit.h"
#include "medication/history/historyreaders.h"
#include "medication/history/historyrules.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "medication/prescription/rxformreaders.h"
#include "medication/prescription/rxitem.h"

namespace irtgysz {

namespace {

// What drug selection left in the prescription state; put back whatever the form did.
class ChosenItemKeeper {
 public:
  ChosenItemKeeper()
      : kind_(gyogyunit::InHand().RxItemKind),
        query_(rxitem::CurrentDrugQuery),
        drug_(rxitem::CurrentDrugRow),
        aid_(rxitem::GyseRow),
        magi_(rxitem::MagiRow) {}
  ~ChosenItemKeeper() {
    gyogyunit::InHand().RxItemKind = kind_;
    rxitem::CurrentDrugQuery = query_;
    rxitem::CurrentDrugRow = drug_;
    rxitem::GyseRow = aid_;
    rxitem::MagiRow = magi_;
  }

 private:
  itemkind::ItemKind kind_;
  Tgyogyadat::Query query_;
  QSqlRecord drug_, aid_, magi_;
};

// The repeat flag is set for the form only, even when it throws.
class RepeatFlag {
 public:
  RepeatFlag() { gyogyunit::RepeatPrescription = true; }
  ~RepeatFlag() { gyogyunit::RepeatPrescription = false; }
};

QString RowText(const QSqlRecord& row, const char* column) { return row.value(QLatin1String(column)).toString(); }

}  // namespace

RepeatResult RepeatPrescription(const QSqlRecord& row, const QDate& today) {
  using Q = Tgyogyadat::Query;
  ChosenItemKeeper keeper;
  gyogyunit::Prescription& rx = gyogyunit::InHand();
  gyogyunit::LoadRxPatientFields(rx, today);
  const QString ttt = RowText(row, "ttt");
  const itemkind::ItemKind kind = ItemKindForTtt(ttt);
  rx.RxItemKind = kind;
  rxitem::RepeatEntitlementCode = RowText(row, "jogcim");
  rxitem::RepeatBno = RowText(row, "gy_bno");
  rxitem::RepeatQuantity = row.value(QStringLiteral("gyszmenny")).toInt();
  rx.PatientKgyValid = KgyCardValid(rx.RxPatientKgyNumber, rx.RxPatientKgyValidUntil, today);

  QSqlRecord item;
  using itemkind::ItemKind;
  if (kind == ItemKind::Drug) {
    item = rxform::ReadMasterRow(Q::qGyogy, ttt);
    rxitem::CurrentDrugRow = item;
  } else if (kind == ItemKind::Formula) {
    item = rxform::ReadMasterRow(Q::qTapszer, ttt);
    rxitem::CurrentDrugRow = item;
  } else if (kind == ItemKind::RawMaterial) {
    item = rxform::ReadMasterRow(Q::qAlapanyag, ttt);
    rxitem::CurrentDrugRow = item;
  } else if (kind == ItemKind::MedicalAid) {
    item = rxform::ReadMasterRow(Q::qGyse, ttt);
    rxitem::GyseRow = item;
  } else if (kind == ItemKind::Magistral) {
    item = ReadMagiByName(adatok->Adat(), RowText(row, "gysznev"));
    rxitem::MagiRow = item;
  }
  if (item.isEmpty()) return RepeatResult::NotFound;

  RepeatFlag flag;
  if (ShowPrescriptionForm)
    ShowPrescriptionForm();
  else
    ShowRpnyomtatDlg();
  return RepeatResult::Shown;
}

}  // namespace irtgysz

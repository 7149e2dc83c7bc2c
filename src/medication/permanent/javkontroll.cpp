/*
 * Decides whether the logged-in doctor may prescribe one permanent item under its entitlement, and
 * records the answer in the prescription flags that are passed in. A medical aid (kind 3) is
 * judged by one flag column of its own master row. Any other kind is judged by the rights rows of
 * its MDD_ID against the doctor's specialties. The returned Result repeats those rights so the
 * caller can act on them.
 */
#include "medication/permanent/javkontroll.h"

#include "core/merkunit.h"
#include "medication/gyogyunit.h"
#include "medication/permanent/permanentreaders.h"

namespace javkontroll {

Result Jav_kontroll(gyogyunit::Prescription& rx, int fajta, const QString& jogcim, const QString& ttt) {
  // These two are reset before any lookup, so an early return leaves direct rights on and a zero
  // validity limit. PermanentEntitlementAllowed and EuRightByRecommendation keep whatever the
  // prescription already held.
  rx.EuRightDirect = true;
  rx.RecommendationValidityMonths = 0;
  Result result;
  // For an aid, "Eü100" reads GYSE column Eu100 and "Emelt" reads Emelt; any other text returns
  // unchecked. A flag of "I" allows the item, and any other value refuses it.
  if (fajta == 3) {
    const QString column = jogcim == QStringLiteral("Eü100")  ? QStringLiteral("Eu100")
                           : jogcim == QStringLiteral("Emelt") ? QStringLiteral("Emelt")
                                                              : QString();
    if (column.isEmpty()) return result;
    const std::optional<QString> flag = permanent::MedicalAidFlag(ttt, column);
    if (!flag) return result;
    rx.PermanentEntitlementAllowed = *flag == QLatin1String("I");
    result.checked = true;
    result.rights.allowed = rx.PermanentEntitlementAllowed;
    result.rights.direct = true;
    return result;
  }
  if (!permanent::IsRaisedSupport(jogcim)) return result;
  const std::optional<QString> mddId = permanent::MddIdOf(ttt);
  if (!mddId) return result;
  result.checked = true;
  // The rights come from the product's counting rows, the doctor's exam IDs and whether the
  // prescriber is a GP, and they are then copied field by field into rx.
  result.rights = permanent::EvaluateJavRights(permanent::JavRightRows(*mddId, jogcim),
                                               permanent::DoctorExamIds(merkunit::CurrentDoctorStamp),
                                               gyogyunit::GpPrescriber);
  rx.PermanentEntitlementAllowed = result.rights.allowed;
  rx.EuRightDirect = result.rights.direct;
  rx.EuRightByRecommendation = result.rights.byRecommendation;
  rx.RecommendationValidityMonths = static_cast<quint16>(result.rights.validityMonths);
  return result;
}

}  // namespace javkontroll

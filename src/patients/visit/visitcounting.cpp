/*
 * Turns a Counted choice into SQL text on rendel: Condition gives the bare predicate, and
 * AndCounted wraps it so it can follow a statement's own WHERE conditions.
 */
#include "patients/visit/visitcounting.h"

namespace visitcounting {

QString Condition(Counted counted, QStringView alias) {
  const QString prefix = alias.isEmpty() ? QString() : alias.toString() + u'.';
  switch (counted) {
    case Counted::SavedOnce: return prefix + QStringLiteral("mentve");
    case Counted::WithJournalNumber: return prefix + QStringLiteral("naploszam IS NOT NULL");
    case Counted::EveryRow: break;
  }
  // Reached only for EveryRow, which breaks out of the switch.
  return QStringLiteral("TRUE");
}

QString AndCounted(Counted counted, QStringView alias) {
  // EveryRow adds nothing, so no " AND TRUE" is appended.
  if (counted == Counted::EveryRow) return {};
  return QStringLiteral(" AND ") + Condition(counted, alias);
}

}  // namespace visitcounting

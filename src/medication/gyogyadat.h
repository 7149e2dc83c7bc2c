#pragma once
// The drug data module: the queries on the drug master data in Torzsek and on the practice's
// magistral recipes, shared by every prescription dialog. The module holds their statements
// and runs them on the data module's connections; users replace the statement with their own
// filter and order through drug selection's list builders (selection/druglists.h), with every
// value bound.
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>

class QLabel;

namespace gyogyadat_sql {

// A statement and its values, in the order of the placeholders.
struct BoundSql {
  QString sql;
  QVariantList values;
};

// "Támogatás: ..." for a support type ("NOMIN", "HFIX", "TFX"; anything else "nincs").
QString SupportLabelText(const QString& supportType);

}  // namespace gyogyadat_sql

class Tgyogyadat {
 public:
  // The module's queries, each with its design statement and connection.
  enum class Query {
    qGyogy,
    qTapszer,
    qAlapanyag,
    qGyse,
    qMagi,
    qFurdo,
    qGyogy2,
    qGyinfo,
    qGyAtc,
    qGyforma,
    qGykiint,
    qGyeupont,
    qEujog,
    qSzakvizsg,
    qGysefa,
    qGyseEloirat,
    qNiche,
  };
  static constexpr int kQueryCount = static_cast<int>(Query::qNiche) + 1;

  struct QueryDef {
    const char* name;
    bool practice;  // the practice database; else Torzsek
    gyogyadat_sql::BoundSql design;
  };
  static const QueryDef& Def(Query query);

  Tgyogyadat() = default;
  Tgyogyadat(const Tgyogyadat&) = delete;
  Tgyogyadat& operator=(const Tgyogyadat&) = delete;

  // The connection the query runs on (opened on first use).
  static QSqlDatabase Connection(Query query);
  // Runs the design statement; throws platform::sql::SqlError.
  QSqlQuery Open(Query query) const;
  // Runs the user's statement on the query's connection; throws platform::sql::SqlError.
  QSqlQuery Open(Query query, const gyogyadat_sql::BoundSql& statement) const;

  // While drug selection exists it points the module at its support label and entitlement box;
  // without it the scroll handler does nothing.
  void SetSupportLabel(QLabel* label, std::function<int()> entitlementIndex);
  // Every move to another row of qGyogy: shows the row's support under the chosen entitlement.
  void qGyogyAfterScroll(const QSqlRecord& row);

 private:
  QPointer<QLabel> tamLbl_;
  std::function<int()> entitlementIndex_;
};

// The one instance, created at start-up right after the data module.
inline Tgyogyadat* gyogyadat = nullptr;
// Creates gyogyadat once; it lives until the program ends.
void CreateGyogyadat();

#pragma once
// What the drug-information windows write, without their widgets: the prescribability and
// support lines and the EÜ indications with their prescribing rights of a drug, formula or raw
// material, and the prescribing rules of a medical aid's ISO group. The texts are runs of
// styled text that the windows put into their rich-text fields.
#include <QColor>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVector>

namespace druginfo {

struct Run {
  QString text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QColor color;  // invalid: the field's own
};
using Runs = QVector<Run>;
// The runs as plain text.
QString PlainText(const Runs& runs);

enum class ProductKind { Drug, Formula, RawMaterial };

// The product's whole row: Gyinfo for drugs and formulas, Gy_alapanyag for raw materials;
// empty when the code is unknown.
QSqlRecord ReadProduct(const QSqlDatabase& torzs, ProductKind kind, const QString& productCode);

// "ATC code  group name" by the first four characters of the code; empty when no group.
QString AtcText(const QSqlDatabase& torzs, const QString& atc);

// The line for RENDELHET; a single blank for an unknown value.
QString PrescribabilityText(const QString& rendelhet);
// "hatóanyag alapú fix", "terápiás fix", "nominális" or "nincs".
QString SupportKindText(const QString& supportType);
// The time limit of a right given on a specialist's recommendation (JOGOSULT_ID 3), else empty.
QString TimeLimitText(int jogosultId, int jidokorlat);

// The prescribability view: prescribability, register and circulation state (not for raw
// materials), public-healthcare and the three support lines in bold; then, when the product can
// have EÜ support, its indications and who may prescribe it under each.
Runs PrescribabilityRuns(const QSqlDatabase& torzs, ProductKind kind, const QSqlRecord& product);

// The page shown when a page of the product information cannot be loaded (HTTP status, 0 when
// no answer came).
QString NavigateErrorPage(int status);

// ---- Medical aids ------------------------------------------------------------------------------

// Support types of the rules (GYSE_Eloiratok.Jogcim) and rule types (Tiptxt).
inline constexpr int kSupportTypes = 3;  // "Normatív", "EÜ emelt", "EÜ kiemelt"
inline constexpr int kRuleTypes = 3;     // "J", "I", "M"

struct MedicalAidRules {
  QString text[kSupportTypes][kRuleTypes];
  // Adds a rule row's text to its support and rule type; other types are ignored.
  void Add(const QString& jogcim, const QString& tiptxt, const QString& isotxt);
};

// The ISO prefixes whose rules apply to an aid: lengths 2, 4, ..., 12 as far as the code
// reaches (a longer "prefix" would be the code itself again and repeat its rules).
QStringList IsoPrefixes(const QString& oepIso);
MedicalAidRules ReadMedicalAidRules(const QSqlDatabase& torzs, const QString& oepIso);
// The three blocks of the window: normative always, raised and 100 % when they have a rule.
Runs MedicalAidRuns(const QSqlRecord& aid, const MedicalAidRules& rules);

}  // namespace druginfo

#pragma once
// The vaccination entry's rules: what a chosen slot presets, which products a text names, when
// the elderly's free indications apply, and when the monthly-report warning is due.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/merkunit.h"
#include "vaccination/card/vaccinereaders.h"

namespace vaccinationrules {

using vaccinereaders::Product;

// Slots whose product is a fixed text rather than a product of the master data.
inline constexpr int kBcgSlots[] = {1, 2};
inline constexpr int kHepatitisBSlot = 13;
inline const char* const kBcg = "BCG";
inline const char* const kBcgRoute = "sc";
inline const char* const kHepatitisB = "Engerix-B";

// What choosing a slot puts into the product box.
struct SlotPreset {
  QStringList items;          // the product box's list
  QString text;               // the product shown (empty: none)
  QString route;              // route to choose; empty: the route stays as it was
  const Product* product = nullptr;  // the product whose last batch is offered
};
SlotPreset PresetForSlot(int slot, const std::vector<Product>& products);

// The first product serving the slot; nullptr when none does.
const Product* ProductOfSlot(const std::vector<Product>& products, int slot);
// The product named by the text: ignoring case (route, OENO code) or exactly (batch memory).
const Product* FindProduct(const std::vector<Product>& products, const QString& text, bool exact);

// The OENO code a dose of the product stores; empty when it keeps what it had.
QString OenoOf(const Product* product);

// A free vaccination of somebody 65 years old or older on the vaccination day offers the
// elderly's indications.
bool ElderlyOn(const QDate& vaccinationDate, const QDate& birthDate);

// The report warning is due for an OENO-coded product, except when the card came from the
// visit sheet and the dose is of today or yesterday (whole days between the vaccination day's
// midnight and now, either way, fewer than 2): the sheet of that day reports it.
bool ReportWarningDue(merkunit::Thonnan honnan, const QDate& vaccinationDate, const QDateTime& now);
QString ReportWarningText(bool mandatory);

// Messages of the entry.
inline const char* const kDateRequired = "Az oltás dátumát kötelező megadni!";
inline const char* const kProductRequired = "Az oltóanyagot kötelező megadni!";
inline const char* const kBadDate = "Nem megfelelő dátum formátum!";
inline const char* const kErrorCaption = "Hiba!";
inline const char* const kWarningCaption = "Figyelem!";

}  // namespace vaccinationrules

#pragma once
// Amounts typed as text (a magistral ingredient's quantity) read as numbers, the same way where
// they are typed and where a statutory file writes them.
#include <QString>
#include <optional>

namespace merkunit {

// A finite number not below zero, with a decimal point or comma, blanks around it ignored;
// nothing for any other text ("inf", "nan", "-2", "sok", an empty one).
std::optional<double> AmountValue(const QString& text);

}  // namespace merkunit

#pragma once
// TAJ numbers and e-mail addresses: display form and checks.
#include <QString>

namespace merkunit {

// "123 456 789" for a nine-character (trimmed) TAJ; any other text unchanged.
QString FormatTaj(const QString& taj);
// Empty is valid; a number starting with 6, 7 or 8 is valid after a warning; otherwise the
// check digit decides. Shows no message when invalid.
bool CheckTaj(const QString& taj);
inline const char* const kKepzettTajWarning = "Ez valószínűleg képzett TAJ szám !";
bool CheckEmail(const QString& address);

}  // namespace merkunit

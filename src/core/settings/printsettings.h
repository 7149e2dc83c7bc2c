#pragma once
// The workstation's print settings as the print settings dialog edits them: read from and put
// into the program state, written to Localsets.ini, and handed to the test prints.
#include <QString>
#include <optional>

namespace printsettings {

struct TPrintSettings {
  int prescriptionPrinter = -1;  // -1: the default printer
  int referralPrinter = -1;
  int listPrinter = -1;
  bool twoTrays = false;
  int prescriptionLeft = 0, prescriptionTop = 0;
  bool prescriptionLandscape = false;
  bool doctorHeader = false;
  int referralLeft = 0, referralTop = 0;  // quarter-A4 referral
  bool referralLandscape = false;
  int largeReferralLeft = 0, largeReferralTop = 0;  // half-A4 referral
  bool largeReferralLandscape = false;
  int defaultReferralSize = 0;  // 0 quarter, 1 half
  int sickPayLeft = 0, sickPayTop = 0;
  int sickPaySmallLeft = 0, sickPaySmallTop = 0;
};

TPrintSettings FromState();
// Sets the program state; NewPrescriptionForm becomes true whatever it was.
void ApplyToState(const TPrintSettings& settings);
// Writes [Printers] and [Printing] in their fixed order. A missing file shows the
// missing-file warning and writes nothing; a file that cannot be written shows an error.
// False in both cases.
bool WriteLocalSettings(const TPrintSettings& settings);

// A margin edit's text as whole millimetres 0 to 999; nothing for any other text (empty
// included), which the dialog refuses with kBadMargin.
std::optional<int> ParseMargin(const QString& text);
inline const char* const kBadMargin = "A margó 0 és 999 közötti egész szám lehet (milliméterben)!";

}  // namespace printsettings

#pragma once
// The test pages of the print settings dialog: each is filled with sample values and laid out
// with the margins, orientation and printer now in the dialog, then printed at once without a
// printer dialog. The two referral sizes have layouts of their own here; the prescription and
// the two sick-pay certificates are tried on the real layouts of their libraries, which load
// them and call the Fill function here from the routine they register (servicekeys::routine).
#include <memory>

#include "core/settings/printsettings.h"
#include "platform/report/prepared.h"
#include "platform/report/report.h"

namespace testprints {

enum class TReferralSize { Quarter, Half };

// ":/core/settings/layouts/frxBeutaloNegyed.xml" or "...frxBeutaloNagy.xml".
QString ReferralLayout(TReferralSize size);

// The referral test layout with its page set and its sample values in. Throws on a broken
// layout (std::runtime_error).
std::unique_ptr<platform::report::Report> ReferralTest(TReferralSize size,
                                                       const printsettings::TPrintSettings& settings);
// The typed left margin of that size becomes the program's value at once (not written to
// Localsets.ini), then the test page goes to the referral printer. False when printing failed
// (reported).
bool PrintReferralTest(TReferralSize size, const printsettings::TPrintSettings& settings);

// Fills a prescription layout (page "RpPage", rich text "Rich1", barcode "BarCode1").
void FillPrescriptionTest(platform::report::Report& report, const printsettings::TPrintSettings& settings);
// Fills a large sick-pay certificate layout (page "Page1").
void FillSickPayLargeTest(platform::report::Report& report, const printsettings::TPrintSettings& settings);
// Fills a small sick-pay certificate layout (page "Page1").
void FillSickPaySmallTest(platform::report::Report& report, const printsettings::TPrintSettings& settings);

// Prepares and prints on the printer of that index (-1 the default) without a dialog; a
// printer that fails is reported (kTestPrintFailed) and gives false.
bool PrintNow(const platform::report::Report& report, int printerIndex);
inline const char* const kTestPrintFailed = "A tesztoldalt nem sikerült kinyomtatni!";

}  // namespace testprints

/*
 * Checks the findings rules as plain functions, with no database, files or dialog. It covers the
 * names stored documents get, which kind a stored name is shown as, and which refusal a new
 * finding meets first. It also covers how the finding's kind fills the stored columns and the text
 * added to a complaint.
 */
#include <gtest/gtest.h>

#include "patients/findings/findingrules.h"

using namespace findingrules;

namespace findingrulestest {

TEST(FindingRules, DocumentNamesComeFromVolumeKeyAndSlot) {
  // The name is the volume, then the key padded with zeros to six digits, then the slot: "2" +
  // "000042" + "1" gives 20000421.
  EXPECT_EQ(ImageFileName("2", 42, 1), "20000421.jpg");
  EXPECT_EQ(ImageFileName("2", 42, 6), "20000426.jpg");
  EXPECT_EQ(PdfFileName("2", 42), "20000421.pdf");
  // A key of seven digits keeps all of them: it must not share a name with key 234567.
  EXPECT_EQ(ImageFileName("1", 1234567, 3), "112345673.jpg");
  EXPECT_NE(ImageFileName("1", 1234567, 3), ImageFileName("1", 234567, 3));
  // A slash is added only when the folder lacks one, so both spellings give the same folder.
  EXPECT_EQ(FindingsFolder("/srv/scan"), "/srv/scan/");
  EXPECT_EQ(FindingsFolder("/srv/scan/"), "/srv/scan/");
}

TEST(FindingRules, StoredDocumentsAreShownByExtension) {
  struct Case {
    const char* name;
    DocumentKind kind;
    bool tiffViewer;
  };
  for (const Case& c : {Case{"20000421.pdf", DocumentKind::Pdf, false}, Case{"20000421.PDF", DocumentKind::Pdf, false},
                        Case{"lap.tif", DocumentKind::Tiff, true}, Case{"lap.TIFF", DocumentKind::Tiff, true},
                        Case{"kep.gif", DocumentKind::Gif, false}, Case{"20000422.jpg", DocumentKind::Picture, false},
                        Case{"nincs_kiterjesztes", DocumentKind::Picture, false}}) {
    // The extension decides whatever its case. A name without an extension falls back to Picture,
    // and only the TIFF names open in the TIFF viewer.
    EXPECT_EQ(KindOf(c.name), c.kind) << c.name;
    EXPECT_EQ(OpensInTiffViewer(c.name), c.tiffViewer) << c.name;
  }
}

TEST(FindingRules, ChecksRefuseInTheirOrder) {
  NewFinding hospital{FindingKind::Hospital, {2024, 3, 10}, {2024, 3, 10}, "Szent János Kórház", "Sebészeti Oszt.", {}, {}};
  NewFinding specialist{FindingKind::Specialist, {2024, 3, 10}, {}, {}, {}, "Kardiológia", {}};
  EXPECT_EQ(Refusal(hospital, false), "");  // discharged the day of admission
  EXPECT_EQ(Refusal(specialist, false), "");
  // Read-only refuses even a finding that passes every other check.
  EXPECT_EQ(Refusal(specialist, true), kReadOnly);

  NewFinding earlier = hospital;
  earlier.discharge = earlier.admission.addDays(-1);
  // A discharge one day before admission is already enough to be refused.
  EXPECT_EQ(Refusal(earlier, false), kDatesReversed);
  earlier.institution = "   ";
  EXPECT_EQ(Refusal(earlier, false), kNoHospital);  // the hospital is checked first
  NewFinding noSpecialty = specialist;
  noSpecialty.specialty.clear();
  noSpecialty.discharge = QDate(2000, 1, 1);  // a specialist finding has no discharge to check
  EXPECT_EQ(Refusal(noSpecialty, false), kNoSpecialty);
}

TEST(FindingRules, ColumnsAndComplaintFollowTheKind) {
  NewFinding hospital{FindingKind::Hospital, {}, {}, "Szent János Kórház", "Sebészeti Oszt.", "Labor", "Epekő."};
  NewFinding specialist{FindingKind::Specialist, {}, {}, "Rendelőintézet", "Sebészeti Oszt.", "Kardiológia", "EKG ép."};
  EXPECT_EQ(Celkod(hospital.kind), "2");
  EXPECT_EQ(Helye(hospital), "Szent János Kórház");
  EXPECT_EQ(Osztaly(hospital), "Sebészeti Oszt.");
  // A specialist finding stores its specialty as the place and its institution as the department,
  // so its department value is not used.
  EXPECT_EQ(Celkod(specialist.kind), "1");
  EXPECT_EQ(Helye(specialist), "Kardiológia");
  EXPECT_EQ(Osztaly(specialist), "Rendelőintézet");
  // The department label is chosen from the stored celkod value, not from a NewFinding.
  EXPECT_EQ(OsztalyLabel("1"), "Intézmény:");
  EXPECT_EQ(OsztalyLabel("2"), "Osztály:");

  // The complaint gets a space, the specialty or department as label, a colon and the finding's
  // text. An empty complaint still keeps the leading space.
  EXPECT_EQ(ComplaintWithFinding("Mellkasi fájdalom.", specialist), "Mellkasi fájdalom. Kardiológia: EKG ép.");
  EXPECT_EQ(ComplaintWithFinding("", hospital), " Sebészeti Oszt.: Epekő.");
}

}  // namespace findingrulestest

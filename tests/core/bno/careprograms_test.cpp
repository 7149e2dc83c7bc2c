// The patient's open care programmes, as the BNO book and the visit sheet read them.
#include <gtest/gtest.h>

#include "core/bno/bnosearch.h"
#include "core/bno/careprograms.h"
#include "platform/sql/sql.h"
#include "support/database.h"
#include "support/text.h"

using careprograms::OpenCareProgram;
using platform::sql::Exec;
using testsupport::S;

TEST(CarePrograms, OpenProgrammesOfThePatientInTheOrderTheyWereStarted) {
  testsupport::FreshAllDatabases("careprograms_test");
  QSqlDatabase db = testsupport::Connect("careprograms_admin", "careprograms_test");
  Exec(db, "INSERT INTO gondozas (betegID, bno, vege) VALUES "
           "(7, 'I10H0', NULL), (7, 'F3290', '2020-01-01'), (8, 'J0690', NULL), (7, 'X9999', NULL), (7, 'E1190', NULL)");
  const std::vector<OpenCareProgram> open = careprograms::OpenCarePrograms(db, 7);
  const std::vector<OpenCareProgram> expected{
      {"I10H0", S("Esszenciális (elsődleges) magas vérnyomás"), true},
      {"X9999", "", false},  // a code missing from the book is still an open programme
      {"E1190", S("Nem-inzulin-dependens diabetes mellitus szövődmények nélkül"), true}};
  EXPECT_EQ(open, expected);
  EXPECT_TRUE(careprograms::OpenCarePrograms(db, 9).empty());

  // The book offers only what it can name.
  const std::vector<bnosearch::BnoItem> offered = bnosearch::LoadCarePrograms(db, 7);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].code, "I10H0");
  EXPECT_EQ(offered[1].code, "E1190");
}

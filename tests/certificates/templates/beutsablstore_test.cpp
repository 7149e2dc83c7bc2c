// The referral and certificate templates: each kind listed by name, a certificate template
// without an addressee, changes and deletions by id.
#include <gtest/gtest.h>

#include <algorithm>

#include "certificates/certfixture.h"
#include "certificates/templates/beutsablstore.h"

namespace beutsablstore_test {

using namespace beutsablstore;
using testsupport::S;

// No members of its own: the database and the Db(), Rows() and Exec() helpers come from
// CertificateFixture.
class TemplateStore : public certtest::CertificateFixture {};

TEST_F(TemplateStore, KindsAreKeptApartAndListedByName) {
  // The id in the record is 0, and Append returns the new row's id, kept to find this template
  // again after listing.
  const int eye = Append(Db(), {0, TemplateKind::Referral, S("Szemészet"), S("Szemészeti Klinika"), S("Kérem")});
  Append(Db(), {0, TemplateKind::Referral, S("Bőrgyógyászat"), S("Bőrgyógyászat"), S("Anyajegy")});
  // A certificate template given an addressee; it is still stored as NULL, as the query on tipus 2
  // below shows.
  Append(Db(), {0, TemplateKind::Certificate, S("Ápolás"), S("ignored"), S("Ápolásra szorul.")});
  // A nameless template; in the listing it sorts before the named one.
  Append(Db(), {0, TemplateKind::Certificate, QString(), QString(), S("Iskolába mehet.")});
  auto names = [&](TemplateKind kind) {
    QStringList out;
    // Each template is flattened to name|cel|szoveg, so one comparison covers all three fields.
    for (const Template& t : List(Db(), kind)) out << t.name + u'|' + t.cel + u'|' + t.szoveg;
    return out;
  };
  EXPECT_EQ(names(TemplateKind::Referral),
            QStringList({S("Bőrgyógyászat|Bőrgyógyászat|Anyajegy"), S("Szemészet|Szemészeti Klinika|Kérem")}));
  // The addressee reads back empty for both certificate templates.
  EXPECT_EQ(names(TemplateKind::Certificate), QStringList({S("||Iskolába mehet."), S("Ápolás||Ápolásra szorul.")}));
  // Rows shows NULL as "<NULL>".
  EXPECT_EQ(Rows("SELECT tipus, CEL FROM beutsabl WHERE tipus=2"), QStringList({"2|<NULL>", "2|<NULL>"}));

  const std::vector<Template> listed = List(Db(), TemplateKind::Referral);
  const auto read = std::find_if(listed.begin(), listed.end(), [eye](const Template& t) { return t.id == eye; });
  ASSERT_NE(read, listed.end());
  // Update takes the template as it was listed together with the new values under the same id.
  Update(Db(), *read, {eye, TemplateKind::Referral, S("Szemészet 2"), S("Szemklinika"), S("Kérem szemfenék")});
  // After the rename, "Bőrgyógyászat" still sorts first, so deleting the front leaves only the
  // edited template.
  Delete(Db(), List(Db(), TemplateKind::Referral).front().id);
  EXPECT_EQ(names(TemplateKind::Referral), QStringList{S("Szemészet 2|Szemklinika|Kérem szemfenék")});
}

}  // namespace beutsablstore_test

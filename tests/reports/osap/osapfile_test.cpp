// The OSAP 1021 file: the checks' messages in order, the file's name, the remark's lines, and a
// fixture questionnaire's XML byte for byte and read back element by element: the mandatory
// flags, each item's child order, values present only when their answer applies, the
// settlement rows and the rows of registered patients by whom the service is for.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QXmlStreamReader>

#include "osapgolden.h"
#include "reports/osap/osapfile.h"
#include "support/text.h"

namespace osapfile_test {
namespace {

using osapfile::Questionnaire;
using testsupport::S;

// Example-domain namespace passed to every Xml call, so the output depends on no site setting.
const QString kNamespace = QStringLiteral("http://kerdoiv.example.invalid/schemas/kerdoiv");

// Builds a questionnaire that passes every check, as Problems confirms below. It describes a
// vacant practice with one settlement, and people row i holds i, 2i and 3i so the rows can be told
// apart.
Questionnaire Complete() {
  Questionnaire q;
  q.m003g = "12345678";
  q.m005 = "13";
  q.nevG = S("Példa & Társa <Bt>");
  q.irsz = "2000";
  q.szcim = S("Fő utca 1.");
  q.mf265 = "130012345";
  q.jhnev = S("Dr. Kovács Éva");
  q.jbeosztas = S("háziorvos");
  q.jtelefon = "+36 26 123 456";
  q.jemail = "rendelo@example.invalid";
  q.megjegyzes = S("Első sor\nMásodik \"idézet\"\n& <vége>");
  // The fill-in time is written in whole minutes: 61 seconds gives VGEA002 = 1.
  q.seconds = 61;
  q.referenceYear = 2016;
  q.mf282 = S("Dr. Kovács Éva");
  q.mf101 = "54321";
  q.mf283 = "2000";
  q.mf284 = "Szentendre";
  q.mf285 = S("Fő utca");
  q.mf291 = "1";
  q.mf080 = "130012345";
  // For a vacant practice the stamp is written as 00000 whatever mf101 holds. The vacancy date
  // 2005-03-07 splits into PREV 2005, PRHO 3 and PRNAP 7.
  q.practiceType = osapfile::PracticeType::Vacant;
  q.vacantSince = QDate(2005, 3, 7);
  q.servedFor = osapfile::ServedFor::Adults;
  q.mf288 = 3;
  q.territorial = false;
  q.softwareCode = "36";
  q.editionName = "Corvel Plus";
  q.versionText = "3.1.0";
  q.settlements = {{"2011", S("Budakalász"), true}};
  q.feca230 = "4210";
  q.feca231 = "312";
  q.feca232 = "17";
  q.feca233 = "240";
  q.feca234 = "515";
  q.feca219 = "1";
  q.feca222 = "5";
  q.feca223 = "3";
  q.feca224 = "2";
  q.feca225 = "0";
  q.feca226 = "10";
  q.feca237 = "4";
  q.feca236 = "6";
  q.feca235 = "10";
  for (int row = 0; row < osapfile::kPeopleRows; ++row)
    q.people[row] = {QString::number(row), QString::number(row * 2), QString::number(row * 3)};
  return q;
}

// Each element as "path=text", the path of names joined by "/" with an attribute f as "[M]".
QStringList Elements(const QByteArray& xml) {
  // The text is reset at every start and end tag. An element with children therefore records only
  // the text after its last child, which is empty for frame elements such as the closing
  // "kerdoiv=".
  QXmlStreamReader r(xml);
  QStringList path, out;
  QString text;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      QString name = r.name().toString();
      if (r.attributes().hasAttribute(QStringLiteral("f"))) name += QStringLiteral("[") + r.attributes().value(QStringLiteral("f")).toString() + u']';
      path << name;
      text.clear();
    } else if (r.isCharacters() && !r.isWhitespace()) {
      text += r.text();
    } else if (r.isEndElement()) {
      out << path.join(u'/') + u'=' + text;
      text.clear();
      path.removeLast();
    }
  }
  // A malformed document fails the test here as well as giving a short list.
  EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
  return out;
}

// The children of the first adat item whose azonosito is `id`, as "name=text" in document
// order (a nested adat shows its text).
QStringList Item(const QByteArray& xml, const QString& id) {
  QDomDocument doc;
  if (!doc.setContent(xml)) return {QStringLiteral("<unparsable>")};
  // elementsByTagName searches the whole tree, so adat elements nested inside settlement rows are
  // candidates too, matched by their own azonosito.
  const QDomNodeList items = doc.elementsByTagName(QStringLiteral("adat"));
  for (int i = 0; i < items.size(); ++i) {
    const QDomElement item = items.at(i).toElement();
    if (item.firstChildElement().tagName() != u"azonosito" || item.firstChildElement().text() != id) continue;
    QStringList children;
    // QDomElement::text joins the text of all descendants, which is how a nested adat shows its
    // contents.
    for (QDomElement c = item.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
      children << c.tagName() + u'=' + c.text();
    return children;
  }
  // The values "<unparsable>" and "<missing>" make a failed lookup fail the comparison with a
  // readable value.
  return {QStringLiteral("<missing>")};
}

TEST(OsapFile, TheFixtureFormIsWrittenByteForByte) {
  const QByteArray xml = osapfile::Xml(Complete(), kNamespace);
  // kGolden is the complete expected output for Complete() under this namespace, so any change in
  // bytes, order or whitespace fails.
  EXPECT_EQ(xml, osaptest::kGolden);
}

TEST(OsapFile, EachItemHasItsChildrenInItsOwnOrder) {
  const QByteArray xml = osapfile::Xml(Complete(), kNamespace);
  // Items differ in child order: some put ertek before oszlop and others after it. An item with no
  // applicable answer carries no ertek at all, as MF287 shows without a territorial obligation.
  const struct {
    const char* id;
    QStringList children;
  } cases[] = {
      {"MC01", {"azonosito=MC01", "ertek=1021", "oszlop=MC01"}},
      {"MF265", {"azonosito=MF265", "oszlop=MF265", "ertek=130012345"}},
      {"Jelolonegyzet1", {"azonosito=Jelolonegyzet1"}},
      {"HATARIDO", {"azonosito=HATARIDO", "ertek=2017.02.15.", "oszlop=HATARIDO"}},
      {"TEMA", {"azonosito=TEMA", "oszlop=TEMA"}},
      {"KNEV", {"azonosito=KNEV", "oszlop=KNEV", "ertek="}},
      {"VGEA002", {"azonosito=VGEA002", "oszlop=VGEA002", "ertek=1"}},
      {"MEV", {"azonosito=MEV", "ertek=16", "oszlop=MEV"}},
      {"XMLD11", {"azonosito=XMLD11", "ertek=1", "oszlop=XMLD11"}},
      {"MF101", {"azonosito=MF101", "oszlop=MF101", "ertek=00000"}},
      {"MF283_1", {"azonosito=MF283_1", S("ertek=2000 Szentendre")}},
      {"MF081_1", {"azonosito=MF081_1"}},
      {"MF028", {"azonosito=MF028", "oszlop=MF028", "ertek=3"}},
      {"PREV", {"azonosito=PREV", "oszlop=PREV", "ertek=2005"}},
      {"PRHO", {"azonosito=PRHO", "oszlop=PRHO", "ertek=3"}},
      {"PRNAP", {"azonosito=PRNAP", "oszlop=PRNAP", "ertek=7"}},
      {"MF026", {"azonosito=MF026", "oszlop=MF026", "ertek=1"}},
      {"MF084", {"azonosito=MF084", "oszlop=MF084", "ertek=2"}},
      {"MF287", {"azonosito=MF287", "oszlop=MF287"}},  // no territorial obligation
      {"MF290", {"azonosito=MF290", "oszlop=MF290", "ertek=36"}},
      {"TAB0", {"azonosito=TAB0", "ertek=0", "oszlop=TAB0"}},
      {"VA08B0", {"azonosito=VA08B0", S("adat=2011 Budakalász")}},
      {"MF286", {"azonosito=MF286", "oszlop=MF286", "adat=1"}},
      {"TAB2", {"azonosito=TAB2", "ertek=2", "oszlop=TAB2"}},
      {"FECA235", {"azonosito=FECA235", "oszlop=FECA235", "ertek=10"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Item(xml, QString::fromLatin1(c.id)), c.children) << c.id;
}

TEST(OsapFile, TheDocumentsFrameChaptersAndTablesStandInOrder) {
  const QStringList e = Elements(osapfile::Xml(Complete(), kNamespace));
  // The root opens with id and verzio before any chapter.
  EXPECT_EQ(e.mid(0, 2), QStringList({"kerdoiv/id=137189", "kerdoiv/verzio=1"}));
  QStringList frame;
  // The filter keeps only a chapter's own sorrend and azonosito, which sit exactly two slashes
  // deep. This gives the pairs of chapters 0, 1 and 2 in order, and only chapter 0 carries the f
  // attribute.
  for (const QString& s : e)
    if (s.count(u'/') == 2 && (s.contains(u"/sorrend=") || s.contains(u"/azonosito=")) && s.contains(u"fejezet"))
      frame << s;
  EXPECT_EQ(frame, QStringList({"kerdoiv/fejezet[M]/sorrend=1", "kerdoiv/fejezet[M]/azonosito=0",
                                "kerdoiv/fejezet/sorrend=1", "kerdoiv/fejezet/azonosito=1",
                                "kerdoiv/fejezet/sorrend=1", "kerdoiv/fejezet/azonosito=2"}));
  EXPECT_EQ(e.last(), "kerdoiv=");
  EXPECT_EQ(e.value(e.size() - 2), "kerdoiv/indokoltHibak=");
  EXPECT_TRUE(e.contains("kerdoiv/fejezet[M]/adat[M]/azonosito=MC01"));
  EXPECT_TRUE(e.contains("kerdoiv/fejezet/tablazat/azonosito=rendelo1_ism"));
  EXPECT_TRUE(e.contains("kerdoiv/fejezet/tablazat/azonosito=bejlakos-ism"));
}

TEST(OsapFile, RowsOfPatientsCarryValuesOnlyForTheAgesTheServiceServes) {
  // Counts the ertek elements of FECA10 items in each sor of the bejlakos-ism table and writes one
  // digit per row. readElementText consumes the azonosito element up to its end tag.
  const auto valuesPerRow = [](osapfile::ServedFor servedFor) {
    Questionnaire q = Complete();
    q.servedFor = servedFor;
    QXmlStreamReader r(osapfile::Xml(q, kNamespace));
    QString rows, id;
    bool inPeople = false;
    int values = 0;
    while (!r.atEnd()) {
      r.readNext();
      if (r.isStartElement() && r.name() == u"azonosito") {
        id = r.readElementText();
        if (id == u"bejlakos-ism") inPeople = true;
      } else if (inPeople && r.isStartElement() && r.name() == u"ertek" && id.startsWith(u"FECA10")) {
        ++values;
      } else if (inPeople && r.isEndElement() && r.name() == u"sor") {
        rows += QString::number(values);
        values = 0;
      }
    }
    return rows;
  };
  // For Adults the first two rows carry no values, for Children only the first five rows carry
  // them, and for both groups all 14 rows carry three each.
  EXPECT_EQ(valuesPerRow(osapfile::ServedFor::Adults), "00333333333333");
  EXPECT_EQ(valuesPerRow(osapfile::ServedFor::Children), "33333000000000");
  EXPECT_EQ(valuesPerRow(osapfile::ServedFor::AdultsAndChildren), "33333333333333");
}

TEST(OsapFile, TheOtherPracticeTypesWriteTheStampAndNoVacancyDate) {
  Questionnaire q = Complete();
  // For a substituted practice the stamp 54321 is written, and the vacancy items stand without an
  // ertek. With a territorial obligation, MF287 carries its answer 2.
  q.practiceType = osapfile::PracticeType::Substituted;
  q.territorial = true;
  q.mf287 = 2;
  q.settlements.clear();
  const QByteArray xml = osapfile::Xml(q, kNamespace);
  EXPECT_EQ(Item(xml, "MF101"), QStringList({"azonosito=MF101", "oszlop=MF101", "ertek=54321"}));
  for (const char* id : {"PREV", "PRHO", "PRNAP"})
    EXPECT_EQ(Item(xml, id), QStringList({QStringLiteral("azonosito=") + id, QStringLiteral("oszlop=") + id})) << id;
  EXPECT_EQ(Item(xml, "MF287"), QStringList({"azonosito=MF287", "oszlop=MF287", "ertek=2"}));
  // No settlement: the table stands with its name alone.
  const QStringList e = Elements(xml);
  EXPECT_FALSE(e.join(u'\n').contains(u"VA08B"));
  EXPECT_TRUE(e.contains("kerdoiv/fejezet/tablazat/azonosito=rendelo1_ism"));
}

TEST(OsapFile, TextsWithMarkupCharactersRoundTrip) {
  Questionnaire q = Complete();
  q.knev = S("Kiss & <Nagy> \"Bt\"");
  // Control characters that XML cannot carry at all are left out, the rest of the text kept.
  q.kemail = S("a\x01" "b\fc\x1f@d\tx");
  const QByteArray xml = osapfile::Xml(q, kNamespace);
  // value(2) is the ertek for KNEV and KEMAIL, whose oszlop comes second, while NEV_G puts its
  // ertek second.
  EXPECT_EQ(Item(xml, "KNEV").value(2), S("ertek=Kiss & <Nagy> \"Bt\""));
  EXPECT_EQ(Item(xml, "KEMAIL").value(2), S("ertek=abc@d\tx"));
  EXPECT_EQ(Item(xml, "NEV_G").value(1), S("ertek=Példa & Társa <Bt>"));
  // The remark's lines are joined by CR, which a reader gets back as CR.
  EXPECT_EQ(Item(xml, "MEGJEGYZES").value(2), S("ertek=\"Első sor\"\r\"Második \"\"idézet\"\"\"\r\"& <vége>\""));
}

// A lone surrogate (half an emoji pasted) cannot be written as UTF-8: no document, and the
// item that held it is named.
TEST(OsapFile, ATextThatCannotBeEncodedGivesNoDocumentAndNamesItsItem) {
  // Pointer-to-member cases put the same half surrogate into a short field and into the multi-line
  // remark. failed must then name the item that held it.
  const struct {
    QString Questionnaire::*field;
    const char* item;
  } cases[] = {{&Questionnaire::knev, "KNEV"}, {&Questionnaire::megjegyzes, "MEGJEGYZES"}};
  for (const auto& c : cases) {
    Questionnaire q = Complete();
    q.*c.field = S("Kiss ") + QChar(0xD83D) + S(" Bt");
    QString failed;
    EXPECT_TRUE(osapfile::Xml(q, kNamespace, &failed).isEmpty()) << c.item;
    EXPECT_EQ(failed, c.item);
  }
  // A whole pair is a character like any other.
  Questionnaire q = Complete();
  // A whole surrogate pair is accepted like any other character.
  q.knev = S("Kiss \U0001F600 Bt");
  EXPECT_EQ(Item(osapfile::Xml(q, kNamespace), "KNEV").value(2), S("ertek=Kiss \U0001F600 Bt"));
}

TEST(OsapFile, TheNamespaceHostMustBeAHostName) {
  // Accepted: letters, digits and inner hyphens in dot-separated labels. Rejected: empty text,
  // paths, quotes, labels starting or ending with a hyphen, empty labels, ports, blanks and
  // non-ASCII letters.
  for (const char* good : {"www.ksh.hu", "localhost", "kerdoiv.example.invalid", "a-1.b2"})
    EXPECT_TRUE(osapfile::IsHostName(S(good))) << good;
  for (const char* bad : {"", "www.ksh.hu/x", "a\"><b", "-a.hu", "a-.hu", "a..hu", "www.ksh.hu:80", "a b.hu", "ő.hu"})
    EXPECT_FALSE(osapfile::IsHostName(S(bad))) << bad;
}

TEST(OsapFile, RemarkLinesAreQuotedWhereTheyHoldBlanksOrQuotes) {
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"", ""},
      {"egy", "egy"},
      {"két szó", "\"két szó\""},
      {"a\"b", "\"a\"\"b\""},
      {"egy\nkét szó\n", "egy\r\"két szó\"\r"},
      {"\t", "\"\t\""},
  };
  // A line is quoted when it holds a blank (a tab counts) or a quote, and an inner quote is
  // doubled, so a"b becomes "a""b". Lines are joined by CR, so a trailing newline leaves a
  // trailing CR.
  for (const auto& c : cases) EXPECT_EQ(osapfile::RemarkValue(S(c.text)), S(c.value)) << c.text;
  // One empty line of several lines stays empty; a remark of one empty line cannot be told
  // from no remark in the form, and is none.
  EXPECT_EQ(osapfile::RemarkValue("\n"), "\r");
}

TEST(OsapFile, EveryFailedCheckIsListedInItsOrderAndTheNameCarriesTheYear) {
  Questionnaire q = Complete();
  // Complete passes every check. Then five fields are broken, in the order their messages must
  // appear: a 4-digit m003g, an 8-digit mf265, a 4-digit stamp for an own practice, a 10-digit
  // mf080, and feca235 = 9 against feca226 = 10.
  EXPECT_TRUE(osapfile::Problems(q).isEmpty());
  q.m003g = "1234";
  q.mf265 = "13001234";
  q.practiceType = osapfile::PracticeType::Own;
  q.mf101 = "5432";
  q.mf080 = "1300123456";
  q.feca235 = "9";
  const QStringList problems = osapfile::Problems(q);
  EXPECT_EQ(problems, QStringList({S("* Töltse ki a KSH törzsszámot (8 számjegyű)!"),
                                   S("* A Háziorvosi Szolgálati Kód kötelezően 9 számjegyű!"),
                                   S("* A pecsétszám kötelezően 5 számjegyű!"),
                                   S("* A praxisszám kötelezően 9 számjegyű!"),
                                   S("* Az ápolási esetek száma (összesen) nem egyezik meg!")}));
  // ProblemsText writes the heading, a blank line, and then each problem followed by CRLF.
  EXPECT_EQ(osapfile::ProblemsText(problems.mid(0, 2)),
            S("HIBA A KITÖLTÉSBEN!\r\n\r\n* Töltse ki a KSH törzsszámot (8 számjegyű)!\r\n"
              "* A Háziorvosi Szolgálati Kód kötelezően 9 számjegyű!\r\n"));
  // A vacant practice's stamp is 00000 whatever the field held.
  q = Complete();
  q.mf101.clear();
  EXPECT_TRUE(osapfile::Problems(q).isEmpty());
  // The fill-in time counts whole minutes.
  q.seconds = 59;
  // 59 seconds is truncated to 0 whole minutes.
  EXPECT_EQ(Item(osapfile::Xml(q, kNamespace), "VGEA002").value(2), "ertek=0");
  // The name uses the year's last two digits, zero-padded, so 2009 gives 09.
  EXPECT_EQ(osapfile::FileName(2016, "130012345"), "adat_1021_16_130012345.xml");
  EXPECT_EQ(osapfile::FileName(2009, "130012345"), "adat_1021_09_130012345.xml");
}

}  // namespace
}  // namespace osapfile_test

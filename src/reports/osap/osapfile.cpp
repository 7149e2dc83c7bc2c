/*
 * Turns a filled Questionnaire into the office's XML file and provides the checks, file name,
 * remark quoting and host-name test the form uses around it. Xml opens the kerdoiv root, which is
 * in the given namespace, then writes chapters 0, 1 and 2 in that order. Each chapter opens its
 * fejezet through Writer::StartChapter and closes it itself. Items are adat elements whose
 * children follow a Shape, and Writer records the first item at which QXmlStreamWriter reports an
 * error, so Xml can return nothing and name that item.
 */
#include "reports/osap/osapfile.h"

#include <QXmlStreamWriter>
#include <algorithm>

namespace osapfile {
namespace {

// XML 1.0 has no way to carry the C0 control characters other than tab, LF and CR, nor U+FFFE
// and U+FFFF, not even as references; pasted into a field they would leave an unreadable file,
// so they are left out.
QString XmlText(const QString& text) {
  QString out = text;
  // Works on the copy, so the caller's text is untouched; every other character passes through
  // unchanged.
  out.removeIf([](QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
  });
  return out;
}

// How an item's children follow its identifier.
enum class Shape {
  AEO,  // azonosito, ertek, oszlop
  AOE,  // azonosito, oszlop, ertek
  AO,   // azonosito, oszlop
  A,    // azonosito
  AE,   // azonosito, ertek
};

// Wraps one QXmlStreamWriter over the output array and remembers the first item id written while
// the stream is in error.
class Writer {
 public:
  explicit Writer(QByteArray* out) : w_(out) { w_.setAutoFormatting(true); }
  QXmlStreamWriter& X() { return w_; }
  // The first item whose text the writer could not encode (a lone surrogate pasted into a
  // field), empty while all went well.
  const QString& Failed() const { return failed_; }
  bool HasError() const { return w_.hasError(); }

  // The identifier is always written first and repeated as oszlop where the shape has one. For
  // example, Item("MF265", AOE, "123") gives adat, azonosito MF265, oszlop MF265, ertek 123. The
  // value is ignored for AO and A. Only mandatory items carry f="M".
  void Item(const QString& id, Shape shape, const QString& value = {}, bool mandatory = false) {
    w_.writeStartElement(QStringLiteral("adat"));
    if (mandatory) w_.writeAttribute(QStringLiteral("f"), QStringLiteral("M"));
    w_.writeTextElement(QStringLiteral("azonosito"), id);
    switch (shape) {
      case Shape::AEO:
        Text(QStringLiteral("ertek"), value);
        w_.writeTextElement(QStringLiteral("oszlop"), id);
        break;
      case Shape::AOE:
        w_.writeTextElement(QStringLiteral("oszlop"), id);
        Text(QStringLiteral("ertek"), value);
        break;
      case Shape::AO:
        w_.writeTextElement(QStringLiteral("oszlop"), id);
        break;
      case Shape::A:
        break;
      case Shape::AE:
        Text(QStringLiteral("ertek"), value);
        break;
    }
    w_.writeEndElement();
    // Checked after the whole element, so an error anywhere inside it is blamed on this id.
    NoteFailure(id);
  }
  void Mandatory(const QString& id, const QString& value) { Item(id, Shape::AEO, value, true); }
  // a-o-(e): the value only when the condition holds.
  void Optional(const QString& id, bool present, const QString& value) {
    // When absent, the item keeps its identifier and oszlop but loses its value, e.g. PREV for a
    // practice that is not vacant.
    Item(id, present ? Shape::AOE : Shape::AO, value);
  }
  // A settlement row's item: the value nested as an adat element.
  void Nested(const QString& id, bool column, const QString& value) {
    // Never marked mandatory; the value sits in an inner adat element instead of ertek, and column
    // false leaves out oszlop.
    w_.writeStartElement(QStringLiteral("adat"));
    w_.writeTextElement(QStringLiteral("azonosito"), id);
    if (column) w_.writeTextElement(QStringLiteral("oszlop"), id);
    Text(QStringLiteral("adat"), value);
    w_.writeEndElement();
    NoteFailure(id);
  }
  // Leaves fejezet open: each chapter function ends with the matching writeEndElement. sorrend is
  // "1" in every chapter.
  void StartChapter(const QString& number, bool mandatory) {
    w_.writeStartElement(QStringLiteral("fejezet"));
    if (mandatory) w_.writeAttribute(QStringLiteral("f"), QStringLiteral("M"));
    w_.writeTextElement(QStringLiteral("sorrend"), QStringLiteral("1"));
    w_.writeTextElement(QStringLiteral("azonosito"), number);
  }

 private:
  // An element holding a value. A CR goes as a character reference: a reader turns a raw one
  // into a line feed, and the remark's line breaks are CRs.
  void Text(const QString& element, const QString& value) {
    w_.writeStartElement(element);
    // "a\rb" splits into "a" and "b" and is written as a, &#13;, b; text without CR is one part.
    const QStringList parts = XmlText(value).split(u'\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) w_.writeEntityReference(QStringLiteral("#13"));
      // Written also when empty: an empty value stays a start and an end tag.
      w_.writeCharacters(parts[i]);
    }
    w_.writeEndElement();
  }
  void NoteFailure(const QString& id) {
    // Keeps the first failure only, because the writer stays in error once it has failed.
    if (w_.hasError() && failed_.isEmpty()) failed_ = id;
  }

  QXmlStreamWriter w_;
  QString failed_;
};

QString Number(int n) { return QString::number(n); }

void ChapterZero(Writer& w, const Questionnaire& q) {
  using enum Shape;
  // Chapter 0 is the only chapter marked mandatory.
  w.StartChapter(QStringLiteral("0"), true);
  w.Mandatory(QStringLiteral("MC01"), QStringLiteral("1021"));
  // The same number also goes out as M003 further down, and mf265 also goes out as MV42.
  w.Mandatory(QStringLiteral("M003_G"), q.m003g);
  w.Mandatory(QStringLiteral("M0581"), QStringLiteral("8621"));
  w.Mandatory(QStringLiteral("M005"), q.m005);
  w.Mandatory(QStringLiteral("NEV_G"), q.nevG);
  w.Mandatory(QStringLiteral("IRSZ"), q.irsz);
  w.Mandatory(QStringLiteral("SZCIM"), q.szcim);
  w.Item(QStringLiteral("MF265"), AOE, q.mf265);
  w.Item(QStringLiteral("Jelolonegyzet1"), A);
  w.Mandatory(QStringLiteral("HATARIDO"), kDeadline.toString(QStringLiteral("yyyy.MM.dd.")));
  w.Item(QStringLiteral("JHNEV"), AOE, q.jhnev);
  w.Item(QStringLiteral("JBEOSZTAS"), AOE, q.jbeosztas);
  w.Item(QStringLiteral("JTELEFON"), AOE, q.jtelefon);
  w.Item(QStringLiteral("JEMAIL"), AOE, q.jemail);
  w.Item(QStringLiteral("TEMA"), AO);
  w.Item(QStringLiteral("KNEV"), AOE, q.knev);
  w.Item(QStringLiteral("KTELEFON"), AOE, q.ktelefon);
  w.Item(QStringLiteral("KEMAIL"), AOE, q.kemail);
  w.Item(QStringLiteral("MEGJEGYZES"), AOE, RemarkValue(q.megjegyzes));
  // Whole minutes, truncated: 119 seconds gives 1.
  w.Item(QStringLiteral("VGEA002"), AOE, Number(q.seconds / 60));
  w.Mandatory(QStringLiteral("MHO"), QStringLiteral("99"));
  // Two-digit year: 2023 gives "23", 2005 gives "05".
  w.Mandatory(QStringLiteral("MEV"), QStringLiteral("%1").arg(q.referenceYear % 100, 2, 10, QChar(u'0')));
  w.Item(QStringLiteral("AB_M003_G"), AO);
  w.Mandatory(QStringLiteral("M003"), q.m003g);
  for (const char* id : {"M0581_G", "M005_G", "NEV_SZ", "IRSZ_SZ", "SZCIM_SZ"}) w.Item(QString::fromLatin1(id), AO);
  w.Mandatory(QStringLiteral("MC005_V"), QStringLiteral("2500"));
  w.Mandatory(QStringLiteral("MC01_EX"), QStringLiteral("0"));
  w.Item(QStringLiteral("MV42"), AOE, q.mf265);
  for (const char* id : {"NEV_MV42", "MV01", "M009", "M045"}) w.Item(QString::fromLatin1(id), AO);
  w.Mandatory(QStringLiteral("M0491"), QStringLiteral("212"));
  w.Item(QStringLiteral("M0491_G"), AO);
  w.Mandatory(QStringLiteral("M065"), QStringLiteral("12"));
  w.Item(QStringLiteral("M065_G"), AO);
  w.Mandatory(QStringLiteral("M087"), QStringLiteral("01"));
  w.Item(QStringLiteral("XMLD11"), AEO, QStringLiteral("1"));
  // Closes the fejezet opened by StartChapter.
  w.X().writeEndElement();
}

void ChapterOne(Writer& w, const Questionnaire& q) {
  using enum Shape;
  // A vacant practice writes the stamp as "00000" and is the only case with values in the vacancy
  // date items.
  const bool vacant = q.practiceType == PracticeType::Vacant;
  w.StartChapter(QStringLiteral("1"), false);
  w.Item(QStringLiteral("MF282"), AOE, q.mf282);
  w.Item(QStringLiteral("MF082"), AOE, q.male ? QStringLiteral("1") : QStringLiteral("2"));
  w.Item(QStringLiteral("MF101"), AOE, vacant ? QStringLiteral("00000") : q.mf101);
  w.Item(QStringLiteral("MF283"), AOE, q.mf283);
  w.Item(QStringLiteral("MF284"), AOE, q.mf284);
  w.Item(QStringLiteral("MF283_1"), AE, q.mf283 + u' ' + q.mf284);
  w.Item(QStringLiteral("MF285"), AOE, q.mf285);
  w.Item(QStringLiteral("MF291"), AOE, q.mf291);
  w.Item(QStringLiteral("MF080"), AOE, q.mf080);
  w.Item(QStringLiteral("MF081_1"), A);
  w.Item(QStringLiteral("MF081"), AO);
  // The enum's underlying number is the answer code.
  w.Item(QStringLiteral("MF028"), AOE, Number(static_cast<int>(q.practiceType)));
  w.Optional(QStringLiteral("PREV"), vacant, Number(q.vacantSince.year()));
  w.Optional(QStringLiteral("PRHO"), vacant, Number(q.vacantSince.month()));
  w.Optional(QStringLiteral("PRNAP"), vacant, Number(q.vacantSince.day()));
  w.Item(QStringLiteral("MF292"), AO);
  w.Item(QStringLiteral("MF289"), AOE, q.substituteFullTime ? QStringLiteral("1") : QStringLiteral("2"));
  w.Item(QStringLiteral("MF026"), AOE, Number(static_cast<int>(q.servedFor)));
  w.Item(QStringLiteral("MF288"), AOE, Number(q.mf288));
  w.Item(QStringLiteral("MF084"), AOE, q.territorial ? QStringLiteral("1") : QStringLiteral("2"));
  w.Optional(QStringLiteral("MF287"), q.territorial, Number(q.mf287));
  w.Item(QStringLiteral("MF173"), AOE, q.mf173);
  w.Item(QStringLiteral("MF174"), AOE, q.mf174);
  w.Item(QStringLiteral("MF290"), AOE, q.softwareCode);
  w.Item(QStringLiteral("MF290_1"), AOE, q.editionName);
  w.Item(QStringLiteral("XMLD21"), AEO, QStringLiteral("1"));
  w.Item(QStringLiteral("FECA006"), AOE, q.versionText);
  w.Item(QStringLiteral("TAB0"), AEO, QStringLiteral("0"));
  w.Item(QStringLiteral("FECA007"), AO);
  // One sor per settlement, in list order; with no settlements the table holds only its azonosito.
  w.X().writeStartElement(QStringLiteral("tablazat"));
  w.X().writeTextElement(QStringLiteral("azonosito"), QStringLiteral("rendelo1_ism"));
  for (const Settlement& s : q.settlements) {
    w.X().writeStartElement(QStringLiteral("sor"));
    w.Nested(QStringLiteral("VA08B2"), true, s.town);
    w.Nested(QStringLiteral("VA08B1"), true, s.postcode);
    w.Nested(QStringLiteral("VA08B0"), false, s.postcode + u' ' + s.town);
    w.Item(QStringLiteral("VA08B"), A);
    w.Item(QStringLiteral("MF119"), AO);
    w.Item(QStringLiteral("XMLD41"), AO);
    // Without a surgery the inner adat element is still written, but empty.
    w.Nested(QStringLiteral("MF286"), true, s.surgery ? QStringLiteral("1") : QString());
    w.X().writeEndElement();
  }
  // The first end closes tablazat, the second the chapter.
  w.X().writeEndElement();
  w.X().writeEndElement();
}

void ChapterTwo(Writer& w, const Questionnaire& q) {
  using enum Shape;
  w.StartChapter(QStringLiteral("2"), false);
  // The array order is the output order; the pointers read straight from q.
  const std::pair<const char*, const QString*> traffic[] = {
      {"FECA230", &q.feca230}, {"FECA231", &q.feca231}, {"FECA232", &q.feca232},
      {"FECA233", &q.feca233}, {"FECA234", &q.feca234}, {"FECA219", &q.feca219}};
  for (const auto& [id, value] : traffic) w.Item(QString::fromLatin1(id), AOE, *value);
  w.Item(QStringLiteral("TAB2"), AEO, QStringLiteral("2"));
  const std::pair<const char*, const QString*> nursing[] = {
      {"FECA222", &q.feca222}, {"FECA223", &q.feca223}, {"FECA224", &q.feca224}, {"FECA225", &q.feca225},
      {"FECA226", &q.feca226}, {"FECA237", &q.feca237}, {"FECA236", &q.feca236}, {"FECA235", &q.feca235}};
  for (const auto& [id, value] : nursing) w.Item(QString::fromLatin1(id), AOE, *value);
  w.X().writeStartElement(QStringLiteral("tablazat"));
  w.X().writeTextElement(QStringLiteral("azonosito"), QStringLiteral("bejlakos-ism"));
  // Rows are numbered from 1 in the file and read from index row-1.
  for (int row = 1; row <= kPeopleRows; ++row) {
    // Rows of the ages the service does not serve carry no values.
    const bool served = row <= 2   ? q.servedFor != ServedFor::Adults
                        : row <= 5 ? true
                                   : q.servedFor != ServedFor::Children;
    const PeopleRow& values = q.people[row - 1];
    w.X().writeStartElement(QStringLiteral("sor"));
    w.Item(QStringLiteral("SORAZON"), AEO, Number(row));
    w.Optional(QStringLiteral("FECA101"), served, values[0]);
    w.Optional(QStringLiteral("FECA102"), served, values[1]);
    w.Optional(QStringLiteral("FECA103"), served, values[2]);
    // Zero-padded row code: row 7 gives "07".
    w.Item(QStringLiteral("SF002"), AEO, QStringLiteral("%1").arg(row, 2, 10, QChar(u'0')));
    w.X().writeEndElement();
  }
  w.X().writeEndElement();
  w.X().writeEndElement();
}

}  // namespace

// Lengths only, not digits. A vacant practice's stamp is checked as "00000" and so always passes.
// The two nursing totals are compared as text, so "5" and "05" differ. An empty list means none of
// these checks failed.
QStringList Problems(const Questionnaire& q) {
  QStringList problems;
  if (q.m003g.size() != 8) problems << QStringLiteral("* Töltse ki a KSH törzsszámot (8 számjegyű)!");
  if (q.mf265.size() != 9) problems << QStringLiteral("* A Háziorvosi Szolgálati Kód kötelezően 9 számjegyű!");
  const QString stamp = q.practiceType == PracticeType::Vacant ? QStringLiteral("00000") : q.mf101;
  if (stamp.size() != 5) problems << QStringLiteral("* A pecsétszám kötelezően 5 számjegyű!");
  if (q.mf080.size() != 9) problems << QStringLiteral("* A praxisszám kötelezően 9 számjegyű!");
  if (q.feca226 != q.feca235) problems << QStringLiteral("* Az ápolási esetek száma (összesen) nem egyezik meg!");
  return problems;
}

QString ProblemsText(const QStringList& problems) {
  // CR LF breaks, with one problem per line after the heading.
  QString text = QStringLiteral("HIBA A KITÖLTÉSBEN!\r\n\r\n");
  for (const QString& p : problems) text += p + QStringLiteral("\r\n");
  return text;
}

QString FileName(int referenceYear, const QString& providerCode) {
  // Year 2023 gives adat_1021_23_ followed by the provider code and .xml.
  return QStringLiteral("adat_1021_%1_%2.xml").arg(referenceYear % 100, 2, 10, QChar(u'0')).arg(providerCode);
}

// Empty text gives an empty value. Otherwise each LF line that holds a space, a control character
// or a quote is wrapped in quotes with its quotes doubled, and the lines are joined with CR: "a
// b\nc" becomes "a b" in quotes, then CR, then c. Text then writes each CR as &#13;.
QString RemarkValue(const QString& text) {
  if (text.isEmpty()) return {};
  const QStringList lines = text.split(u'\n');
  if (lines.size() == 1 && lines[0].isEmpty()) return QStringLiteral("\"\"");
  QStringList out;
  for (QString line : lines) {
    const bool quote = std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() <= 32 || c == u'"'; });
    if (quote) line = u'"' + line.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    out << line;
  }
  return out.join(u'\r');
}

bool IsHostName(const QString& text) {
  if (text.isEmpty() || text.size() > 253) return false;
  const QStringList labels = text.split(u'.');
  return std::all_of(labels.cbegin(), labels.cend(), [](const QString& label) {
    const auto letterOrDigit = [](QChar c) {
      return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    };
    return !label.isEmpty() && label.size() <= 63 && letterOrDigit(label.front()) && letterOrDigit(label.back()) &&
           std::all_of(label.cbegin(), label.cend(), [&](QChar c) { return letterOrDigit(c) || c == u'-'; });
  });
}

// On a writer error the result is empty and, if failedItem is given, it receives the first failing
// item's id.
QByteArray Xml(const Questionnaire& q, const QString& namespaceUri, QString* failedItem) {
  QByteArray out;
  Writer w(&out);
  w.X().writeStartDocument();
  // Every element is in the office's namespace, declared once as the default.
  w.X().writeStartElement(QStringLiteral("kerdoiv"));
  w.X().writeDefaultNamespace(namespaceUri);
  w.X().writeTextElement(QStringLiteral("id"), kQuestionnaireId);
  w.X().writeTextElement(QStringLiteral("verzio"), QStringLiteral("1"));
  ChapterZero(w, q);
  ChapterOne(w, q);
  ChapterTwo(w, q);
  // Always written empty.
  w.X().writeEmptyElement(QStringLiteral("indokoltHibak"));
  w.X().writeEndElement();
  w.X().writeEndDocument();
  if (w.HasError()) {
    if (failedItem) *failedItem = w.Failed();
    return {};
  }
  return out;
}

}  // namespace osapfile

// Rules every form and every printout keeps, read from the source tree: one way to wire a help
// button, a window title that is not the form's own name, and a Hungarian title on every printout
// (the preview's caption and the print job's name).
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

#include "sourcetext.h"
#include "support/database.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

QStringList FilesUnder(const QString& folder, const QStringList& patterns) {
  QStringList found;
  QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) found << it.next();
  found.sort();
  return found;
}

QString Relative(const QString& path) { return path.mid(testsupport::SourceDir().size() + 1); }

// The folders whose forms a user sees: the program's and the installer's.
QStringList FormFiles(const QStringList& patterns) {
  const QString root = testsupport::SourceDir();
  return FilesUnder(root + QStringLiteral("/src"), patterns) + FilesUnder(root + QStringLiteral("/installer"), patterns);
}

// A form file's class, its top widget's name and that widget's own windowTitle (empty when it
// sets none).
struct UiTop {
  QString className;
  QString objectName;
  QString title;
};

UiTop ReadUiTop(const QString& path) {
  UiTop top;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return top;
  QXmlStreamReader xml(&f);
  int widgetDepth = 0;  // 1 inside the top widget, more inside its children
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const auto name = xml.name();
      if (name == QLatin1String("class") && widgetDepth == 0) {
        top.className = xml.readElementText();
      } else if (name == QLatin1String("widget")) {
        if (++widgetDepth == 1) top.objectName = xml.attributes().value(QLatin1String("name")).toString();
      } else if (name == QLatin1String("property") && widgetDepth == 1 &&
                 xml.attributes().value(QLatin1String("name")) == QLatin1String("windowTitle")) {
        while (xml.readNextStartElement())
          if (xml.name() == QLatin1String("string")) top.title = xml.readElementText();
          else xml.skipCurrentElement();
      }
    } else if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
      --widgetDepth;
    }
  }
  return top;
}

// Every class and object name a form or a window class carries, lower case, each also without
// the leading T of the form classes: a title equal to one is a name the user was never meant to see.
QSet<QString> InternalNames() {
  QSet<QString> names;
  const auto add = [&names](const QString& name) {
    if (name.isEmpty()) return;
    names.insert(name.toLower());
    if (name.size() > 1 && name.front() == u'T' && name[1].isUpper()) names.insert(name.mid(1).toLower());
  };
  for (const QString& ui : FormFiles({QStringLiteral("*.ui")})) {
    const UiTop top = ReadUiTop(ui);
    add(top.className);
    add(top.objectName);
  }
  static const QRegularExpression classDecl(QStringLiteral(R"re(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:)re"));
  for (const QString& file : FormFiles({QStringLiteral("*.h"), QStringLiteral("*.cpp")})) {
    QString code;
    std::vector<architecture::Literal> literals;
    architecture::Lex(Read(file), code, literals);
    for (auto m = classDecl.globalMatch(code); m.hasNext();) add(m.next().captured(1));
  }
  return names;
}

bool IsInternalName(const QSet<QString>& names, const QString& title) {
  return names.contains(title.trimmed().toLower());
}

TEST(FormRules, EveryHelpButtonIsNamedSugoBtnAndWiredByWireHelpAlone) {
  const QString src = testsupport::SourceDir() + QStringLiteral("/src");
  QStringList faults;
  QSet<QString> foldersWithHelp;
  // A push button captioned "Súgó" in a form file.
  static const QRegularExpression uiButton(
      QStringLiteral(R"re(<widget class="QPushButton" name="(\w+)">\s*(?:<property name="(?!text)\w+">(?:(?!<widget|</widget>).)*?</property>\s*)*)re"
                     R"re(<property name="text">\s*<string>(?:&amp;)?Súgó</string>)re"),
      QRegularExpression::DotMatchesEverythingOption);
  for (const QString& ui : FilesUnder(src, {QStringLiteral("*.ui")})) {
    const QString text = Read(ui);
    for (auto m = uiButton.globalMatch(text); m.hasNext();) {
      const auto match = m.next();
      foldersWithHelp.insert(QFileInfo(ui).path());
      if (match.captured(1) != QLatin1String("SugoBtn"))
        faults << Relative(ui) + QStringLiteral(": help button named ") + match.captured(1);
    }
  }
  // A help button made in code, and a help button connected by hand rather than by WireHelp.
  static const QRegularExpression madeInCode(QStringLiteral(R"re(setObjectName\(QStringLiteral\("SugoBtn"\)\))re"));
  static const QRegularExpression ownWiring(
      QStringLiteral(R"re(connect\(\s*(?:ui\.|ui_->)?(?:SugoBtn|HelpBtn)\s*,)re"));
  QSet<QString> foldersWiring;
  for (const QString& file : FilesUnder(src, {QStringLiteral("*.cpp")})) {
    const QString text = Read(file);
    if (text.contains(madeInCode)) foldersWithHelp.insert(QFileInfo(file).path());
    if (text.contains(QLatin1String("modal::WireHelp("))) foldersWiring.insert(QFileInfo(file).path());
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].contains(ownWiring))
        faults << Relative(file) + u':' + QString::number(i + 1) + QStringLiteral(": help button wired by hand");
  }
  for (const QString& folder : foldersWithHelp)
    if (!foldersWiring.contains(folder)) faults << Relative(folder) + QStringLiteral(": a help button no WireHelp wires");
  EXPECT_FALSE(foldersWithHelp.isEmpty());
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(FormRules, NoWindowIsTitledWithItsClassOrObjectName) {
  const QSet<QString> names = InternalNames();
  ASSERT_TRUE(names.contains(QStringLiteral("rendelesdlg")));
  QStringList faults;
  int titled = 0;
  for (const QString& ui : FormFiles({QStringLiteral("*.ui")})) {
    const UiTop top = ReadUiTop(ui);
    if (!top.title.isEmpty()) ++titled;
    if (IsInternalName(names, top.title)) faults << Relative(ui) + QStringLiteral(": window titled ") + top.title;
  }
  // A title set in code: each literal of the call's argument, as titles are joined from pieces.
  static const QRegularExpression setTitle(QStringLiteral(R"re(\bsetWindowTitle\s*\()re"));
  for (const QString& file : FormFiles({QStringLiteral("*.cpp")})) {
    const QString text = Read(file);
    QString code;
    std::vector<architecture::Literal> literals;
    architecture::Lex(text, code, literals);
    const std::vector<int> lines = architecture::LineStarts(text);
    for (auto m = setTitle.globalMatch(code); m.hasNext();) {
      const auto call = m.next();
      const int open = call.capturedEnd() - 1;
      const int close = architecture::PastMatching(code, open, int(code.size()), u'(', u')');
      for (const auto& literal : literals)
        if (literal.offset > open && literal.offset < close && IsInternalName(names, literal.text))
          faults << Relative(file) + u':' + QString::number(architecture::LineAt(lines, literal.offset)) +
                        QStringLiteral(": window titled ") + literal.text;
    }
  }
  EXPECT_GT(titled, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(FormRules, EveryPrintoutLayoutCarriesItsHungarianTitle) {
  const QString src = testsupport::SourceDir() + QStringLiteral("/src");
  static const QRegularExpression reportTag(QStringLiteral(R"re(<report\b[^>]*>)re"));
  static const QRegularExpression title(QStringLiteral(R"re(\btitle="([^"]+)")re"));
  QStringList faults;
  int layouts = 0;
  for (const QString& file : FilesUnder(src, {QStringLiteral("*.xml")})) {
    if (!file.contains(QLatin1String("/layouts/"))) continue;
    ++layouts;
    const auto tag = reportTag.match(Read(file));
    const auto named = title.match(tag.captured(0));
    if (!named.hasMatch() || named.captured(1).trimmed().isEmpty() || named.captured(1).startsWith(QLatin1String("frx")))
      faults << Relative(file);
  }
  EXPECT_GT(layouts, 0);
  EXPECT_TRUE(faults.isEmpty()) << "layouts without a title:\n" << faults.join(u'\n').toStdString();
}

}  // namespace

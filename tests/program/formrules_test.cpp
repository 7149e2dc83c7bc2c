// Rules every form and every printout keeps, read from the source tree: one way to wire a help
// button, and a Hungarian title on every printout (the preview's caption and the print job's name).
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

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

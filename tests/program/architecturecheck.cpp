/*
 * Reads a source tree into memory and checks it against one of eight architecture rules, each
 * returning breaches as file, line and text. Tree lexes every .h and .cpp under src/ and
 * installer/ and resolves their quoted includes to tree paths. It then finds the form classes and
 * every class declared with a base. The rule functions only read that model, fetching SQL scripts,
 * CMake files and screen-fit tables through Read and Files when they need them. Check builds a new
 * Tree for each call and hands it to the rule; Describe turns the breaches into text.
 */
#include "architecturecheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>

#include "sourcetext.h"

namespace architecture {
namespace {

using Re = QRegularExpression;

// Holds the quoted name as written until ResolveIncludes replaces it with a path in the tree or
// clears it; includes in angle brackets are never recorded.
struct Include {
  int line = 0;
  QString target;  // the file it resolves to, relative to the root; empty when outside the tree
};

// One source file, read once: its text with comments and the insides of literals blanked (so a
// pattern over code never matches inside a comment or a string), its literals and includes.
struct Source {
  QString path;  // relative to the root
  QString code;
  // Offsets at which the lines of the original text begin, used to turn a match offset into a
  // line.
  std::vector<int> lineStarts;
  std::vector<Literal> literals;
  std::vector<Include> includes;
  QString library;  // the folder under src/, or "installer"; empty elsewhere
  QString family;   // "library/folder", or "library/unit" for a unit at the library's root
  QString unit;     // the path without its extension
  bool header = false;

  int LineAt(int offset) const { return architecture::LineAt(lineStarts, offset); }
};

// SQL scripts: only comments are blanked.
QString StripSqlComments(const QString& text) {
  QString code = text;
  static const Re comment(QStringLiteral(R"re(--[^\n]*|/\*.*?\*/)re"), Re::DotMatchesEverythingOption);
  for (auto it = comment.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    Blank(code, int(m.capturedStart()), int(m.capturedEnd()));
  }
  return code;
}

struct FormClass {
  QString name;
  QString header;
  int line = 0;
  QString variable;  // the form variable, when the header declares one
  QSet<QString> members;  // pointer members: its widgets and parts
  QString family;
  QString library;
};

// A class (or struct) with a base, as its header declares it.
struct ClassDecl {
  QString name;
  QString base;
  const Source* header = nullptr;
  int bodyStart = 0;  // just after its opening brace
  int bodyEnd = 0;    // at its closing brace
  bool isStruct = false;
};

struct LibraryDeps {
  QMap<QString, QSet<QString>> below;  // library -> every library it may use
};

// Built once per Check and handed to the rules as const; sources_ does not change after the
// constructor, so the Source pointers it hands out stay valid.
class Tree {
 public:
  explicit Tree(const QString& root) : root_(QDir(root).absolutePath()) {
    // Only src/ and installer/ are lexed; db/, tests/ and CMake files are read only when a rule
    // asks for them.
    for (const char* top : {"src", "installer"}) {
      QDirIterator it(root_ + u'/' + QLatin1String(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) AddSource(it.next());
    }
    // Sorting by path fixes the order in which every rule reports, and it must come before byPath_
    // is filled, because byPath_ keeps indexes into the vector.
    std::sort(sources_.begin(), sources_.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    for (int i = 0; i < int(sources_.size()); ++i) byPath_.insert(sources_[i].path, i);
    // Resolving needs byPath_ complete, because a file may include one that sorts after it.
    for (Source& s : sources_) ResolveIncludes(s);
    FindForms();
  }

  const std::vector<Source>& Sources() const { return sources_; }
  const std::vector<FormClass>& Forms() const { return forms_; }
  const std::vector<ClassDecl>& Classes() const { return classes_; }
  // The class's topmost base that the tree declares no further (a Qt class, usually).
  QString TopBase(QString name) const {
    // Follows bases_ upward, for example from TDatumvalDlg to TNaptarForm to QDialog, and stops at
    // a name with no recorded base; the guard ends a base cycle after twenty steps.
    for (int guard = 0; guard < 20 && bases_.contains(name); ++guard) name = bases_.value(name);
    return name;
  }
  // Returns null for any path not in the tree, including the empty target of an unresolved
  // include.
  const Source* Find(const QString& path) const {
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : &sources_[*it];
  }
  // Compares the unit, which is the path without its extension, so a form's .cpp counts as well as
  // its header.
  bool IsFormUnit(const Source& s) const { return formUnits_.contains(s.unit); }
  QString Read(const QString& relative) const {
    QFile f(root_ + u'/' + relative);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
  }
  QStringList Files(const QString& folder, const QString& pattern) const {
    QStringList out;
    QDirIterator it(root_ + u'/' + folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(root_).relativeFilePath(it.next());
    out.sort();
    return out;
  }
  bool Exists(const QString& relative) const { return QFileInfo::exists(root_ + u'/' + relative); }

 private:
  void AddSource(const QString& absolute) {
    QFile f(absolute);
    if (!f.open(QIODevice::ReadOnly)) return;
    Source s;
    s.path = QDir(root_).relativeFilePath(absolute);
    const QString text = QString::fromUtf8(f.readAll());
    Lex(text, s.code, s.literals);
    s.lineStarts = LineStarts(text);
    s.header = s.path.endsWith(QStringLiteral(".h"));
    s.unit = s.path.left(s.path.lastIndexOf(u'.'));
    const QStringList parts = s.path.split(u'/');
    // A family is a folder below a library; a unit at a library's root stands alone. The
    // installer, one small program, is one family with its helper programs beside it.
    const QString base = QFileInfo(s.path).completeBaseName();
    // For example, src/patients/visit/rendelesdlg.h gives library patients and family
    // patients/visit, and src/core/merkunit.h gives family core/merkunit. A deeper file such as
    // src/a/b/c/x.h still belongs to family a/b, and src/main.cpp gets neither.
    if (parts[0] == QStringLiteral("src") && parts.size() >= 3) {
      s.library = parts[1];
      s.family = parts[1] + u'/' + (parts.size() >= 4 ? parts[2] : base);
    } else if (parts[0] == QStringLiteral("installer")) {
      s.library = QStringLiteral("installer");
      s.family = parts.size() >= 3 ? QStringLiteral("installer/") + parts[1] : s.library;
    }
    // The include names are taken from the raw text, because in code a quoted name is a literal
    // and its inside is blanked.
    static const Re include(QStringLiteral(R"re(^[ \t]*#[ \t]*include[ \t]*"([^"]+)")re"), Re::MultilineOption);
    for (auto it = include.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      s.includes.push_back({s.LineAt(int(m.capturedStart())), m.captured(1)});
    }
    sources_.push_back(std::move(s));
  }

  // The include folders are src/ and the root; a name beside the file comes first.
  void ResolveIncludes(Source& s) {
    const QString dir = QFileInfo(s.path).path();
    for (Include& inc : s.includes) {
      const QString name = inc.target;
      // Cleared before the search, so an include found nowhere ends up empty; Find turns that into
      // null, and every rule then skips it.
      inc.target.clear();
      for (const QString& candidate : {dir + u'/' + name, QStringLiteral("src/") + name, name}) {
        const QString clean = QDir::cleanPath(candidate);
        if (byPath_.contains(clean)) {
          inc.target = clean;
          break;
        }
      }
    }
  }

  // classHead takes only classes with a public base and gathers their pointer members for forms.
  // anyHead takes classes and structs with any first base for classes_ and bases_. formVariable
  // finds each header's inline T* name = nullptr.
  void FindForms() {
    static const Re classHead(QStringLiteral(R"re(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+([\w:]+)[^;{]*\{)re"));
    static const Re anyHead(QStringLiteral(R"re(\b(class|struct)\s+(\w+)\s*(?:final\s*)?:\s*(?:public\s+)?([\w:]+)[^;{]*\{)re"));
    static const Re formVariable(QStringLiteral(R"re(\binline\s+(\w+)\s*\*\s*(\w+)\s*=\s*nullptr\s*;)re"));
    // Matches a pointer member at the start of a line in the body, whatever its access. For
    // example, QLineEdit *SorszamEdit, *NaploEdit; captures "SorszamEdit, *NaploEdit", which is
    // split on commas and stripped of * into two names.
    static const Re member(QStringLiteral(R"re(^\s*(?:[\w:]+)\s*\*\s*(\w+(?:\s*,\s*\*\s*\w+)*)\s*(?:=\s*nullptr\s*)?;)re"),
                           Re::MultilineOption);
    struct Parsed {
      QString base;
      const Source* header;
      int offset;
      QSet<QString> members;
    };
    QHash<QString, Parsed> classes;
    QHash<QString, QString> variables;  // class -> form variable
    QSet<QString> bases;
    for (const Source& s : sources_) {
      if (!s.header) continue;
      for (auto it = classHead.globalMatch(s.code); it.hasNext();) {
        const auto m = it.next();
        Parsed p{m.captured(2), &s, int(m.capturedStart()), {}};
        const int open = int(m.capturedEnd()) - 1;
        // open is the class's opening brace, the last character classHead matched; end lands on
        // its closing brace.
        const int end = architecture::PastMatching(s.code, open, int(s.code.size()), u'{', u'}') - 1;
        const QString body = s.code.mid(open + 1, end - open - 1);
        for (auto mi = member.globalMatch(body); mi.hasNext();)
          for (QString name : mi.next().captured(1).split(u',')) p.members.insert(name.remove(u'*').trimmed());
        classes.insert(m.captured(1), p);
        bases.insert(m.captured(2));
      }
      for (auto it = formVariable.globalMatch(s.code); it.hasNext();) {
        const auto m = it.next();
        variables.insert(m.captured(1), m.captured(2));
      }
      for (auto it = anyHead.globalMatch(s.code); it.hasNext();) {
        const auto m = it.next();
        const int open = int(m.capturedEnd()) - 1;
        const int end = architecture::PastMatching(s.code, open, int(s.code.size()), u'{', u'}') - 1;
        classes_.push_back({m.captured(2), m.captured(3), &s, open + 1, end, m.captured(1) == QStringLiteral("struct")});
        bases_.insert(m.captured(2), m.captured(3));
      }
    }
    // Unlike Tree::TopBase, this climbs only through the classes classHead found, which are those
    // with a public base.
    auto topBase = [&](QString name) {
      for (int guard = 0; guard < 20 && classes.contains(name); ++guard) name = classes[name].base;
      return name;
    };
    for (auto it = classes.begin(); it != classes.end(); ++it) {
      const QString top = topBase(it.key());
      const bool window = top == QStringLiteral("QDialog") || top == QStringLiteral("QMainWindow");
      const bool hasVariable = variables.contains(it.key());
      // A form is either a QDialog or QMainWindow class that no other class derives from, or any
      // class with a form variable that is rooted in QDialog, QMainWindow or QWidget. So
      // TNaptarForm, a base without a variable, is no form, while TDatumvalDlg beneath it is one.
      if (!((window && !bases.contains(it.key())) || (hasVariable && (window || top == QStringLiteral("QWidget"))))) continue;
      const Source& h = *it->header;
      forms_.push_back({it.key(), h.path, h.LineAt(it->offset), variables.value(it.key()), it->members, h.family,
                        h.library});
      formUnits_.insert(h.unit);
    }
    // Sorted by name, because QHash iteration order would otherwise decide the order of the
    // breaches.
    std::sort(forms_.begin(), forms_.end(), [](const FormClass& a, const FormClass& b) { return a.name < b.name; });
  }

  QString root_;
  std::vector<Source> sources_;
  QHash<QString, int> byPath_;
  std::vector<FormClass> forms_;
  QSet<QString> formUnits_;
  std::vector<ClassDecl> classes_;
  QHash<QString, QString> bases_;  // class -> its first public base
};

// Every match of the pattern in the code of s, one breach a line.
void MatchCode(const Source& s, const Re& pattern, const std::function<QString(const QRegularExpressionMatch&)>& what,
               std::vector<Breach>& out) {
  int lastLine = -1;
  for (auto it = pattern.globalMatch(s.code); it.hasNext();) {
    const auto m = it.next();
    const QString text = what(m);
    if (text.isEmpty()) continue;
    const int line = s.LineAt(int(m.capturedStart()));
    if (line == lastLine) continue;
    lastLine = line;
    out.push_back({s.path, line, text});
  }
}

// In a form unit, a literal is SQL when it starts, after optional whitespace and in any case, with
// a statement keyword followed by whitespace. So "SELECT TAJ " is named, while "Frissítés (update)
// kész" passes. A second check finds sql:: calls, using-declarations of them, and .transaction(),
// .commit(), .rollback(), .prepare(" and .exec(" in code.
std::vector<Breach> FormSql(const Tree& tree) {
  static const Re statement(QStringLiteral(R"re(^\s*(SELECT|INSERT|UPDATE|DELETE|REPLACE|ALTER|CREATE|DROP|TRUNCATE)\s)re"),
                            Re::CaseInsensitiveOption);
  static const Re call(QStringLiteral(
      R"re(\b(?:platform::)?sql::(?:Exec|Scalar|Run|Transaction|RowWriter)\b|)re"
      R"re(\busing\s+namespace\s+(?:platform::)?sql\s*;|\busing\s+(?:platform::)?sql::(?:Exec|Scalar|Run|Transaction|RowWriter)\b|)re"
      R"re(\.\s*(?:transaction|commit|rollback)\s*\(\s*\)|\.\s*(?:prepare|exec)\s*\(\s*(?:QStringLiteral\s*\(\s*)?")re"));
  std::vector<Breach> out;
  for (const Source& s : tree.Sources()) {
    if (!tree.IsFormUnit(s)) continue;
    // Unlike MatchCode, this loop reports each matching literal, so two SQL literals on one line
    // give two breaches.
    for (const Literal& l : s.literals)
      if (statement.match(l.text).hasMatch())
        out.push_back({s.path, s.LineAt(l.offset), QStringLiteral("SQL in a form unit: ") + l.text.left(60)});
    MatchCode(s, call, [](const auto& m) { return QStringLiteral("database work in a form unit: ") + m.captured(0); }, out);
  }
  return out;
}

// A file reaches into another family's form in two ways. It may name the form's variable anywhere
// in its code, or, when it includes the form's header, write one of the form's pointer members
// after -> or a dot. A member name that a form of the file's own family also has is not counted.
std::vector<Breach> ForeignForm(const Tree& tree) {
  QHash<QString, QSet<QString>> familyMembers;  // members of the forms of each family
  QHash<QString, std::vector<const FormClass*>> formsOfHeader;
  for (const FormClass& f : tree.Forms()) {
    familyMembers[f.family] += f.members;
    formsOfHeader[f.header].push_back(&f);
  }
  std::vector<Breach> out;
  for (const Source& s : tree.Sources()) {
    // A program's entry makes its main window.
    if (s.family.isEmpty() || s.path.endsWith(QStringLiteral("/main.cpp"))) continue;
    for (const FormClass& f : tree.Forms()) {
      // Forms of the file's own family, and forms without a variable, are not looked for by
      // variable.
      if (f.family == s.family || f.variable.isEmpty()) continue;
      const Re use(QStringLiteral("\\b") + f.variable + QStringLiteral("\\b"));
      MatchCode(s, use, [&](const auto&) { return QStringLiteral("uses ") + f.variable + QStringLiteral(", the form variable of ") + f.family; }, out);
    }
    for (const Include& inc : s.includes) {
      auto it = formsOfHeader.find(inc.target);
      if (it == formsOfHeader.end()) continue;
      for (const FormClass* f : *it) {
        if (f->family == s.family) continue;
        QStringList names;
        for (const QString& m : f->members)
          if (!familyMembers.value(s.family).contains(m)) names << Re::escape(m);
        if (names.isEmpty()) continue;
        names.sort();
        // `ui.X` and `ui_->X` are the unit's own Designer form's widgets, whatever another form names.
        const Re use(QStringLiteral("(?<!\\bui)(?<!\\bui_)(?:->|\\.)\\s*(") + names.join(u'|') + QStringLiteral(")\\b"));
        MatchCode(s, use, [&](const auto& m) { return QStringLiteral("uses ") + m.captured(1) + QStringLiteral(" of ") + f->name + QStringLiteral(" (") + f->family + QStringLiteral(")"); },
                  out);
      }
    }
  }
  return out;
}

// The practice's state with one owner, which may stay a mutable value in a header: merkunit's
// settings, login, session values and modes; the service registry the libraries fill at start
// (and the drug data's date it keeps for the core); drug selection's feature switches, which the
// main window sets once. Anything else a dialog hands on goes as an argument or a return value.
bool PracticeState(const QString& path, const QString& name) {
  static const QSet<QString> wholeUnits{QStringLiteral("src/core/merkunit.h"), QStringLiteral("src/core/services.h")};
  static const QSet<QString> featureSwitches{
      QStringLiteral("PermanentDrugsEnabled"), QStringLiteral("MedicalAidsEnabled"), QStringLiteral("MagistralEnabled"),
      QStringLiteral("BathPrescriptionEnabled"), QStringLiteral("GpPrescriber"), QStringLiteral("DrugDataVersionDate")};
  if (wholeUnits.contains(path)) return true;
  return path == QStringLiteral("src/medication/gyogyunit.h") && featureSwitches.contains(name);
}

// A declaration with template arguments folded away ("QMap<int, QString> m" -> "QMapT m").
QString FoldTemplates(QString d) {
  static const Re templateArgs(QStringLiteral(R"re(<[^<>]*>)re"));
  while (templateArgs.match(d).hasMatch()) d.replace(templateArgs, QStringLiteral("T"));
  return d;
}

// A declaration is a function when a ( comes before any =. Chosen() const is one; QString x = f();
// is not; and a brace initialiser such as Marks{} has no ( and counts as data.
bool IsFunction(const QString& folded) {
  const int paren = int(folded.indexOf(u'(')), assign = int(folded.indexOf(u'='));
  return paren >= 0 && (assign < 0 || paren < assign);
}

// The public data members of a widget class that are neither static nor const, its widget and
// part pointers included: a form's widgets are its own, and a test reaches one by object name.
void PublicMembers(const ClassDecl& c, std::vector<Breach>& out) {
  static const Re access(QStringLiteral(R"re(\b(public|private|protected|signals|Q_SIGNALS)\s*(?:Q_SLOTS|slots)?\s*:(?!:)\s*$)re"));
  static const Re skipped(QStringLiteral(
      R"re(^(?:using|friend|typedef|static|enum|struct|class|union|template|constexpr|Q_DISABLE_COPY|explicit|virtual|operator)\b)re"));
  static const Re constant(QStringLiteral(R"re(\b(?:const|constexpr|constinit)\b)re"));
  const QString& code = c.header->code;
  // A struct's body starts public, a class's body private.
  bool isPublic = c.isStruct;
  int depth = 0, start = c.bodyStart;
  for (int i = c.bodyStart; i < c.bodyEnd; ++i) {
    const QChar ch = code[i];
    if (ch == u'{' || ch == u'(') {
      ++depth;
    } else if (ch == u'}' || ch == u')') {
      --depth;
      // A function's body ends the statement; a brace initialiser runs on to its semicolon.
      if (ch == u'}' && depth == 0) {
        int k = i + 1;
        while (k < c.bodyEnd && code[k].isSpace()) ++k;
        // Chosen() const { return chosen_; } is ended by its brace. struct Range { QDate from, to;
        // }; runs on to its ; and is then skipped as a struct.
        if (k >= c.bodyEnd || code[k] != u';') start = i + 1;
      }
    } else if (depth == 0 && ch == u':') {
      // The text since the last statement, up to this colon, counts as an access label only if it
      // ends in public, private, protected or a signals word; the colon of a constructor's
      // initialiser list does not.
      const auto m = access.match(code.mid(start, i + 1 - start));
      if (m.hasMatch()) {
        isPublic = m.captured(1) == QStringLiteral("public");
        start = i + 1;
      }
    } else if (depth == 0 && ch == u';') {
      int first = start;
      while (first < i && code[first].isSpace()) ++first;
      QString d = code.mid(start, i - start).simplified();
      start = i + 1;
      // When Q_OBJECT opens a statement, simplified leaves it followed by one space; removing nine
      // characters drops it, and first is moved past it to the declaration.
      if (d.startsWith(QStringLiteral("Q_OBJECT "))) {
        d.remove(0, 9);
        while (first < i && !code[first].isSpace()) ++first;  // past the macro
        while (first < i && code[first].isSpace()) ++first;
      }
      if (!isPublic || d.isEmpty() || skipped.match(d).hasMatch()) continue;
      const QString folded = FoldTemplates(d);
      if (IsFunction(folded)) continue;
      // Only the part before = is tested for const, so a const inside an initialiser does not
      // exempt a member.
      const QString declarator = folded.left(folded.indexOf(u'=') < 0 ? folded.size() : folded.indexOf(u'='));
      if (constant.match(declarator).hasMatch()) continue;
      out.push_back({c.header->path, c.header->LineAt(first),
                     QStringLiteral("a public data member of ") + c.name + QStringLiteral(": ") + d});
    }
  }
}

// Three checks feed one map keyed by path and line. emplace keeps the first text for a line, so a
// line found twice is named once, and the map yields the breaches sorted by path, then line.
std::vector<Breach> DialogHeaderValue(const Tree& tree) {
  static const Re declaration(QStringLiteral(R"re(^[ \t]*(?:inline|static|extern)\b[^;{}]*;)re"), Re::MultilineOption);
  static const Re inlineValue(QStringLiteral(R"re(^[ \t]*inline\b[^;{}]*;)re"), Re::MultilineOption);
  static const Re constant(QStringLiteral(R"re(\b(?:const|constexpr|constinit)\b)re"));
  static const Re formVariable(QStringLiteral(R"re(^inline \w+ ?\* ?(\w+) = nullptr;$)re"));
  static const Re declaredName(QStringLiteral(R"re((\w+)\s*(?:=.*)?;$)re"));
  QSet<QString> variables;
  for (const FormClass& f : tree.Forms()) variables.insert(f.variable);
  std::map<std::pair<QString, int>, QString> found;  // one breach a line
  auto add = [&](const Source& s, int offset, const QString& text) {
    found.emplace(std::make_pair(s.path, s.LineAt(offset)), text);
  };
  auto isFormVariable = [&](const QString& folded) {
    const auto v = formVariable.match(folded);
    return v.hasMatch() && variables.contains(v.captured(1));
  };
  // Namespace values of a dialog header, whatever their storage.
  QSet<QString> seen;
  for (const FormClass& f : tree.Forms()) {
    if (seen.contains(f.header)) continue;
    seen.insert(f.header);
    const Source& s = *tree.Find(f.header);
    // In a form header, this pattern runs over the whole file, class bodies included, and catches
    // any line-initial inline, static or extern statement without braces.
    for (auto it = declaration.globalMatch(s.code); it.hasNext();) {
      const auto m = it.next();
      const QString d = m.captured(0).simplified();
      if (constant.match(d).hasMatch()) continue;
      const QString folded = FoldTemplates(d);
      if (IsFunction(folded) || isFormVariable(folded)) continue;
      add(s, int(m.capturedStart()), QStringLiteral("a mutable value in a dialog header: ") + folded);
    }
  }
  // Mutable inline values at namespace scope of any header, the practice's state aside. A slot
  // for a routine (std::function) is wiring that the program or a test fills, not a value; the
  // one instance of a class the header declares (a form variable, a data module) is its object.
  static const Re instance(QStringLiteral(R"re(^inline (\w+) ?\* ?\w+ = nullptr;$)re"));
  for (const Source& s : tree.Sources()) {
    if (!s.header || !s.path.startsWith(QStringLiteral("src/"))) continue;
    std::vector<std::pair<int, int>> classBodies;
    for (const ClassDecl& c : tree.Classes())
      if (c.header == &s) classBodies.push_back({c.bodyStart, c.bodyEnd});
    for (auto it = inlineValue.globalMatch(s.code); it.hasNext();) {
      const auto m = it.next();
      const int at = int(m.capturedStart());
      // Statements inside the body of a class with a base are not treated as namespace values.
      if (std::any_of(classBodies.begin(), classBodies.end(), [at](const auto& b) { return at >= b.first && at < b.second; }))
        continue;
      const QString d = m.captured(0).simplified();
      if (constant.match(d).hasMatch() || d.startsWith(QStringLiteral("inline std::function<"))) continue;
      const QString folded = FoldTemplates(d);
      if (IsFunction(folded) || isFormVariable(folded)) continue;
      const auto own = instance.match(folded);
      // A pointer set to nullptr, whose type the same header declares with a body, is that class's
      // instance. book passes for class TBook {}, while lastParent does not, because QWidget is
      // not declared in that header.
      if (own.hasMatch() && Re(QStringLiteral("\\bclass\\s+") + own.captured(1) + QStringLiteral("\\b[^;]*\\{")).match(s.code).hasMatch())
        continue;
      // The declared name is the last word before = or ;. For example, inline bool DrugPickForKgy
      // = false; gives DrugPickForKgy, and inline QDate ChosenDate; gives ChosenDate.
      const QString name = declaredName.match(folded.left(folded.indexOf(u'=') < 0 ? folded.size() : folded.indexOf(u'=')) + u';').captured(1);
      if (PracticeState(s.path, name)) continue;
      add(s, at, QStringLiteral("a mutable value in a header: ") + folded);
    }
  }
  // Public data members of the widget classes of the families.
  for (const ClassDecl& c : tree.Classes()) {
    // Classes whose header lies in no family are not checked. The top base comes from bases_, so a
    // class that derives through another, like TDatumvalDlg through TNaptarForm, counts as a
    // dialog.
    if (c.header->family.isEmpty()) continue;
    const QString top = tree.TopBase(c.name);
    if (top != QStringLiteral("QDialog") && top != QStringLiteral("QWidget") && top != QStringLiteral("QMainWindow")) continue;
    std::vector<Breach> members;
    PublicMembers(c, members);
    for (const Breach& b : members) found.emplace(std::make_pair(b.file, b.line), b.text);
  }
  std::vector<Breach> out;
  for (const auto& [place, text] : found) out.push_back({place.first, place.second, text});
  return out;
}

// Collects the enums named ...Kind or ...Mode in family headers. Then, in each family header of
// the same family or one that directly includes the enum's header, a string-typed declaration
// whose name ends, case aside, in the enum's name is a breach. So const QString& visitKind beside
// VisitKind is named.
std::vector<Breach> StringMode(const Tree& tree) {
  static const Re enumHead(QStringLiteral(R"re(\benum\s+(?:class\s+|struct\s+)?(\w*(?:Kind|Mode))\b)re"));
  static const Re stringDeclaration(QStringLiteral(
      R"re(\b(?:QString|QChar|QLatin1String|QStringView|std::string|char\s*\*|char)\s*&?\s*(\w+)\s*(?=[,;)=\[{]))re"));
  struct ModeEnum {
    QString name;
    const Source* header;
  };
  std::vector<ModeEnum> enums;
  for (const Source& s : tree.Sources()) {
    if (!s.header || s.family.isEmpty()) continue;
    for (auto it = enumHead.globalMatch(s.code); it.hasNext();) enums.push_back({it.next().captured(1), &s});
  }
  std::vector<Breach> out;
  for (const Source& s : tree.Sources()) {
    if (!s.header || s.family.isEmpty()) continue;
    QStringList lines = s.code.split(u'\n');
    for (const ModeEnum& e : enums) {
      bool near = e.header->family == s.family;
      for (const Include& inc : s.includes) near |= inc.target == e.header->path;
      if (!near) continue;
      const QString lower = e.name.toLower();
      const Re typeUse(QStringLiteral("\\b") + e.name + QStringLiteral("\\b"));
      for (auto it = stringDeclaration.globalMatch(s.code); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).toLower().endsWith(lower)) continue;
        const int line = s.LineAt(int(m.capturedStart()));
        // The function that turns the string into the enum takes the string.
        if (typeUse.match(QString(lines.value(line - 1)).replace(m.captured(0), QString())).hasMatch()) continue;
        out.push_back({s.path, line, m.captured(0).simplified() + QStringLiteral(" where ") + e.header->path + QStringLiteral(" has the enum ") + e.name});
      }
    }
  }
  // One declaration can match several enums or several near headers, so breaches are sorted and
  // each file and line is kept once.
  std::sort(out.begin(), out.end(), [](const Breach& a, const Breach& b) {
    return a.file < b.file || (a.file == b.file && a.line < b.line);
  });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const Breach& a, const Breach& b) { return a.file == b.file && a.line == b.line; }),
            out.end());
  return out;
}

// A library's screen-fit tables: every screenfit_test.cpp below tests/<library>/.
std::vector<Breach> ScreenFit(const Tree& tree) {
  // Each form's name must appear as a whole word in the lexed code of its library's tables, so
  // TAmblapDlg mentioned only in a comment does not count. The tables are read once per library
  // and cached in tables.
  std::vector<Breach> out;
  QHash<QString, QString> tables;  // library -> the code of its tables
  for (const FormClass& f : tree.Forms()) {
    const QString folder = QStringLiteral("tests/") + f.library;
    if (!tables.contains(f.library)) {
      QString all;
      for (const QString& table : tree.Files(folder, QStringLiteral("screenfit_test.cpp"))) {
        QString code;
        std::vector<Literal> literals;
        Lex(tree.Read(table), code, literals);
        all += code;
      }
      tables.insert(f.library, all);
    }
    if (!Re(QStringLiteral("\\b") + f.name + QStringLiteral("\\b")).match(tables.value(f.library)).hasMatch())
      out.push_back({f.header, f.line, f.name + QStringLiteral(" is in no screen-fit table of ") + folder});
  }
  std::sort(out.begin(), out.end(), [](const Breach& a, const Breach& b) {
    return a.file < b.file || (a.file == b.file && a.line < b.line);
  });
  return out;
}

// Matches, in any case, an INSERT or REPLACE whose table name is followed straight by VALUE,
// VALUES, SELECT or (SELECT, with optional priority or IGNORE words and INTO. INSERT INTO recept
// VALUES matches; INSERT INTO naplo (a, b) VALUES and INSERT INTO sorsz (SDATUM) SELECT do not.
const Re& PositionalInsertPattern() {
  static const Re pattern(
      QStringLiteral(R"re(\b(?:INSERT|REPLACE)\s+(?:(?:LOW_PRIORITY|DELAYED|HIGH_PRIORITY|IGNORE)\s+)*(?:INTO\s+)?)re"
                     R"re([\w`.]+\s*(?:VALUES?\b|SELECT\b|\(\s*SELECT\b))re"),
      Re::CaseInsensitiveOption);
  return pattern;
}

std::vector<Breach> PositionalInsert(const Tree& tree) {
  std::vector<Breach> out;
  for (const Source& s : tree.Sources()) {
    // The dump writer and restorer move whole tables as dumps do, column for column.
    if (s.path.startsWith(QStringLiteral("src/platform/sqldump/"))) continue;
    for (const Literal& l : s.literals) {
      // Uses match, not globalMatch, so a literal gives at most one breach, placed at the line
      // where the literal starts.
      const auto m = PositionalInsertPattern().match(l.text);
      if (m.hasMatch()) out.push_back({s.path, s.LineAt(l.offset), QStringLiteral("an INSERT without its columns: ") + m.captured(0)});
    }
  }
  // SQL scripts under db/ are matched over their whole text with comments blanked, and every match
  // counts.
  for (const QString& path : tree.Files(QStringLiteral("db"), QStringLiteral("*.sql"))) {
    const QString code = StripSqlComments(tree.Read(path));
    const std::vector<int> starts = LineStarts(code);
    for (auto it = PositionalInsertPattern().globalMatch(code); it.hasNext();) {
      const auto m = it.next();
      // Counts the line starts at or before the match offset to get the match's line.
      const int line = int(std::upper_bound(starts.begin(), starts.end(), int(m.capturedStart())) - starts.begin());
      out.push_back({path, line, QStringLiteral("an INSERT without its columns: ") + m.captured(0).simplified()});
    }
  }
  return out;
}

// Which libraries each library may use: its DEPS in its CMakeLists.txt, and theirs.
QMap<QString, QSet<QString>> LibraryUses(const Tree& tree) {
  static const Re library(QStringLiteral(R"re(halvenor_library\(\s*(\w+)\s+DEPS([^)]*)\))re"));
  static const Re installer(QStringLiteral(R"re(target_link_libraries\(\s*installer_lib\s+PUBLIC([^)]*)\))re"));
  QMap<QString, QSet<QString>> direct;
  for (const QString& path : tree.Files(QStringLiteral("src"), QStringLiteral("CMakeLists.txt"))) {
    const auto m = library.match(tree.Read(path));
    // A CMakeLists without halvenor_library adds no library, and IncludeUp does not check a
    // library that is missing from the map.
    if (!m.hasMatch()) continue;
    const QStringList deps = m.captured(2).split(Re(QStringLiteral(R"re(\s+)re")), Qt::SkipEmptyParts);
    // For example, the clean test tree gives core {platform} and patients {core} as direct uses.
    direct[m.captured(1)] = QSet<QString>(deps.begin(), deps.end());
  }
  const auto m = installer.match(tree.Read(QStringLiteral("installer/CMakeLists.txt")));
  if (m.hasMatch()) {
    const QStringList deps = m.captured(1).split(Re(QStringLiteral(R"re(\s+)re")), Qt::SkipEmptyParts);
    direct[QStringLiteral("installer")] = QSet<QString>(deps.begin(), deps.end());
  }
  QMap<QString, QSet<QString>> uses;
  for (auto it = direct.begin(); it != direct.end(); ++it) {
    QSet<QString> all;
    QStringList todo(it->begin(), it->end());
    // Depth first over a work list. A library already seen is skipped, so a circle of DEPS still
    // ends. Names that are no library, such as Qt6::Core, ride along, so patients ends with {core,
    // platform, Qt6::Core}.
    while (!todo.isEmpty()) {
      const QString lib = todo.takeLast();
      if (all.contains(lib)) continue;
      all.insert(lib);
      for (const QString& d : direct.value(lib)) todo << d;
    }
    uses.insert(it.key(), all);
  }
  return uses;
}

// For example, core/merkunit.cpp including patients/visit/visitkind.h is named, because core may
// use only platform and Qt6::Core; its include of platform's sql.h passes.
std::vector<Breach> IncludeUp(const Tree& tree) {
  const QMap<QString, QSet<QString>> uses = LibraryUses(tree);
  std::vector<Breach> out;
  for (const Source& s : tree.Sources()) {
    if (s.library.isEmpty()) continue;
    for (const Include& inc : s.includes) {
      const Source* target = tree.Find(inc.target);
      // Includes that resolve to nothing, to a file outside any library, or to a file in the same
      // library are never breaches.
      if (!target || target->library.isEmpty() || target->library == s.library) continue;
      // Programs (src/halvenor) sit above every library.
      if (uses.contains(s.library) && !uses.value(s.library).contains(target->library))
        out.push_back({s.path, inc.line, s.library + QStringLiteral(" includes ") + inc.target + QStringLiteral(" of ") + target->library +
                                             QStringLiteral(", a library above it")});
    }
  }
  return out;
}

// Builds a graph of families joined by includes and finds its strongly connected components. For
// each component with more than one family, it reports the includes along one shortest circle
// through the alphabetically first family.
std::vector<Breach> FamilyCircle(const Tree& tree) {
  struct Edge {
    QString to;
    QString file;
    int line;
  };
  QMap<QString, std::vector<Edge>> edges;
  for (const Source& s : tree.Sources()) {
    if (s.family.isEmpty()) continue;
    for (const Include& inc : s.includes) {
      const Source* target = tree.Find(inc.target);
      if (!target || target->family.isEmpty() || target->family == s.family) continue;
      auto& list = edges[s.family];
      // Keeps one edge per pair of families, from the first include met. Sources are sorted by
      // path, so that is the lowest path and then the earliest include in it.
      if (std::none_of(list.begin(), list.end(), [&](const Edge& e) { return e.to == target->family; }))
        list.push_back({target->family, s.path, inc.line});
    }
  }
  // Strongly connected components (Tarjan); each with more than one family holds a circle.
  QHash<QString, int> index, low;
  QSet<QString> onStack;
  QStringList stack;
  std::vector<QStringList> components;
  int counter = 0;
  std::function<void(const QString&)> visit = [&](const QString& v) {
    index[v] = low[v] = counter++;
    stack << v;
    onStack.insert(v);
    for (const Edge& e : edges.value(v)) {
      if (!index.contains(e.to)) {
        visit(e.to);
        low[v] = std::min(low[v], low[e.to]);
      } else if (onStack.contains(e.to)) {
        low[v] = std::min(low[v], index[e.to]);
      }
    }
    if (low[v] == index[v]) {
      QStringList component;
      QString w;
      do {
        w = stack.takeLast();
        onStack.remove(w);
        component << w;
      } while (w != v);
      // A lone family is no circle; an include within a family never became an edge, so no family
      // reaches itself directly.
      if (component.size() > 1) components.push_back(component);
    }
  };
  for (auto it = edges.begin(); it != edges.end(); ++it)
    if (!index.contains(it.key())) visit(it.key());

  std::vector<Breach> out;
  for (QStringList component : components) {
    component.sort();
    const QSet<QString> inside(component.begin(), component.end());
    // The shortest way back round from the first family, found breadth first.
    const QString start = component.first();
    QHash<QString, Edge> via;
    QHash<QString, QString> from;
    QStringList queue{start};
    bool closed = false;
    Edge closing{};
    QString last;
    while (!queue.isEmpty() && !closed) {
      const QString v = queue.takeFirst();
      for (const Edge& e : edges.value(v)) {
        if (!inside.contains(e.to)) continue;
        // Searching breadth first, the first edge back into the start closes a shortest circle
        // through it; because the component is strongly connected, one is found.
        if (e.to == start) {
          closed = true;
          closing = e;
          last = v;
          break;
        }
        if (via.contains(e.to)) continue;
        via.insert(e.to, e);
        from.insert(e.to, v);
        queue << e.to;
      }
    }
    // path starts with the closing edge and follows from back to the start, adding the edge used
    // to reach each family on the way; names is built in reverse and then turned round.
    std::vector<Edge> path{closing};
    QStringList names{start, last};
    for (QString v = last; v != start; v = from.value(v)) {
      path.push_back(via.value(v));
      names << from.value(v);
    }
    std::reverse(names.begin(), names.end());
    const QString circle = names.join(QStringLiteral(" -> "));
    for (const Edge& e : path)
      out.push_back({e.file, e.line, QStringLiteral("includes ") + e.to + QStringLiteral(", closing the circle ") + circle});
  }
  std::sort(out.begin(), out.end(), [](const Breach& a, const Breach& b) {
    return a.file < b.file || (a.file == b.file && a.line < b.line);
  });
  return out;
}

}  // namespace

QString RuleName(Rule rule) {
  switch (rule) {
    case Rule::FormSql: return QStringLiteral("FormSql");
    case Rule::ForeignForm: return QStringLiteral("ForeignForm");
    case Rule::DialogHeaderValue: return QStringLiteral("DialogHeaderValue");
    case Rule::StringMode: return QStringLiteral("StringMode");
    case Rule::ScreenFit: return QStringLiteral("ScreenFit");
    case Rule::PositionalInsert: return QStringLiteral("PositionalInsert");
    case Rule::IncludeUp: return QStringLiteral("IncludeUp");
    case Rule::FamilyCircle: return QStringLiteral("FamilyCircle");
  }
  return {};
}

std::vector<Breach> Check(const QString& root, Rule rule) {
  // A new Tree for every call, so the planted test's second Check sees the files written after its
  // first.
  const Tree tree(root);
  switch (rule) {
    case Rule::FormSql: return FormSql(tree);
    case Rule::ForeignForm: return ForeignForm(tree);
    case Rule::DialogHeaderValue: return DialogHeaderValue(tree);
    case Rule::StringMode: return StringMode(tree);
    case Rule::ScreenFit: return ScreenFit(tree);
    case Rule::PositionalInsert: return PositionalInsert(tree);
    case Rule::IncludeUp: return IncludeUp(tree);
    case Rule::FamilyCircle: return FamilyCircle(tree);
  }
  return {};
}

QString Describe(const std::vector<Breach>& breaches) {
  QString text;
  for (const Breach& b : breaches) text += QStringLiteral("%1:%2: %3\n").arg(b.file).arg(b.line).arg(b.text);
  return text;
}

}  // namespace architecture

#include "includecheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <deque>
#include <optional>
#include <utility>

#include "sourcetext.h"

namespace includes {
namespace {

using architecture::Breach;
using architecture::PastMatching;
using Re = QRegularExpression;

// A namespace body of a file: [begin, end) of its code.
struct Scope {
  int begin = 0;
  int end = 0;
  QString name;  // qualified, "" for the global namespace
};

// One file of the include graph: a project source or header, a Qt header, or the header that
// uic makes of a form.
struct Unit {
  QString path;  // relative to the root for project files, absolute for Qt headers
  bool project = false;
  QString code;  // comments and literals blanked; in project files preprocessor lines too
  std::vector<int> lineStarts;
  std::vector<int> includes;
  // What it declares: the names declared directly in each namespace ("" the global one), the
  // namespaces it opens, the namespaces each namespace brings in by a using-directive, and
  // namespace aliases (qualified alias -> target as written).
  QHash<QString, QSet<QString>> names;
  QSet<QString> namespaces;
  QHash<QString, QStringList> usingDirectives;
  QHash<QString, QString> aliases;
  std::vector<Scope> scopes;
  // Calls of function-like macros where a declaration could stand: the project's own macros
  // may declare names (a service key each), so they are expanded once every file is read.
  struct MacroCall {
    QString ns;
    QString name;
    QStringList args;
  };
  std::vector<MacroCall> macroCalls;
  QSet<QString> qtClasses;  // defined here (a Qt header) or declared here (a project file)
  // Names this file declares with a Qt class's pointer or reference type (variables, members,
  // parameters, functions returning one): member access through them needs the class defined.
  QHash<QString, QSet<QString>> qtHandles;
  QHash<QString, QSet<QString>> qtParameters;  // the same for parameters: the file's own only
  // A Qt header's member functions by the Qt class they return by value or reference, and by
  // pointer: a call's value, or member access through what it returns, needs the class.
  QHash<QString, QSet<QString>> qtByValue;
  QHash<QString, QSet<QString>> qtByHandle;
  // Member functions that also return something else, by pointer and otherwise.
  QSet<QString> otherPointerFunctions;
  QSet<QString> otherFunctions;

  int LineAt(int offset) const { return architecture::LineAt(lineStarts, offset); }
};

// The text with template argument lists and parenthesised groups skipped from `at`, up to the
// first of the stop characters outside them; -1 when there is none.
int FindTopLevel(const QString& s, int at, const QString& stops, bool angles) {
  int paren = 0, angle = 0, brace = 0, bracket = 0;
  for (int i = at; i < s.size(); ++i) {
    const QChar c = s[i];
    const bool top = paren == 0 && angle == 0 && brace == 0 && bracket == 0;
    if (top && stops.contains(c)) return i;
    if (c == u'(') ++paren;
    else if (c == u')') paren = std::max(0, paren - 1);
    else if (c == u'{') ++brace;
    else if (c == u'}') brace = std::max(0, brace - 1);
    else if (c == u'[') ++bracket;
    else if (c == u']') bracket = std::max(0, bracket - 1);
    else if (angles && c == u'<' && paren == 0) ++angle;
    else if (angles && c == u'>' && paren == 0 && angle > 0 && (i == 0 || s[i - 1] != u'-')) --angle;
  }
  return -1;
}

// The identifier that ends just before `end` (white space skipped), and where it starts.
QString IdentifierBefore(const QString& s, int end, int* start = nullptr) {
  int k = end;
  while (k > 0 && s[k - 1].isSpace()) --k;
  const int last = k;
  while (k > 0 && (s[k - 1].isLetterOrNumber() || s[k - 1] == u'_')) --k;
  if (start) *start = k;
  return s.mid(k, last - k);
}

bool QualifiedBefore(const QString& s, int start) {
  int k = start;
  while (k > 0 && s[k - 1].isSpace()) --k;
  return k >= 2 && s[k - 1] == u':' && s[k - 2] == u':';
}

// A macro's name as this code base and Qt write them: capitals with an underscore.
bool MacroName(const QString& word) {
  static const Re macro(QStringLiteral(R"re(^[A-Z][A-Z0-9]*_[A-Z0-9_]*$)re"));
  return macro.match(word).hasMatch();
}

class Declarations {
 public:
  explicit Declarations(Unit& unit) : unit_(unit) {}

  // The declarations of code [from, to), which lies in namespace ns.
  void Walk(const QString& code, int from, int to, const QString& ns) {
    static const Re namespaceHead(QStringLiteral(R"re((?:^|[\s);}])(?:inline\s+)?namespace\s*([\w:]*)\s*$)re"));
    static const Re externBlock(QStringLiteral(R"re((?:^|\s)extern\s*"[^"]*"\s*$)re"));
    QString statement;
    QString body;  // the last brace body of the statement
    int segment = from;
    auto finish = [&] {
      Declare(statement, body, ns);
      statement.clear();
      body.clear();
    };
    for (int i = from; i < to;) {
      const QChar c = code[i];
      if (c == u'(') {
        i = PastMatching(code, i, to, u'(', u')');
      } else if (c == u';') {
        statement += code.mid(segment, i - segment);
        finish();
        segment = ++i;
      } else if (c == u'}') {  // a stray brace: the code is not what it seems; start afresh
        statement.clear();
        segment = ++i;
      } else if (c == u'{') {
        const int close = PastMatching(code, i, to, u'{', u'}') - 1;
        const QString head = statement + code.mid(segment, i - segment);
        const auto space = namespaceHead.match(head);
        if (space.hasMatch()) {
          QString inner = ns;
          for (const QString& part : space.captured(1).split(QStringLiteral("::"), Qt::SkipEmptyParts)) {
            unit_.names[inner].insert(part);
            inner = inner.isEmpty() ? part : inner + QStringLiteral("::") + part;
            unit_.namespaces.insert(inner);
          }
          unit_.scopes.push_back({i + 1, close, inner});
          Walk(code, i + 1, close, inner);
          statement.clear();
          body.clear();
        } else if (externBlock.match(head).hasMatch()) {
          Walk(code, i + 1, close, ns);
          statement.clear();
          body.clear();
        } else {
          statement = head + QStringLiteral("{}");
          body = code.mid(i + 1, close - i - 1);
          int next = close + 1;
          while (next < to && code[next].isSpace()) ++next;
          if (next < to && code[next] == u';') {
            finish();
            segment = i = next + 1;
            continue;
          }
          // A class or an initialiser goes on to its semicolon; a function body ends here.
          const bool goesOn = ClassLike(head) || FindTopLevel(head, 0, QStringLiteral("="), false) >= 0;
          if (!goesOn) finish();
        }
        segment = i = close + 1;
      } else {
        ++i;
      }
    }
    statement += code.mid(segment, to - segment);  // macro calls that bring their own semicolons
    finish();
  }

 private:
  bool ClassLike(const QString& head) {
    static const Re keyword(QStringLiteral(R"re(^\s*(?:\w+\s+)*(?:class|struct|union|enum)\b)re"));
    return keyword.match(StripPrefixes(head, QString(), false)).hasMatch();
  }

  void NoteMacroCall(const QString& ns, const QString& name, QString args) {
    args = args.mid(1, args.size() - 2);
    QStringList list;
    for (const QString& a : args.split(u',')) list << a.trimmed();
    unit_.macroCalls.push_back({ns, name, list});
  }

  // The statement without template heads, attributes and leading macro calls (noted when
  // `note` is set).
  QString StripPrefixes(QString s, const QString& ns, bool note) {
    static const Re attribute(QStringLiteral(R"re(\[\[.*?\]\])re"));
    static const Re macroCall(QStringLiteral(R"re(^\s*([A-Z][A-Z0-9_]*)\s*(\([^()]*\))?)re"));
    s.remove(attribute);
    for (bool changed = true; changed;) {
      changed = false;
      s = s.trimmed();
      if (s.startsWith(QStringLiteral("template")) && s.mid(8).trimmed().startsWith(u'<')) {
        const int open = int(s.indexOf(u'<'));
        s = s.mid(PastMatching(s, open, int(s.size()), u'<', u'>'));
        changed = true;
        continue;
      }
      const auto m = macroCall.match(s);
      if (m.hasMatch() && MacroName(m.captured(1)) && (m.capturedEnd() < s.size() || m.hasCaptured(2))) {
        if (note && m.hasCaptured(2)) NoteMacroCall(ns, m.captured(1), m.captured(2));
        s = s.mid(m.capturedEnd());
        changed = true;
      }
    }
    return s;
  }

  void Add(const QString& ns, const QString& name) {
    if (!name.isEmpty() && (name[0].isLetter() || name[0] == u'_')) unit_.names[ns].insert(name);
  }

  void Declare(const QString& raw, const QString& body, const QString& ns) {
    static const Re flags(QStringLiteral(R"re(\bQ_DECLARE_FLAGS\s*\(\s*(\w+))re"));
    static const Re usingDirective(QStringLiteral(R"re(^using\s+namespace\s+([\w:]+)\s*$)re"));
    static const Re usingAlias(QStringLiteral(R"re(^using\s+(\w+)\s*=)re"));
    static const Re usingDeclaration(QStringLiteral(R"re(^using\s+(?:typename\s+)?(?:[\w:]*::)?(\w+)\s*$)re"));
    static const Re namespaceAlias(QStringLiteral(R"re(^namespace\s+(\w+)\s*=\s*([\w:]+)\s*$)re"));
    static const Re classHead(QStringLiteral(
        R"re(^(?:\w+\s+)*?(class|struct|union|enum)\s+(?:(class|struct)\s+)?(?:[A-Z][A-Z0-9_]*(?:\([^()]*\))?\s+)*(\w+)\s*)re"));
    for (auto it = flags.globalMatch(raw); it.hasNext();) Add(ns, it.next().captured(1));
    const QString s = StripPrefixes(raw, ns, true).simplified();
    if (s.isEmpty() || s.startsWith(QStringLiteral("friend ")) || s.startsWith(QStringLiteral("static_assert")))
      return;
    if (const auto m = usingDirective.match(s); m.hasMatch()) {
      unit_.usingDirectives[ns] << m.captured(1);
      return;
    }
    if (const auto m = usingAlias.match(s); m.hasMatch()) return Add(ns, m.captured(1));
    if (const auto m = usingDeclaration.match(s); m.hasMatch()) return Add(ns, m.captured(1));
    if (const auto m = namespaceAlias.match(s); m.hasMatch()) {
      Add(ns, m.captured(1));
      unit_.aliases.insert(ns.isEmpty() ? m.captured(1) : ns + QStringLiteral("::") + m.captured(1), m.captured(2));
      return;
    }
    if (s.startsWith(QStringLiteral("typedef "))) {
      const int pointer = int(s.indexOf(QStringLiteral("(*")));
      if (pointer >= 0) return Add(ns, IdentifierBefore(s, int(s.indexOf(u')', pointer))));
      QString rest = s;
      while (rest.endsWith(u']')) rest = rest.left(rest.lastIndexOf(u'[')).trimmed();
      return Add(ns, IdentifierBefore(rest, int(rest.size())));
    }
    if (const auto m = classHead.match(s); m.hasMatch()) {
      const QString after = s.mid(m.capturedEnd());
      const bool isClass = after.isEmpty() || after.startsWith(u'{') || after.startsWith(u':') ||
                           after.startsWith(QStringLiteral("final")) || after.startsWith(u';');
      if (isClass) {
        Add(ns, m.captured(3));
        if (m.captured(1) == QStringLiteral("enum") && m.captured(2).isEmpty()) {
          // An unscoped enum's enumerators are names of the namespace.
          for (const QString& item : body.split(u',')) Add(ns, item.trimmed().section(u' ', 0, 0).section(u'=', 0, 0));
        }
        return;
      }
    }
    Declarators(s, ns);
  }

  // A function's or variables' names: the identifier before the first top-level "(", "=", "{",
  // "[" or ";" (template argument lists skipped), and after each top-level comma.
  void Declarators(const QString& s, const QString& ns) {
    int at = 0;
    for (;;) {
      const int stop = FindTopLevel(s, at, QStringLiteral("(={[,;"), true);
      if (stop < 0) {
        int start = 0;
        const QString name = IdentifierBefore(s, int(s.size()), &start);
        if (!QualifiedBefore(s, start)) Add(ns, name);
        return;
      }
      int start = 0;
      const QString name = IdentifierBefore(s, stop, &start);
      if (s[stop] == u'(') {
        static const QSet<QString> notNames{QStringLiteral("decltype"), QStringLiteral("alignas"),
                                            QStringLiteral("__attribute__"), QStringLiteral("noexcept"),
                                            QStringLiteral("__declspec")};
        if (notNames.contains(name) || MacroName(name)) {
          at = PastMatching(s, stop, int(s.size()), u'(', u')');
          continue;
        }
        static const Re functionPointer(QStringLiteral(R"re(^\(\s*[*&^]\s*(\w+)\s*\))re"));
        if (const auto m = functionPointer.match(s.mid(stop)); m.hasMatch()) return Add(ns, m.captured(1));
      }
      if (name == QStringLiteral("operator") || QualifiedBefore(s, start)) return;
      Add(ns, name);
      if (s[stop] == u'(') return;
      // Further declarators of the same statement.
      int comma = stop;
      while ((comma = FindTopLevel(s, comma + (s[comma] == u',' ? 1 : 0), QStringLiteral(","), false)) >= 0) {
        static const Re next(QStringLiteral(R"re(^\s*[*&]*\s*(\w+))re"));
        const auto m = next.match(s.mid(comma + 1));
        if (m.hasMatch()) Add(ns, m.captured(1));
        ++comma;
      }
      return;
    }
  }

  Unit& unit_;
};

// Blanks every preprocessor line (with its continuation lines) of the code.
void BlankPreprocessor(QString& code) {
  static const Re directive(QStringLiteral(R"re(^[ \t]*#(?:[^\n]*\\\n)*[^\n]*)re"), Re::MultilineOption);
  for (auto it = directive.globalMatch(code); it.hasNext();) {
    const auto m = it.next();
    architecture::Blank(code, int(m.capturedStart()), int(m.capturedEnd()));
  }
}

class Graph {
 public:
  Graph(const QString& root, const QString& qtHeaders) : root_(QDir(root).absolutePath()) {
    qtDirs_ << QDir(qtHeaders).absolutePath();
    for (const QFileInfo& module : QDir(qtHeaders).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
      qtDirs_ << module.absoluteFilePath();
      // Qt's classes: every header named after a class that Qt installs, save those that only
      // define a macro (QStringLiteral).
      for (const QFileInfo& f : QDir(module.absoluteFilePath()).entryInfoList(QDir::Files, QDir::Name))
        if (qtClassName().match(f.fileName()).hasMatch() && !classHeaders_.contains(f.fileName()))
          classHeaders_.insert(f.fileName(), f.absoluteFilePath());
    }
    projectDirs_ = {root_ + QStringLiteral("/src"), root_ + QStringLiteral("/tests"), root_};
    for (const char* top : {"src", "tests", "installer", "tools", "bench"}) {
      QDirIterator it(root_ + u'/' + QLatin1String(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                      QDirIterator::Subdirectories);
      QStringList found;
      while (it.hasNext()) found << it.next();
      found.sort();
      for (const QString& f : found) project_.push_back(Load(f, true));
    }
    for (int id : project_) ExpandMacros(units_[id]);
    for (Unit& u : units_)
      for (const QString& ns : u.namespaces) knownNamespaces_.insert(ns);
    knownNamespaces_.remove(QStringLiteral("std"));
  }

  static const Re& qtClassName() {
    static const Re name(QStringLiteral(R"re(^Q[A-Z][A-Za-z0-9]*$)re"));
    return name;
  }

  const std::vector<int>& Project() const { return project_; }
  const Unit& At(int id) const { return units_[id]; }

  // Every file the unit reaches through its includes, itself first.
  std::vector<int> Closure(int id) {
    ++stamp_;
    seen_.resize(units_.size(), 0);
    std::vector<int> out{id};
    seen_[id] = stamp_;
    for (size_t k = 0; k < out.size(); ++k)
      for (int next : units_[out[k]].includes)
        if (seen_[next] != stamp_) {
          seen_[next] = stamp_;
          out.push_back(next);
        }
    return out;
  }

  bool KnownNamespace(const QString& ns) const { return knownNamespaces_.contains(ns); }

  // Whether the unit is in the closure Closure() made last.
  bool InClosure(int id) const { return id < int(seen_.size()) && seen_[id] == stamp_; }

  // Whether the last closure defines the Qt class: it holds the class's own header or a Qt
  // header with its definition; with `declared`, a project file's forward declaration counts.
  bool Reaches(const QString& name, bool declared) {
    const int home = QtClassHeader(name);
    if (home >= 0 && InClosure(home)) return true;
    for (int id : classUnits_.value(name))
      if (InClosure(id) && (declared || !units_[id].project)) return true;
    return false;
  }

  // The Qt classes behind a name or a member function, as the last closure declares them.
  // A function that a reached Qt header also declares with another return type (begin(),
  // which a container returns an iterator from) says nothing.
  QSet<QString> Handles(int file, const QString& name) const {
    QSet<QString> out = Reached(handles_, name);
    return out.unite(units_[file].qtParameters.value(name));
  }
  // (a member reached through what it returns: only another pointer makes it ambiguous).
  QSet<QString> ByValue(const QString& function) const {
    return Ambiguous(otherFunctions_, function) || Ambiguous(otherPointerFunctions_, function)
               ? QSet<QString>()
               : Reached(byValue_, function);
  }
  QSet<QString> ByHandle(const QString& function) const {
    return Ambiguous(otherPointerFunctions_, function) ? QSet<QString>() : Reached(byHandle_, function);
  }

  // Qt's header for the class (the one its class-named header includes), or -1 when the name is
  // no Qt class.
  int QtClassHeader(const QString& name) {
    if (homes_.contains(name)) return homes_.value(name);
    int home = -1;
    const QString forwarding = classHeaders_.value(name);
    if (!forwarding.isEmpty()) {
      const int id = Load(forwarding, false);
      home = units_[id].includes.empty() ? id : units_[id].includes.front();
      static const Re define(QStringLiteral(R"re(#\s*define\s+(\w+))re"));
      for (auto it = define.globalMatch(units_[home].code); it.hasNext();)
        if (it.next().captured(1) == name) home = -1;
    }
    homes_.insert(name, home);
    return home;
  }

 private:
  // A file's unit, made once per path so that an include circle ends, and the file's text when
  // the unit is new and the file can be read.
  std::pair<int, std::optional<QString>> Register(const QString& absolute, const QString& path, bool project) {
    if (const auto it = byPath_.find(path); it != byPath_.end()) return {*it, std::nullopt};
    const int id = int(units_.size());
    byPath_.insert(path, id);
    units_.push_back({});
    units_[id].path = path;
    units_[id].project = project;
    QFile f(absolute);
    if (!f.open(QIODevice::ReadOnly)) return {id, std::nullopt};
    return {id, QString::fromUtf8(f.readAll())};
  }

  int Load(const QString& absolute, bool project) {
    const QString path = project ? QDir(root_).relativeFilePath(absolute) : absolute;
    const auto [id, read] = Register(absolute, path, project);
    if (!read) return id;
    const QString& text = *read;
    Unit u;
    u.path = path;
    u.project = project;
    std::vector<architecture::Literal> literals;
    architecture::Lex(text, u.code, literals);
    u.lineStarts = architecture::LineStarts(text);
    static const Re include(QStringLiteral(R"re(^[ \t]*#[ \t]*include[ \t]*([<"]))re"), Re::MultilineOption);
    struct Wanted {
      QString name;
      bool quoted;
    };
    std::vector<Wanted> wanted;
    for (auto it = include.globalMatch(u.code); it.hasNext();) {
      const auto m = it.next();
      const bool quoted = m.captured(1) == QStringLiteral("\"");
      const int from = int(m.capturedEnd());
      const int end = int(text.indexOf(quoted ? u'"' : u'>', from));
      if (end > from) wanted.push_back({text.mid(from, end - from), quoted});
    }
    if (project) {
      static const Re define(QStringLiteral(R"re(^[ \t]*#[ \t]*define[ \t]+(\w+)\(([^)]*)\)((?:[^\n]*\\\n)*[^\n]*))re"),
                             Re::MultilineOption);
      for (auto it = define.globalMatch(u.code); it.hasNext();) {
        const auto m = it.next();
        QStringList params;
        for (const QString& p : m.captured(2).split(u',')) params << p.trimmed();
        macros_.insert(m.captured(1), {params, QString(m.captured(3)).replace(QStringLiteral("\\\n"), QStringLiteral(" "))});
      }
      BlankPreprocessor(u.code);
      Declarations(u).Walk(u.code, 0, int(u.code.size()), QString());
      static const Re forward(QStringLiteral(
          R"re(\b(?:class|struct)\s+(Q[A-Z]\w*)\s*[;{:]|\bQT_FORWARD_DECLARE_(?:CLASS|STRUCT)\s*\(\s*(Q[A-Z]\w*)\s*\))re"));
      for (auto it = forward.globalMatch(u.code); it.hasNext();) {
        const auto m = it.next();
        u.qtClasses.insert(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
      }
      static const Re handle(QStringLiteral(R"re(\b(Q[A-Z]\w*)\s*[*&]\s*(?:const\s+)?(\w+)((?:\s*,\s*\*\s*\w+)*))re"));
      for (auto it = handle.globalMatch(u.code); it.hasNext();) {
        const auto m = it.next();
        int before = int(m.capturedStart());
        while (before > 0 && u.code[before - 1].isSpace()) --before;
        if (before >= 5 && QStringView(u.code).mid(before - 5, 5) == u"const")
          for (before -= 5; before > 0 && u.code[before - 1].isSpace();) --before;
        const bool parameter = before > 0 && (u.code[before - 1] == u'(' || u.code[before - 1] == u',');
        (parameter ? u.qtParameters : u.qtHandles)[m.captured(2)].insert(m.captured(1));
        for (QString more : m.captured(3).split(u',', Qt::SkipEmptyParts))
          u.qtHandles[more.remove(u'*').trimmed()].insert(m.captured(1));
      }
    } else {
      // A definition, not a forward declaration: a class head with its body or base, an enum,
      // or an alias.
      static const Re definition(QStringLiteral(
          R"re(\b(?:class|struct|union)\s+(?:[A-Z][A-Z0-9_]*(?:\([^()]*\))?\s+)*(Q[A-Z]\w*)\s*(?:final\s*)?(?:\{|:(?!:)))re"
          R"re(|\benum\s+(?:class\s+|struct\s+)?(Q[A-Z]\w*)\s*(?::[^;{]*)?\{)re"
          R"re(|\busing\s+(Q[A-Z]\w*)\s*=|\btypedef\b[^;{}]*?\b(Q[A-Z]\w*)\s*;)re"));
      for (auto it = definition.globalMatch(u.code); it.hasNext();) {
        const auto m = it.next();
        for (int g = 1; g <= 4; ++g)
          if (!m.captured(g).isEmpty()) u.qtClasses.insert(m.captured(g));
      }
      static const Re function(QStringLiteral(
          R"re((?:^|[\s;{}])(?:const\s+)?(Q[A-Z]\w*)\s*([*&]?)\s*([a-z]\w*)\s*\((?!\s*\)\s*[;,=]))re"));
      for (auto it = function.globalMatch(u.code); it.hasNext();) {
        const auto m = it.next();
        (m.captured(2) == QStringLiteral("*") ? u.qtByHandle : u.qtByValue)[m.captured(3)].insert(m.captured(1));
      }
      static const Re other(QStringLiteral(
          R"re((?:^|[\s;{}])(?:const\s+)?(?!(?:return|else|new|delete|case|throw|typename|goto|co_return)\b)([A-Za-z_][\w:]*)(?:<[^;{}()]*>)?\s*([*&]*)\s*([a-z]\w*)\s*\()re"));
      for (auto it = other.globalMatch(u.code); it.hasNext();) {
        const auto m = it.next();
        if (qtClassName().match(m.captured(1)).hasMatch()) continue;
        (m.captured(2).contains(u'*') ? u.otherPointerFunctions : u.otherFunctions).insert(m.captured(3));
      }
    }
    Index(id, u);
    units_[id] = std::move(u);
    const QString dir = QFileInfo(absolute).absolutePath();
    std::vector<int> targets;
    for (const Wanted& w : wanted) {
      const QString found = Resolve(w.name, w.quoted, dir, project);
      if (!found.isEmpty()) {
        targets.push_back(Load(found, found.startsWith(root_ + u'/')));
      } else if (project && w.name.startsWith(QStringLiteral("ui_")) && w.name.endsWith(QStringLiteral(".h"))) {
        const QString form = dir + u'/' + w.name.mid(3, w.name.size() - 5) + QStringLiteral(".ui");
        if (QFileInfo::exists(form)) targets.push_back(LoadForm(form));
      }
    }
    units_[id].includes = std::move(targets);
    return id;
  }

  // As the compiler searches: a quoted name beside the including file first, then the include
  // folders (the project's, then Qt's and its modules').
  QString Resolve(const QString& name, bool quoted, const QString& dir, bool project) const {
    QStringList folders;
    if (quoted) folders << dir;
    if (project) folders << projectDirs_;
    folders << qtDirs_;
    for (const QString& folder : folders) {
      const QString candidate = QDir::cleanPath(folder + u'/' + name);
      if (QFileInfo(candidate).isFile()) return candidate;
    }
    return {};
  }

  // The header uic writes for a form: the Qt header of each class the form uses, the headers of
  // its promoted widgets, and the form's class in namespace Ui.
  int LoadForm(const QString& form) {
    const auto [id, read] = Register(form, QDir(root_).relativeFilePath(form), true);
    if (!read) return id;
    const QString& xml = *read;
    static const Re formClass(QStringLiteral(R"re(<class>(\w+)</class>)re"));
    static const Re usedClass(QStringLiteral(R"re(class="(Q\w+)")re"));
    static const Re header(QStringLiteral(R"re(<header[^>]*>([^<]+)</header>)re"));
    const QString name = formClass.match(xml).captured(1);
    units_[id].names[QStringLiteral("Ui")].insert(name);
    units_[id].names[QString()].insert(QStringLiteral("Ui_") + name);
    units_[id].names[QString()].insert(QStringLiteral("Ui"));
    units_[id].namespaces.insert(QStringLiteral("Ui"));
    QStringList qt{QStringLiteral("QVariant"), QStringLiteral("QApplication")};
    for (auto it = usedClass.globalMatch(xml); it.hasNext();) qt << it.next().captured(1);
    // The form's widgets are members of its class: `ui_->Grid->...` reaches into the widget's class.
    static const Re widget(QStringLiteral(R"re(<widget class="(Q\w+)" name="(\w+)")re"));
    for (auto it = widget.globalMatch(xml); it.hasNext();) {
      const auto m = it.next();
      handles_[m.captured(2)].push_back({id, m.captured(1)});
    }
    const std::pair<const char*, const char*> implied[] = {{"<iconset", "QIcon"},     {"<action ", "QAction"},
                                                           {"<buttongroup", "QButtonGroup"}, {"<spacer", "QSpacerItem"},
                                                           {"<font>", "QFont"},      {"<palette>", "QPalette"}};
    for (const auto& [tag, cls] : implied)
      if (xml.contains(QLatin1String(tag))) qt << QLatin1String(cls);
    std::vector<int> targets;
    for (const QString& cls : qt)
      if (const QString found = Resolve(cls, false, QString(), false); !found.isEmpty()) targets.push_back(Load(found, false));
    for (auto it = header.globalMatch(xml); it.hasNext();) {
      const QString found = Resolve(it.next().captured(1), true, QFileInfo(form).absolutePath(), true);
      if (!found.isEmpty()) targets.push_back(Load(found, found.startsWith(root_ + u'/')));
    }
    units_[id].includes = std::move(targets);
    return id;
  }

  using Owners = QHash<QString, std::vector<std::pair<int, QString>>>;  // name -> (unit, Qt class)

  void Index(int id, const Unit& u) {
    for (const QString& name : u.qtClasses) classUnits_[name].push_back(id);
    for (const QString& name : u.otherFunctions) otherFunctions_[name].push_back(id);
    for (const QString& name : u.otherPointerFunctions) otherPointerFunctions_[name].push_back(id);
    const std::pair<Owners*, const QHash<QString, QSet<QString>>*> tables[] = {
        {&handles_, &u.qtHandles}, {&byValue_, &u.qtByValue}, {&byHandle_, &u.qtByHandle}};
    for (const auto& [owners, table] : tables)
      for (auto it = table->begin(); it != table->end(); ++it)
        for (const QString& cls : *it) (*owners)[it.key()].push_back({id, cls});
  }

  bool Ambiguous(const QHash<QString, std::vector<int>>& others, const QString& function) const {
    for (int id : others.value(function))
      if (InClosure(id)) return true;
    return false;
  }

  QSet<QString> Reached(const Owners& owners, const QString& name) const {
    QSet<QString> out;
    for (const auto& [id, cls] : owners.value(name))
      if (InClosure(id)) out.insert(cls);
    return out;
  }

  // The declarations that the project's own macros make where they are called.
  void ExpandMacros(Unit& u) {
    for (const Unit::MacroCall& call : u.macroCalls) {
      if (!macros_.contains(call.name)) continue;
      const Macro& macro = macros_[call.name];
      QString text = macro.body;
      for (int k = 0; k < macro.params.size() && k < call.args.size(); ++k) {
        const QString param = QRegularExpression::escape(macro.params[k]);
        text.replace(Re(QStringLiteral("#\\s*") + param + QStringLiteral("\\b")), QStringLiteral("\"\""));
        text.replace(Re(QStringLiteral("\\b") + param + QStringLiteral("\\b")), call.args[k]);
      }
      Declarations(u).Walk(text, 0, int(text.size()), call.ns);
    }
  }

  struct Macro {
    QStringList params;
    QString body;
  };

  QString root_;
  QHash<QString, Macro> macros_;
  QStringList qtDirs_;
  QStringList projectDirs_;
  QHash<QString, QString> classHeaders_;  // Qt class -> its class-named header
  QHash<QString, int> homes_;
  std::deque<Unit> units_;  // a deque: units read later leave references to earlier ones valid
  QHash<QString, int> byPath_;
  std::vector<int> project_;
  QSet<QString> knownNamespaces_;
  QHash<QString, std::vector<int>> classUnits_;  // Qt class -> the units defining or declaring it
  QHash<QString, std::vector<int>> otherFunctions_;
  QHash<QString, std::vector<int>> otherPointerFunctions_;
  Owners handles_;
  Owners byValue_;
  Owners byHandle_;
  std::vector<int> seen_;
  int stamp_ = 0;
};

// What the project units of a closure declare, merged.
struct Reach {
  QHash<QString, QSet<QString>> names;
  QSet<QString> namespaces;
  QHash<QString, QStringList> usingDirectives;
  QHash<QString, QString> aliases;
  QStringList fileDirectives;  // using-directives anywhere in the file: they steer its lookups

  Reach(Graph& graph, const std::vector<int>& closure) {
    for (int id : closure) {
      const Unit& u = graph.At(id);
      if (!u.project) continue;
      for (auto it = u.names.begin(); it != u.names.end(); ++it) names[it.key()].unite(*it);
      namespaces.unite(u.namespaces);
      for (auto it = u.usingDirectives.begin(); it != u.usingDirectives.end(); ++it) {
        usingDirectives[it.key()] << *it;
        for (const QString& target : *it) fileDirectives << Qualify(it.key(), target, graph);
      }
      for (auto it = u.aliases.begin(); it != u.aliases.end(); ++it) aliases.insert(it.key(), *it);
    }
  }

  // A using-directive's target as the project knows it, looked up from the scope outwards.
  static QString Qualify(QString scope, const QString& target, const Graph& graph) {
    for (;;) {
      const QString q = scope.isEmpty() ? target : scope + QStringLiteral("::") + target;
      if (graph.KnownNamespace(q)) return q;
      if (scope.isEmpty()) return target;
      scope = scope.contains(QStringLiteral("::")) ? scope.section(QStringLiteral("::"), 0, -2) : QString();
    }
  }

  bool Declares(const QString& ns, const QString& name, const Graph& graph) const {
    if (names.value(ns).contains(name)) return true;
    for (const QString& target : usingDirectives.value(ns))
      if (const QString q = Qualify(ns, target, graph); q != ns && names.value(q).contains(name)) return true;
    return false;
  }
};

QString Parent(const QString& ns) {
  return ns.contains(QStringLiteral("::")) ? ns.section(QStringLiteral("::"), 0, -2) : QString();
}

QString Join(const QString& ns, const QString& name) {
  return ns.isEmpty() ? name : ns + QStringLiteral("::") + name;
}

std::vector<Breach> ProjectNames(Graph& graph) {
  static const Re chain(QStringLiteral(R"re((?<![\w:.])(?<!->)([A-Za-z_]\w*(?:::[A-Za-z_~]\w*)+))re"));
  // Where each namespace's names are declared, to say which header a breach wants.
  QHash<QString, QString> declaredIn;
  for (int id : graph.Project()) {
    const Unit& u = graph.At(id);
    if (!u.path.endsWith(QStringLiteral(".h"))) continue;
    for (auto it = u.names.begin(); it != u.names.end(); ++it)
      for (const QString& name : *it) {
        const QString key = Join(it.key(), name);
        if (!declaredIn.contains(key)) declaredIn.insert(key, u.path);
      }
  }
  std::vector<Breach> out;
  for (int id : graph.Project()) {
    const Unit& u = graph.At(id);
    const Reach reach(graph, graph.Closure(id));
    QSet<QString> reported;
    for (auto it = chain.globalMatch(u.code); it.hasNext();) {
      const auto m = it.next();
      const QStringList parts = m.captured(1).split(QStringLiteral("::"));
      // The innermost namespace around the use.
      QString scope;
      int width = INT_MAX;
      for (const Scope& s : u.scopes)
        if (m.capturedStart() >= s.begin && m.capturedStart() < s.end && s.end - s.begin < width) {
          width = s.end - s.begin;
          scope = s.name;
        }
      // The first part names a namespace as lookup finds it: in the enclosing namespaces from
      // the innermost out, then in those the file's using-directives bring in.
      QStringList lookIn;
      for (QString s = scope;; s = Parent(s)) {
        lookIn << s;
        if (s.isEmpty()) break;
      }
      lookIn << reach.fileDirectives;
      QString ns;
      for (const QString& s : lookIn) {
        const QString q = Join(s, parts[0]);
        if (reach.namespaces.contains(q)) {
          ns = q;
        } else if (reach.aliases.contains(q)) {
          ns = Reach::Qualify(s, reach.aliases.value(q), graph);
        }
        if (!ns.isEmpty()) break;
      }
      if (ns.isEmpty())
        for (const QString& s : lookIn)
          if (graph.KnownNamespace(Join(s, parts[0]))) {
            ns = Join(s, parts[0]);
            break;
          }
      if (ns.isEmpty()) continue;
      // The longest run of namespaces, then the name in the last of them; a use that is all
      // namespaces (a using-directive) wants its last namespace declared in the one before.
      int k = 1;
      while (k < parts.size() && (reach.namespaces.contains(Join(ns, parts[k])) || graph.KnownNamespace(Join(ns, parts[k])))) {
        ns = Join(ns, parts[k]);
        ++k;
      }
      QString owner = ns, name;
      if (k < parts.size()) {
        name = parts[k];
      } else {
        name = parts.last();
        owner = Parent(ns);
        if (Join(owner, name) != ns) continue;  // reached through an alias
      }
      if (reach.Declares(owner, name, graph)) continue;
      const QString what = Join(owner, name);
      if (reported.contains(what)) continue;
      reported.insert(what);
      QString text = what + QStringLiteral(" is declared in no file this one includes");
      if (const QString where = declaredIn.value(what); !where.isEmpty()) text += QStringLiteral(" (") + where + u')';
      out.push_back({u.path, u.LineAt(int(m.capturedStart())), text});
    }
  }
  return out;
}

// Whether the class named at [start, end) is used where it must be complete: made with new,
// constructed or cast to, a member named through it, a value declared in a source file, or a
// member reached through the pointer a template call returns (findChild<QLabel*>(...)->).
bool NeedsDefinition(const Unit& u, int start, int end) {
  static const Re newBefore(QStringLiteral(R"re(\bnew\s+$)re"));
  static const Re construct(QStringLiteral(R"re(^\s*(?:::|\(|\{))re"));
  static const Re value(QStringLiteral(R"re(^\s+[A-Za-z_]\w*\s*[;({=\[])re"));
  static const Re templateCall(QStringLiteral(R"re(^\s*\*?\s*>\s*\()re"));
  static const Re declarationBefore(QStringLiteral(R"re(\b(?:class|struct|friend)\s+$)re"));
  const QString before = u.code.mid(std::max(0, start - 20), std::min(start, 20));
  if (declarationBefore.match(before).hasMatch()) return false;
  if (newBefore.match(before).hasMatch()) return true;
  const QString after = u.code.mid(end, 80);
  if (construct.match(after).hasMatch()) return true;
  if (u.path.endsWith(QStringLiteral(".cpp")) && value.match(after).hasMatch() && !after.trimmed().startsWith(QStringLiteral("const")))
    return true;
  const auto call = templateCall.match(after);
  if (!call.hasMatch()) return false;
  const int open = end + int(call.capturedEnd()) - 1;
  int next = PastMatching(u.code, open, int(u.code.size()), u'(', u')');
  while (next < u.code.size() && u.code[next].isSpace()) ++next;
  return QStringView(u.code).mid(next, 2) == u"->" || (next < u.code.size() && u.code[next] == u'.');
}

std::vector<Breach> QtClasses(Graph& graph) {
  static const Re use(QStringLiteral(R"re((?<![\w:.])(?<!->)(Q[A-Z][A-Za-z0-9]*)\b)re"));
  static const Re access(QStringLiteral(R"re(\b([A-Za-z_]\w*)\s*(?:\(\s*\))?\s*(?:->|\.(?=\s*[A-Za-z_~])))re"));
  static const Re call(QStringLiteral(R"re((?:\.|->)\s*([a-z]\w*)\s*\()re"));
  std::vector<Breach> out;
  for (int id : graph.Project()) {
    const Unit& u = graph.At(id);
    graph.Closure(id);
    QSet<QString> reported;
    auto report = [&](int offset, const QString& name, const QString& how) {
      if (reported.contains(name)) return;
      reported.insert(name);
      out.push_back({u.path, u.LineAt(offset),
                     name + QStringLiteral(" is defined in no header this file includes (<") + name + QStringLiteral(">)") + how});
    };
    // Named: a forward declaration in a project header is enough for a pointer or reference,
    // not where the class itself is wanted.
    for (auto it = use.globalMatch(u.code); it.hasNext();) {
      const auto m = it.next();
      const QString name = m.captured(1);
      if (graph.QtClassHeader(name) < 0) continue;
      if (!graph.Reaches(name, true)) {
        report(int(m.capturedStart()), name, {});
      } else if (NeedsDefinition(u, int(m.capturedStart()), int(m.capturedEnd())) && !graph.Reaches(name, false)) {
        report(int(m.capturedStart()), name, QStringLiteral(", where a forward declaration is not enough"));
      }
    }
    // Not named: a member reached through a handle the file or a header declares, or a value a
    // Qt function returns, wants the class itself.
    auto unreached = [&](const QSet<QString>& classes) {
      QString missing;
      for (const QString& cls : classes) {
        if (graph.QtClassHeader(cls) < 0) continue;
        if (graph.Reaches(cls, false)) return QString();
        if (missing.isEmpty() || cls < missing) missing = cls;
      }
      return missing;
    };
    for (auto it = access.globalMatch(u.code); it.hasNext();) {
      const auto m = it.next();
      const QString missing = unreached(graph.Handles(id, m.captured(1)));
      if (!missing.isEmpty())
        report(int(m.capturedStart()), missing, QStringLiteral(", which ") + m.captured(1) + QStringLiteral(" reaches into"));
    }
    for (auto it = call.globalMatch(u.code); it.hasNext();) {
      const auto m = it.next();
      const int close = PastMatching(u.code, int(m.capturedEnd()) - 1, int(u.code.size()), u'(', u')');
      int next = close;
      while (next < u.code.size() && u.code[next].isSpace()) ++next;
      const QStringView after = QStringView(u.code).mid(next, 2);
      QSet<QString> classes = graph.ByValue(m.captured(1));
      if (after == u"->") classes = graph.ByHandle(m.captured(1));
      const QString missing = unreached(classes);
      if (!missing.isEmpty())
        report(int(m.capturedStart()), missing, QStringLiteral(", which ") + m.captured(1) + QStringLiteral("() returns"));
    }
  }
  return out;
}

}  // namespace

std::vector<Breach> Check(const QString& root, const QString& qtHeaders, Kind kind) {
  Graph graph(root, qtHeaders);
  std::vector<Breach> out = kind == Kind::ProjectName ? ProjectNames(graph) : QtClasses(graph);
  std::stable_sort(out.begin(), out.end(), [](const Breach& a, const Breach& b) {
    return a.file < b.file || (a.file == b.file && a.line < b.line);
  });
  return out;
}

}  // namespace includes

/*
 * Turns note text into HTML for the note windows. NoteHtml handles three cases: RTF goes to
 * RtfToHtml, text Qt takes for rich text passes through as is, and plain text is escaped.
 * RtfToHtml is a single-pass scanner that keeps a stack of State, one per open group. It drops
 * destinations that are not body text and hands each character, with its bold, italic and
 * underline flags, to Writer, which emits matching tags. Only a small set of control words has an
 * effect; the rest are read and ignored.
 */
#include "core/notes/rtftext.h"

#include <QTextDocument>
#include <vector>

#include "platform/codepage.h"

namespace rtftext {

namespace {

// The formatting in effect at one point. It is pushed on '{' and restored on '}', so a group's
// changes end with the group.
struct State {
  bool skip = false;  // inside a destination that is not text
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int ucSkip = 1;     // characters that follow \uN as its fallback
};

// Groups whose contents are not part of the text.
bool IsSkippedDestination(const QString& word) {
  static const QStringList kSkipped = {"fonttbl",  "colortbl", "stylesheet", "info",     "pict",
                                       "header",   "footer",   "headerl",    "headerr",  "footerl",
                                       "footerr",  "footnote", "listtable",  "listoverridetable",
                                       "rsidtbl",  "generator", "xmlnstbl",  "themedata", "colorschememapping",
                                       "latentstyles", "datastore", "filetbl", "revtbl", "object",
                                       "fldinst",  "pgdsctbl"};
  return kSkipped.contains(word);
}

// Collects the HTML. open_ records which tags are open, so tags are written only when the wanted
// flags differ from the open ones.
class Writer {
 public:
  QString html;

  // Example: '<' in bold text after plain text adds "<b>&lt;".
  void Char(QChar c, const State& s) {
    Sync(s);
    switch (c.unicode()) {
      case '<': html += QStringLiteral("&lt;"); break;
      case '>': html += QStringLiteral("&gt;"); break;
      case '&': html += QStringLiteral("&amp;"); break;
      case '\t': html += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"); break;
      default: html += c;
    }
  }
  // Open tags are closed before the break, so no tag spans a line.
  void Paragraph() {
    Close();
    html += QStringLiteral("<br>");
  }
  void Close() { Sync(State{}); }

 private:
  State open_;
  // Tags closed innermost first and reopened, so they always nest.
  void Sync(const State& s) {
    // Example: with bold open and bold plus italic wanted, this adds "</b><b><i>": every open tag
    // closes and the wanted ones reopen.
    if (s.bold == open_.bold && s.italic == open_.italic && s.underline == open_.underline) return;
    if (open_.underline) html += QStringLiteral("</u>");
    if (open_.italic) html += QStringLiteral("</i>");
    if (open_.bold) html += QStringLiteral("</b>");
    if (s.bold) html += QStringLiteral("<b>");
    if (s.italic) html += QStringLiteral("<i>");
    if (s.underline) html += QStringLiteral("<u>");
    open_.bold = s.bold;
    open_.italic = s.italic;
    open_.underline = s.underline;
  }
};

}  // namespace

bool IsRtf(const QString& text) { return text.trimmed().startsWith(QStringLiteral("{\\rtf")); }

QString RtfToHtml(const QString& rtf) {
  Writer out;
  std::vector<State> stack;
  State s;
  int pendingSkip = 0;  // fallback characters of a \uN still to drop
  const qsizetype n = rtf.size();
  qsizetype i = 0;
  // True right after '{'. Only a control word that opens a group can start a skipped destination.
  bool groupStart = false;
  while (i < n) {
    const QChar c = rtf[i];
    if (c == '{') {
      stack.push_back(s);
      groupStart = true;
      ++i;
      continue;
    }
    if (c == '}') {
      // An extra '}' is ignored instead of popping an empty stack.
      if (!stack.empty()) {
        s = stack.back();
        stack.pop_back();
      }
      groupStart = false;
      ++i;
      continue;
    }
    if (c == '\\') {
      const bool atGroupStart = groupStart;
      groupStart = false;
      if (i + 1 >= n) break;
      const QChar next = rtf[i + 1];
      if (next == '\\' || next == '{' || next == '}') {
        if (pendingSkip > 0) --pendingSkip;
        else if (!s.skip) out.Char(next, s);
        i += 2;
        continue;
      }
      if (next == '\'') {
        // A byte of the document's code page, two hex digits.
        bool ok = false;
        // Example: "\'e9" gives byte 233, decoded through code page 1250. i always moves on four
        // characters, even when the digits are malformed.
        const int byte = rtf.mid(i + 2, 2).toInt(&ok, 16);
        i += 4;
        if (pendingSkip > 0) {
          --pendingSkip;
          continue;
        }
        if (ok && !s.skip) {
          const QByteArray one(1, static_cast<char>(byte));
          const QString text = platform::FromCp1250(one);
          if (!text.isEmpty()) out.Char(text[0], s);
        }
        continue;
      }
      if (next == '*') {
        // An optional destination this reader does not know: skipped whole.
        s.skip = true;
        i += 2;
        continue;
      }
      if (!next.isLetter()) {
        // Control symbols: "\~" a no-break space, "\-" an optional hyphen, "\_" a hyphen.
        if (!s.skip) {
          if (next == '~') out.Char(QChar(0xA0), s);
          else if (next == '_') out.Char('-', s);
          else if (next == '\n' || next == '\r') out.Paragraph();
        }
        i += 2;
        continue;
      }
      qsizetype j = i + 1;
      while (j < n && rtf[j].isLetter() && rtf[j].unicode() < 128) ++j;
      const QString word = rtf.mid(i + 1, j - i - 1);
      qsizetype k = j;
      if (k < n && (rtf[k] == '-' || rtf[k].isDigit())) {
        ++k;
        while (k < n && rtf[k].isDigit()) ++k;
      }
      const bool hasParam = k > j;
      // Example: "\b0 " gives word "b" with parameter 0 and consumes the space. A plain "\b" has
      // no digits, takes parameter 1 and turns bold on.
      const int param = hasParam ? rtf.mid(j, k - j).toInt() : 1;
      if (k < n && rtf[k] == ' ') ++k;  // the delimiting space belongs to the word
      i = k;

      // Example: "{\fonttbl ...}" sets skip for that group only.
      if (atGroupStart && IsSkippedDestination(word)) {
        s.skip = true;
        continue;
      }
      if (word == QLatin1String("par") || word == QLatin1String("line")) {
        if (!s.skip) out.Paragraph();
      } else if (word == QLatin1String("tab")) {
        if (!s.skip) out.Char('\t', s);
      } else if (word == QLatin1String("b")) {
        s.bold = param != 0;
      } else if (word == QLatin1String("i")) {
        s.italic = param != 0;
      } else if (word == QLatin1String("ul")) {
        s.underline = param != 0;
      } else if (word == QLatin1String("ulnone")) {
        s.underline = false;
      } else if (word == QLatin1String("plain")) {
        s.bold = s.italic = s.underline = false;
      } else if (word == QLatin1String("uc")) {
        s.ucSkip = param;
      } else if (word == QLatin1String("u") && hasParam) {
        // A negative parameter is a 16-bit value written signed: -4 becomes 65532.
        if (!s.skip) out.Char(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)), s);
        // The next ucSkip characters are the fallback and are dropped, whether plain, \'hh or
        // escaped. The count is set even inside skipped text.
        pendingSkip = s.ucSkip;
      } else if (word == QLatin1String("emdash")) {
        if (!s.skip) out.Char(QChar(0x2014), s);
      } else if (word == QLatin1String("endash")) {
        if (!s.skip) out.Char(QChar(0x2013), s);
      } else if (word == QLatin1String("bullet")) {
        if (!s.skip) out.Char(QChar(0x2022), s);
      } else if (word == QLatin1String("lquote") || word == QLatin1String("rquote")) {
        if (!s.skip) out.Char('\'', s);
      } else if (word == QLatin1String("ldblquote") || word == QLatin1String("rdblquote")) {
        if (!s.skip) out.Char('"', s);
      }
      continue;
    }
    groupStart = false;
    ++i;
    // Raw line ends are dropped before the fallback count is checked, so they do not use it up.
    if (c == '\r' || c == '\n') continue;  // line ends in the source are not text
    if (pendingSkip > 0) {
      --pendingSkip;
      continue;
    }
    if (!s.skip) out.Char(c, s);
  }
  out.Close();
  return out.html;
}

QString NoteHtml(const QString& text) {
  // RTF is tested first. Other text is passed as is when Qt judges it to be rich text; otherwise
  // it is escaped and its line breaks become <br>.
  if (IsRtf(text)) return RtfToHtml(text);
  if (Qt::mightBeRichText(text)) return text;
  return text.toHtmlEscaped().replace('\n', QStringLiteral("<br>"));
}

}  // namespace rtftext

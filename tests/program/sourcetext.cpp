/*
 * Blanks the comments and literal contents of C++ source to spaces, keeping newlines, so checks
 * search code at the same offsets and lines as the text, and collects the string literals;
 * LineStarts and LineAt map an offset to its line, and PastMatching skips a bracketed span.
 */
#include "sourcetext.h"

#include <algorithm>

namespace architecture {

void Blank(QString& code, int from, int to) {
  for (int k = from; k < to && k < code.size(); ++k)
    if (code[k] != u'\n') code[k] = u' ';
}

void Lex(const QString& text, QString& code, std::vector<Literal>& literals) {
  code = text;
  const int n = int(text.size());
  int lastLiteralEnd = -1;
  for (int i = 0; i < n;) {
    const QChar c = text[i];
    if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
      const int end = text.indexOf(u'\n', i);
      Blank(code, i, end < 0 ? n : end);
      i = end < 0 ? n : end;
    } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
      int end = text.indexOf(QStringLiteral("*/"), i + 2);
      end = end < 0 ? n : end + 2;
      Blank(code, i, end);
      i = end;
    } else if (c == u'\'') {
      // An apostrophe after a letter or digit, as in 1'000, is a digit separator, not the start of
      // a character literal.
      if (i > 0 && text[i - 1].isLetterOrNumber()) {  // a digit separator
        ++i;
        continue;
      }
      int k = i + 1;
      while (k < n && text[k] != u'\'' && text[k] != u'\n') k += text[k] == u'\\' ? 2 : 1;
      Blank(code, i + 1, k);
      i = k + 1;
    } else if (c == u'"') {
      const int start = i;
      QString content;
      if (i > 0 && text[i - 1] == u'R') {
        const int open = text.indexOf(u'(', i);
        // For R"x(a)x" the close is )x" and the content is a.
        const QString close = u')' + text.mid(i + 1, open - i - 1) + u'"';
        int end = text.indexOf(close, open);
        if (end < 0) end = n;
        content = text.mid(open + 1, end - open - 1);
        Blank(code, i + 1, end + int(close.size()) - 1);
        i = end + int(close.size());
      } else {
        int k = i + 1;
        while (k < n && text[k] != u'"' && text[k] != u'\n') k += text[k] == u'\\' ? 2 : 1;
        k = std::min(k, n);
        content = text.mid(i + 1, k - i - 1);
        Blank(code, i + 1, k);
        i = k + 1;
      }
      bool joined = false;
      // Literals separated only by blanked space are joined into the first, as the compiler joins
      // "ab" "cd" into abcd.
      if (lastLiteralEnd >= 0 && !literals.empty()) {
        joined = true;
        for (int k = lastLiteralEnd; k < start; ++k)
          if (!code[k].isSpace()) {
            joined = false;
            break;
          }
      }
      if (joined) literals.back().text += content;
      else literals.push_back({start, content});
      lastLiteralEnd = std::min(i, n);
    } else {
      ++i;
    }
  }
}

std::vector<int> LineStarts(const QString& text) {
  std::vector<int> starts{0};
  for (int i = 0; i < text.size(); ++i)
    if (text[i] == u'\n') starts.push_back(i + 1);
  return starts;
}

int LineAt(const std::vector<int>& lineStarts, int offset) {
  return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
}

// Returns one past the close that brings the depth back to zero, or to if none does.
int PastMatching(const QString& code, int at, int to, QChar open, QChar close) {
  int depth = 0;
  for (int i = at; i < to; ++i) {
    if (code[i] == open) ++depth;
    else if (code[i] == close && --depth == 0) return i + 1;
  }
  return to;
}

}  // namespace architecture

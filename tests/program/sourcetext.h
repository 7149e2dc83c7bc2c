#pragma once
// C++ text split into code and literals, shared by the source-tree checks: a pattern run over
// the code never matches inside a comment or a string.
#include <QString>
#include <vector>

namespace architecture {

struct Literal {
  int offset = 0;  // of the opening quote in the file
  QString text;    // adjacent literals joined, escapes kept as written
};

// Spaces over [from, to), line breaks kept, so offsets and lines stay those of the file.
void Blank(QString& code, int from, int to);

// The text with comments and the insides of literals blanked, and its literals. Literals that
// only white space separates, as in "SELECT a " "FROM b", are one literal, as the compiler joins
// them.
void Lex(const QString& text, QString& code, std::vector<Literal>& literals);

// The offset at which each line starts; line n (1-based) starts at [n - 1].
std::vector<int> LineStarts(const QString& text);

// The 1-based line of an offset, given the text's LineStarts.
int LineAt(const std::vector<int>& lineStarts, int offset);

// The index just past the bracket matching the one at `at`, counting only that kind of bracket;
// `to` when none matches before it.
int PastMatching(const QString& code, int at, int to, QChar open, QChar close);

}  // namespace architecture

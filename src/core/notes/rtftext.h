#pragma once
// Update notes arrive as RTF documents; Qt reads no RTF, so the note windows show them
// through this converter. It keeps the paragraphs, line breaks, tabs, bold, italic and
// underline and the special characters, and drops what only a word processor needs (font and
// colour tables, style sheets, document information, pictures).
#include <QString>

namespace rtftext {

// True for text that starts as an RTF document ("{\rtf").
bool IsRtf(const QString& text);
// The document as Qt rich-text HTML.
QString RtfToHtml(const QString& rtf);
// What a note view shows: RTF converted, other rich text as it is, plain text escaped.
QString NoteHtml(const QString& text);

}  // namespace rtftext

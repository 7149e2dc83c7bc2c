#pragma once
// Word-processor documents (.doc, .docx, .rtf) turned into PDF for a finding: LibreOffice in
// headless mode converts them when it is installed.
#include <QString>

namespace documentconvert {

// The converter program ("libreoffice" or "soffice" on the search path); empty when none.
QString ConverterProgram();

// Converts the document into a PDF in outDir (same base name); returns its path, or an empty
// text and the reason in *error.
QString ConvertToPdf(const QString& document, const QString& outDir, QString* error);

}  // namespace documentconvert

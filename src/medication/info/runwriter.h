#pragma once
// Puts styled runs of the drug-information texts into a rich-text field.
#include "medication/info/druginfotext.h"

class QTextEdit;

namespace druginfo {

// Empties the field and its styles, writes the runs and puts the caret at the start.
void WriteRuns(QTextEdit* edit, const Runs& runs);

}  // namespace druginfo

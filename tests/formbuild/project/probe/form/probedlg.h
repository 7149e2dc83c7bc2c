#pragma once

#include <QString>

// The window title the form gives its dialog.
QString ProbeTitle();

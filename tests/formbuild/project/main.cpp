/*
 * Prints the title the built form gives its dialog, then exits.
 */
#include <QApplication>
#include <cstdio>

#include "probe/form/probedlg.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::printf("%s\n", qUtf8Printable(ProbeTitle()));
  return 0;
}

// The practice program: takes no command-line parameters.
#include <QApplication>

#include "core/mainform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Halvenor"));
  return RunHalvenor();
}

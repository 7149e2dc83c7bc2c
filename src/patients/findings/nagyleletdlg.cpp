#include "patients/findings/nagyleletdlg.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/merkroutines.h"
#include "core/modal.h"

TNagyleletDlg::TNagyleletDlg(const QString& text, QWidget* parent) : QDialog(parent), text_(text) {
  setObjectName(QStringLiteral("NagyleletDlg"));
  setWindowTitle(QStringLiteral("Lelet szöveg"));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font(QStringLiteral("Courier"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(13);
  Memo1->setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
  resize(700, 560);
}

void TNagyleletDlg::FormShow() {
  Memo1->setPlainText(text_);
  merkunit::ScaleFormToScreen(this);
}

void ShowNagyleletDlg(const QString& text) {
  modal::Run<TNagyleletDlg>(NagyleletDlg, [&] { return new TNagyleletDlg(text); },
                            {.show = [](TNagyleletDlg& f) {
                              f.FormShow();
                              return true;
                            }});
}

// The program's masked entry field (log numbers, TAJ): a click into an empty field puts the caret
// at its first position, so that what is typed next fills the mask from its start. Qt would put the
// caret where the click landed, past the blank positions, where typed digits have no room.
#pragma once

#include <QLineEdit>

class TMaskEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TMaskEdit(QWidget* parent = nullptr);

  // True when no position of the mask holds a typed character.
  bool IsBlank() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

#pragma once
// A picture box that reports a click: the findings dialog's thumbnails and the holders of the
// documents of a new finding.
#include <QImage>
#include <QLabel>
#include <functional>

class TImageBox : public QLabel {
 public:
  explicit TImageBox(QWidget* parent = nullptr);
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  bool HasPicture() const { return !picture_.isNull() && picture_.width() > 0; }
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowScaled();
  QImage picture_;
};

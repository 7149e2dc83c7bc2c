// The program's text label: draws its caption raised, inset or with a drop shadow in two
// extra colours. Headings and emphasised captions of many forms use it.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

enum TDrawType { dtNone, dtShadow, dtLightRaised, dtHeavyRaised, dtLightInsert, dtHeavyInsert };

namespace extlabel {

// One drawing of the caption: in which colour and shifted by how many pixels (x and y alike).
struct Layer {
  enum Ink { Light, Dark, Text };
  Ink ink;
  int offset;
  bool operator==(const Layer&) const = default;
};

// The drawings that make up an effect, in painting order; the last one is the caption itself.
std::vector<Layer> EffectLayers(TDrawType type, int shadowIndent);
// Extra room an auto-sized label keeps around its text.
int AutoSizeMargin(TDrawType type, int shadowIndent);
// The accelerator character of a caption ("&" before it, "&&" a literal ampersand); null if none.
QChar AccelChar(const QString& caption);
// Geometry of an auto-sized label: measuredRight and measuredBottom are the measured text's
// exclusive right and bottom edges in client coordinates. A right-aligned label keeps its right edge.
QRect AutoSizeGeometry(const QRect& old, int measuredRight, int measuredBottom, int margin,
                       bool rightAligned);

}  // namespace extlabel

class TCustomExtLabel : public QWidget {
  Q_OBJECT

 public:
  explicit TCustomExtLabel(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  QColor Color() const;
  void SetColor(const QColor& color);
  // Colour of the caption text (the label font's colour).
  QColor FontColor() const;
  void SetFontColor(const QColor& color);
  int ShadowIndent() const { return shadowIndent_; }
  void SetShadowIndent(int indent);
  TDrawType DrawType() const { return drawType_; }
  void SetDrawType(int type);
  QColor LightColor() const { return lightColor_; }
  void SetLightColor(const QColor& color);
  QColor DarkColor() const { return darkColor_; }
  void SetDarkColor(const QColor& color);
  QWidget* FocusControl() const { return focusControl_; }
  void SetFocusControl(QWidget* control);
  // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // The accelerator key reached the label: focuses FocusControl when the key is the caption's
  // accelerator. True when handled.
  bool DialogChar(QChar key);
  void AutoSizeToText();
  QSize sizeHint() const override;

 signals:
  void OnClick();
  void OnDblClick();
  void OnMouseEnter();
  void OnMouseLeave();

 protected:
  virtual void NotifyMouseEnter();
  virtual void NotifyMouseLeave();
  // Draws (painter set) or measures (painter null) the caption in rect; returns the rectangle
  // of the last drawing, its left and top moved by -1 for the raised and inset effects.
  QRect DrawLabelText(QPainter* painter, const QRect& rect, int flags) const;

  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QSize MeasuredSize() const;
  void UpdateShortcut();

  QString caption_;
  int shadowIndent_ = 2;
  TDrawType drawType_ = dtLightRaised;
  QColor lightColor_ = Qt::white;
  QColor darkColor_ = Qt::black;
  QPointer<QWidget> focusControl_;
  int alignment_ = Qt::AlignLeft;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  bool transparent_ = false;
  int shortcutId_ = 0;
  bool pressed_ = false;
};

class TExtLabel : public TCustomExtLabel {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(QColor Color READ Color WRITE SetColor)
  Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)
  Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
  Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
  Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(QColor LightColor READ LightColor WRITE SetLightColor)
  Q_PROPERTY(QColor DarkColor READ DarkColor WRITE SetDarkColor)
  Q_PROPERTY(int DrawType READ DrawType WRITE SetDrawType)
  Q_PROPERTY(int ShadowIndent READ ShadowIndent WRITE SetShadowIndent)
  Q_PROPERTY(QWidget* FocusControl READ FocusControl WRITE SetFocusControl)

 public:
  explicit TExtLabel(QWidget* parent = nullptr) : TCustomExtLabel(parent) {}
};

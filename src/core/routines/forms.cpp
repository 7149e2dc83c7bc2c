#include "core/routines/forms.h"

#include "core/merkunit.h"
#include "core/routines/numbers.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QTextBlock>
#include <QAction>
#include <QApplication>
#include <QSet>
#include <functional>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QPdfView>

#include "platform/report/report.h"

namespace merkunit {

namespace {
QRect& ChosenWorkArea() {
  static QRect area;
  return area;
}
}  // namespace

void SetWorkArea(const QRect& area) { ChosenWorkArea() = area; }

QRect WorkArea() {
  if (!ChosenWorkArea().isEmpty()) return ChosenWorkArea();
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, DesignWidth, DesignHeight);
}

void ScaleFormToScreen(QWidget* form, int width, int height) { ScaleFormToRect(form, width, height, WorkArea()); }

namespace {

void ScaleFont(QWidget* w, double s) {
  QFont f = w->font();
  if (f.pointSizeF() > 0)
    f.setPointSizeF(f.pointSizeF() * s);
  else if (f.pixelSize() > 0)
    f.setPixelSize(static_cast<int>(RoundHalfEven(f.pixelSize() * s)));
  w->setFont(f);
}

double FontPoints(const QWidget* w) {
  const QFont f = w->font();
  return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
}

// A control the form's design placed by coordinates: on the form or on a plain container
// (panel, group box, tab page) without a layout. The inner parts of composite controls
// (scroll bars, viewports, headers) are placed by their owner and left alone.
bool PlacedByHand(const QWidget* w, const QWidget* form) {
  const QWidget* parent = w->parentWidget();
  if (!parent || parent->layout() || w->isWindow()) return false;
  if (parent == form) return true;
  const char* cls = parent->metaObject()->className();
  return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 || qstrcmp(cls, "QGroupBox") == 0;
}

void GrowToLayout(QWidget* form) {
  if (!form->layout()) return;
  form->layout()->activate();
  form->resize(form->size().expandedTo(form->minimumSizeHint()));
}

int LastShownSection(const QHeaderView* header) {
  for (int visual = header->count() - 1; visual >= 0; --visual)
    if (!header->isSectionHidden(header->logicalIndex(visual))) return header->logicalIndex(visual);
  return -1;
}

}  // namespace

void ScaleFormToRect(QWidget* form, int width, int height, const QRect& workArea) {
  if (!form) return;
  try {
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    const double factor = std::min(right / double(DesignWidth), bottom / double(DesignHeight));
    // A form never sized by hand takes its layout's size before it is scaled.
    if (!form->testAttribute(Qt::WA_Resized)) form->adjustSize();
    if (factor != 1.0) {
      const double s = RoundHalfEven(factor * 100) / 100.0;
      const QList<QWidget*> children = form->findChildren<QWidget*>();
      // Hand-placed controls move and grow with the form; laid-out ones follow their layout.
      for (QWidget* w : children) {
        if (PlacedByHand(w, form)) {
          const QRect g = w->geometry();
          w->setGeometry(RoundHalfEven(g.x() * s), RoundHalfEven(g.y() * s), RoundHalfEven(g.width() * s),
                         RoundHalfEven(g.height() * s));
        }
        if (w->testAttribute(Qt::WA_SetFont)) ScaleFont(w, s);
      }
      ScaleFont(form, s);
      form->resize(RoundHalfEven(form->width() * s), RoundHalfEven(form->height() * s));
      if (width != -1 && height != -1 && (width > right || height > bottom))
        form->resize(RoundHalfEven(width * factor), RoundHalfEven(height * factor));
      // Before the columns are fitted to the views, which take their final width from it.
      GrowToLayout(form);
      for (QWidget* w : children) {
        const char* cls = w->metaObject()->className();
        if (auto* grid = qobject_cast<QTableView*>(w)) {
          QHeaderView* header = grid->horizontalHeader();
          // The titles first: the last column's least width is measured in their final font.
          QFont hf = header->font();
          hf.setPointSizeF(FontPoints(form));
          header->setFont(hf);
          const int stretched = header->stretchLastSection() ? LastShownSection(header) : -1;
          for (int c = 0; c < header->count(); ++c)
            if (c != stretched)
              header->resizeSection(c, static_cast<int>(RoundHalfEven(header->sectionSize(c) * factor)) - 1);
          // A last column that fills the view takes what the others leave, but never less than its
          // title and texts need: the width given to it is the least the view will make it, and
          // one scaled from the design could reach past the view's edge. Texts that wrap need
          // only the title's width.
          if (stretched >= 0) {
            const QAbstractItemView* view = grid;  // the table keeps its own measure protected
            const int texts = grid->wordWrap() ? 0 : view->sizeHintForColumn(stretched);
            header->resizeSection(stretched, std::max(header->sectionSizeHint(stretched), texts));
          }
        } else if (qobject_cast<QPdfView*>(w)) {
          w->resize(w->width(), form->height() - w->mapTo(form, QPoint(0, 0)).y() - 5);
        } else if (auto* cal = qobject_cast<QCalendarWidget*>(w)) {
          cal->adjustSize();
        } else if (factor < 1 && (qstrcmp(cls, "QLabel") == 0 || qstrcmp(cls, "TExtLabel") == 0)) {
          w->resize(static_cast<int>(w->width() / factor), static_cast<int>(FontPoints(w) * 1.625));
        }
      }
    }
    // A form is shown at least at its layout's minimum size: centring a smaller size would place
    // the grown frame off the screen.
    GrowToLayout(form);
    // The frame stays within the work area, unless the caller fixed the form's size.
    const QSize frameExtra = form->frameGeometry().size() - form->size();
    const QSize room = workArea.size() - frameExtra;
    const bool sizeGiven = width != -1 && height != -1;
    if (!sizeGiven && (form->width() > room.width() || form->height() > room.height()))
      form->resize(std::min(form->width(), room.width()), std::min(form->height(), room.height()));
    CenterFormInRect(form, workArea);
  } catch (...) {
    // A form that cannot be scaled stays as it is.
  }
}

void CenterFormInWorkArea(QWidget* form) { CenterFormInRect(form, WorkArea()); }

void CenterFormInRect(QWidget* form, const QRect& workArea) {
  if (!form) return;
  const QSize size = form->frameGeometry().size();
  const int right = workArea.x() + workArea.width();
  const int bottom = workArea.y() + workArea.height();
  // A form wider or taller than the area keeps its top left corner on the screen.
  form->move(std::max(workArea.x(), static_cast<int>(RoundHalfEven((right - size.width()) / 2.0))),
             std::max(workArea.y(), static_cast<int>(RoundHalfEven((bottom - size.height()) / 2.0))));
}

namespace {

// Position of the caption's accelerator letter, -1 when it has none ("&&" is a plain "&", as
// everywhere in Qt's captions).
int AcceleratorAt(const QString& caption) {
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] != u'&') return i + 1;
    ++i;
  }
  return -1;
}

}  // namespace

QStringList WithAccelerators(const QStringList& captions) {
  QStringList out = captions;
  QSet<QChar> used;
  for (const QString& c : captions)
    if (const int at = AcceleratorAt(c); at >= 0) used.insert(c[at].toLower());
  for (int n = 0; n < out.size(); ++n) {
    const QString& c = captions[n];
    if (c.isEmpty() || AcceleratorAt(c) >= 0) continue;
    auto plain = [](QChar ch) { return ch.isLetter() && ch.unicode() < 128; };
    auto wordStart = [&](int i) { return i == 0 || !c[i - 1].isLetterOrNumber(); };
    // Word starts, then any letter; plain Latin letters before accented ones.
    const std::function<bool(int)> passes[] = {
        [&](int i) { return plain(c[i]) && wordStart(i); }, [&](int i) { return plain(c[i]); },
        [&](int i) { return c[i].isLetter() && wordStart(i); }, [&](int i) { return c[i].isLetter(); }};
    int chosen = -1;
    for (const auto& pass : passes) {
      for (int i = 0; i < c.size() && chosen < 0; ++i)
        if (pass(i) && !used.contains(c[i].toLower())) chosen = i;
      if (chosen >= 0) break;
    }
    if (chosen < 0) continue;
    used.insert(c[chosen].toLower());
    out[n] = c.left(chosen) + u'&' + c.mid(chosen);
  }
  return out;
}

QHBoxLayout* ButtonRow(const QList<QAbstractButton*>& buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QAbstractButton* b : buttons) row->addWidget(b);
  GiveAccelerators(buttons);
  return row;
}

void GiveAccelerators(const QList<QAbstractButton*>& buttons) {
  QStringList captions;
  for (const QAbstractButton* b : buttons) captions << b->text();
  captions = WithAccelerators(captions);
  for (int i = 0; i < buttons.size(); ++i) buttons[i]->setText(captions[i]);
}

void GiveMenuAccelerators(const QList<QAction*>& actions) {
  QList<QAction*> named;
  QStringList captions;
  for (QAction* a : actions)
    if (!a->isSeparator() && !a->text().isEmpty()) {
      named << a;
      captions << a->text();
    }
  captions = WithAccelerators(captions);
  for (int i = 0; i < named.size(); ++i) named[i]->setText(captions[i]);
}

QString WithoutAccelerator(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

void AppendUnderlinedLine(QTextEdit* edit, const QString& text) {
  QTextCursor cursor = edit->textCursor();
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format = cursor.charFormat();
  format.setFontUnderline(false);
  // Text added line by line ends on a line of its own, so the heading starts a new one.
  if (!cursor.block().text().isEmpty()) cursor.insertBlock(cursor.blockFormat(), format);
  format.setFontUnderline(true);
  cursor.insertText(text, format);
  format.setFontUnderline(false);
  cursor.insertBlock(cursor.blockFormat(), format);
  cursor.setCharFormat(format);
  edit->setTextCursor(cursor);
}

QString RichEditRtfText(const QTextEdit* edit) { return edit->toHtml(); }

bool CopyRichEditToReport(platform::report::Report& report, const QString& objectName, const QTextEdit* edit) {
  platform::report::Object* object = report.FindObject(objectName);
  if (!object) return false;
  object->html = RichEditRtfText(edit);
  return true;
}

void ClickBrowserCentre(QWidget* form, QWidget* browser) {
  Q_UNUSED(form);
  if (!browser) return;
  const QPoint centre(browser->width() / 2, browser->height() / 2);
  QWidget* target = browser->childAt(centre);
  if (!target) target = browser;
  const QPointF local = target->mapFrom(browser, centre);
  const QPointF global = browser->mapToGlobal(centre);
  // Delivered as events: the real mouse pointer does not move, so nothing needs putting back.
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

void LoadGearCursor() {
  // The animated busy cursor is the cursor theme's "wait" cursor (Qt::WaitCursor), shown by
  // platform::BusyCursor; there is no cursor file to unpack.
}

}  // namespace merkunit

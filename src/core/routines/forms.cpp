#include "core/routines/forms.h"

#include <QApplication>
#include <QCalendarWidget>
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

QRect WorkArea() {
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
      for (QWidget* w : children) {
        const char* cls = w->metaObject()->className();
        if (auto* grid = qobject_cast<QTableView*>(w)) {
          QHeaderView* header = grid->horizontalHeader();
          for (int c = 0; c < header->count(); ++c)
            header->resizeSection(c, static_cast<int>(RoundHalfEven(header->sectionSize(c) * factor)) - 1);
          QFont hf = header->font();
          hf.setPointSizeF(FontPoints(form));
          header->setFont(hf);
        } else if (qobject_cast<QPdfView*>(w)) {
          w->resize(w->width(), form->height() - w->mapTo(form, QPoint(0, 0)).y() - 5);
        } else if (auto* cal = qobject_cast<QCalendarWidget*>(w)) {
          cal->adjustSize();
        } else if (factor < 1 && (qstrcmp(cls, "QLabel") == 0 || qstrcmp(cls, "TExtLabel") == 0)) {
          w->resize(static_cast<int>(w->width() / factor), static_cast<int>(FontPoints(w) * 1.625));
        }
      }
    }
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
  form->move(static_cast<int>(RoundHalfEven((right - size.width()) / 2.0)),
             static_cast<int>(RoundHalfEven((bottom - size.height()) / 2.0)));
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "incolla.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace numerello {

namespace {

/// Swallows the events that would paste data without text.
class GuardiaIncolla : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Returning true swallows the event; every other case falls through to the default filter, so
    // the field handles it as usual. Both the shortcut override and the key press are checked, so
    // a paste key is caught whichever of the two arrives first.
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        switch (evento->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste)) {
                    return blocca(QClipboard::Clipboard, evento);
                }
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                // On X11 a middle click pastes the current selection.
                if (static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton) {
                    return blocca(QClipboard::Selection, evento);
                }
                break;
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                // Drag enter, move and drop are all refused for data with no usable text, so such
                // a drag is never taken as a drop.
                if (!testoUtilizzabile(static_cast<QDropEvent*>(evento)->mimeData())) {
                    evento->ignore();
                    return true;
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(oggetto, evento);
    }

  private:
    // Reads the clipboard of the given mode. If there is no clipboard or no usable text, the event
    // is accepted and swallowed; otherwise false lets the paste go through.
    static bool blocca(QClipboard::Mode modo, QEvent* evento) {
        const QClipboard* appunti = QGuiApplication::clipboard();
        if (appunti == nullptr || !testoUtilizzabile(appunti->mimeData(modo))) {
            // Taken care of: nothing is pasted and the key goes no further.
            evento->accept();
            return true;
        }
        return false;
    }
};

}  // namespace

bool testoUtilizzabile(const QMimeData* dati) {
    // Null data, or data with no formats at all, is refused before anything else is asked of it.
    if (dati == nullptr || dati->formats().isEmpty()) {
        return false;
    }
    // Text that is present but empty does not count; HTML counts whenever it is present.
    return (dati->hasText() && !dati->text().isEmpty()) || dati->hasHtml();
}

void proteggiIncolla(QWidget* campo) {
    // The guard is a child of the field, so it is destroyed with it.
    auto* guardia = new GuardiaIncolla(campo);
    campo->installEventFilter(guardia);
    // Text boxes take the mouse and drops on their viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(campo)) {
        // The same guard object filters both the field and its viewport.
        area->viewport()->installEventFilter(guardia);
    }
}

}  // namespace numerello

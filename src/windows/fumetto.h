// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mascot's speech bubble in the operations window: one for the window, which its exercises
// speak through.

#include <QRect>
#include <QString>
#include <QWidget>

namespace numerello {

struct FineControllo;

/// What the mascot says, in a speech bubble over its head; a click sends it away.
class Fumetto : public QWidget {
    Q_OBJECT
  public:
    explicit Fumetto(QWidget* parent);
    const QString& testo() const { return testo_; }
    /// Shows the bubble saying `testo`, with its tail pointing at the mascot's box. The bubble
    /// is as wide as ever and grows down, over the top of the mascot's box, for a long text.
    void mostra(const QString& testo, const QRect& mascotte);
    /// Says what a check ends with (all right, the coach's sentence), or goes away when it
    /// ends with nothing to say.
    void dici(const FineControllo& fine, const QRect& mascotte);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QString testo_;
    int punta_ = 0;
};

}  // namespace numerello

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The look that every window shares, the print dialog's included: lengths in twips, colours as
// 0x00BBGGRR numbers, the font families the windows name and their substitutes, the small
// controls they are built from (sunken outline lines, clickable labels, picture boxes, lettered
// images, picture buttons, the text box), centring and windows of which one at most is open.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLine>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace numerello {

// ---- Lengths --------------------------------------------------------------------------------

/// Twips in one logical pixel (1440 twips to the inch, 96 logical pixels to the inch).
inline constexpr int kTwipPerPixel = 15;

/// A length in twips as logical pixels, rounded to the nearest pixel.
constexpr int pixel(int twip) {
    return (twip + kTwipPerPixel / 2) / kTwipPerPixel;
}

/// A control's place and size in twips (left, top, width, height).
struct Twip {
    int sinistra;
    int alto;
    int larghezza;
    int altezza;
};

/// The same rectangle in logical pixels.
constexpr QRect pixel(Twip t) {
    return QRect(pixel(t.sinistra), pixel(t.alto), pixel(t.larghezza), pixel(t.altezza));
}

// ---- Colours --------------------------------------------------------------------------------

/// A colour number 0x00BBGGRR (red in the low byte) as a Qt colour.
QColor colore(std::uint32_t bbggrr);

namespace colori {
inline constexpr std::uint32_t giallo = 0x0000FFFF;      // (255, 255, 0): the buttons
inline constexpr std::uint32_t grigio = 0x00808080;      // (128, 128, 128): shaded outline edges
inline constexpr std::uint32_t bianco = 0x00FFFFFF;      // lit outline edges
inline constexpr std::uint32_t spento = 0x00E0E0E0;      // (224, 224, 224): a kind that is off
inline constexpr std::uint32_t lilla = 0x00FFC0C0;       // (192, 192, 255): start and About windows
inline constexpr std::uint32_t blu = 0x00C00000;         // (0, 0, 192): text of list and text box
inline constexpr std::uint32_t rosso = 0x000000FF;       // (255, 0, 0): title banners
inline constexpr std::uint32_t nero = 0x00000000;        // the invitation over the range list
inline constexpr std::uint32_t inchiostro = 0x00800000;  // (0, 0, 128): the signature
}  // namespace colori

// ---- Fonts ----------------------------------------------------------------------------------

namespace famiglie {
inline constexpr char msSansSerif[] = "MS Sans Serif";
inline constexpr char comicSansMs[] = "Comic Sans MS";
inline constexpr char arial[] = "Arial";
}  // namespace famiglie

/// A font of the given family and size in points. The stand-ins for the families that the
/// system lacks are registered before the first font is made.
QFont carattere(const char* famiglia, qreal punti, bool grassetto = false, bool corsivo = false);

/// The font of the windows' labels and text box, and of the print dialog's controls.
QFont caratterePiccolo();

/// Registers stand-ins for the families the windows name where the system lacks them (once),
/// and gives the application the program icon and a style that honours the button colours.
/// Call once, after the QApplication exists and before the first window opens.
void preparaAspetto();

/// The families registered as stand-ins, in the order family, substitute.
struct Sostituto {
    const char* famiglia;
    const char* sostituto;
};
inline constexpr Sostituto kSostituti[] = {
    {famiglie::msSansSerif, "Liberation Sans"},
    {famiglie::comicSansMs, "Comic Neue"},
    {famiglie::arial, "Liberation Sans"},
};

/// The lettering of the title banners and of the invitation over the range list.
QFont carattereTitoli();

/// The handwriting of the signature.
QFont carattereFirma();

// ---- Texts ----------------------------------------------------------------------------------

/// The program's full name, as the About window and the start window's banner show it.
inline constexpr char kNomeProgramma[] = "Numerello di operazioni";

/// The program's short name: the caption of the start window and the creator of printed files.
inline constexpr char kProgramma[] = "Numerello";

/// A UTF-8 text of the tables as a Qt string.
inline QString testo(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

/// The signature under the outline: the project signs its own windows.
inline constexpr char kFirma[] = "Numerello";

// ---- Windows --------------------------------------------------------------------------------

/// Sets a widget's background colour (its window colour, painted by the widget itself).
void impostaSfondo(QWidget* widget, const QColor& sfondo);

/// The current background colour of a window or box.
QColor sfondo(const QWidget* widget);

/// Puts an option or check button on a background colour: such a button paints its background
/// from the button colour, so both are set.
void coloraOpzione(QAbstractButton* opzione, const QColor& sfondo);

/// Sets the background and the text colour of a list or a text box.
void coloraTesto(QWidget* casella, const QColor& fondo, const QColor& inchiostro);

/// Sets a button's face colour.
void coloraPulsante(QPushButton* pulsante, const QColor& faccia);

/// The face colour of a button.
QColor facciaPulsante(const QPushButton* pulsante);

/// The frame of the start and operations windows: minimise and close buttons and no maximise
/// button. The windows also fix their size, which window managers honour by offering no
/// maximise either.
inline constexpr Qt::WindowFlags kCornicePrincipale =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

/// Places a window so that it sits in the middle of its screen.
void centra(QWidget* finestra);

/// Shows a window non-modal and brings it to the front where it is.
void porta(QWidget* finestra);

/// A window of which at most one is open at a time: the open one, or a new one made by `crea`.
template <class Finestra>
class Unica {
  public:
    /// The open window, or nullptr.
    Finestra* aperta() const { return aperta_.data(); }

    /// The open window, made by `crea()` if none is open.
    template <class Crea>
    Finestra* apri(Crea&& crea) {
        if (aperta_.isNull()) {
            aperta_ = crea();
        }
        return aperta_.data();
    }

    /// Shows the open window (made by `crea()` if none is) and brings it to the front.
    template <class Crea>
    Finestra* mostra(Crea&& crea) {
        Finestra* finestra = apri(static_cast<Crea&&>(crea));
        porta(finestra);
        return finestra;
    }

  private:
    QPointer<Finestra> aperta_;
};

/// What every window of the program starts with: its object name and caption, the program
/// icon, its background, and being destroyed (not hidden) when it closes.
void preparaFinestra(QWidget* finestra, const char* nome, const char* titolo, std::uint32_t sfondo);

/// The program icon of the windows, and the drawing it comes from (the About window shows it).
QIcon iconaProgramma();
inline constexpr char kRisorsaIcona[] = ":/artwork/icona.svg";

// ---- Controls -------------------------------------------------------------------------------

/// A straight line of the outline: a segment in twips, its width in pixels and its colour.
struct Segmento {
    const char* nome;
    int x1;
    int y1;
    int x2;
    int y2;
    std::uint32_t colore;
};

/// A horizontal or vertical line drawn as a child widget, below the other controls and
/// transparent to the mouse.
class Linea : public QWidget {
    Q_OBJECT
  public:
    Linea(QWidget* parent, const Segmento& segmento, int spessore);
    QColor colore() const { return colore_; }
    int spessore() const { return spessore_; }
    /// The segment in logical pixels, from its first point to its second.
    QLine tratto() const { return tratto_; }
    /// Moves the segment, in logical pixels.
    void setTratto(const QLine& tratto);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colore_;
    int spessore_;
    QLine tratto_;
};

/// Draws a window's outline, one Linea per segment, named as the segment; the lines lie under
/// every control made afterwards.
template <std::size_t N>
void disegnaContorno(QWidget* finestra, const std::array<Segmento, N>& segmenti, int spessore) {
    for (const Segmento& segmento : segmenti) {
        new Linea(finestra, segmento, spessore);
    }
}

/// A label with a transparent background that reports clicks anywhere in its rectangle, also
/// while its caption is empty.
class Etichetta : public QLabel {
    Q_OBJECT
  public:
    Etichetta(QWidget* parent, const char* nome, Twip posto, const QString& testo = {});

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool premuta_ = false;
};

/// A picture, drawn from an SVG resource at a size of its own: the size given here, or when
/// none is given the width and height the SVG file declares.
struct Immagine {
    QString risorsa;
    QSize dimensione = {};
    bool isNull() const { return risorsa.isEmpty(); }
};

/// A picture box or image: an optional background colour and a picture drawn at its own size
/// from the top-left corner, clipped by the box.
class Riquadro : public QWidget {
    Q_OBJECT
  public:
    Riquadro(QWidget* parent, const char* nome, Twip posto);
    void setImmagine(const Immagine& immagine);
    /// The picture, with the size at which it is drawn.
    const Immagine& immagine() const { return immagine_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Immagine immagine_;
    QSvgRenderer* disegno_ = nullptr;
};

/// Lettering: a line of text drawn to fill the image's rectangle, sharp at any scale.
class Scritta : public QWidget {
    Q_OBJECT
  public:
    Scritta(QWidget* parent, const char* nome, Twip posto, const QString& testo,
            const QColor& inchiostro, const QFont& font);
    const QString& testo() const { return testo_; }
    QColor inchiostro() const { return inchiostro_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString testo_;
    QColor inchiostro_;
    QFont font_;
};

/// Draws a list's rows, marking the row that has the keyboard focus with a dotted outline
/// only, so that a list with nothing selected does not look as if its first row were chosen.
class RigheElenco : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

/// A yellow picture button; its tooltip is also its accessible name. Enter presses it while it
/// has the focus, and the focus shows as a dotted frame inside its face (as on every push button
/// of the program: the style draws it).
class PulsanteImmagine : public QPushButton {
    Q_OBJECT
  public:
    PulsanteImmagine(QWidget* parent, const char* nome, Twip posto, const char* risorsa,
                     const QString& suggerimento);
};

QPushButton* pulsanteImmagine(QWidget* parent, const char* nome, Twip posto, const char* risorsa,
                              const QString& suggerimento);

/// The signature in the bottom-left notch of the outline.
Scritta* firma(QWidget* parent, const char* nome);

/// Where the start and operations windows keep their picture buttons and signature.
inline constexpr Twip kPostoInfo{9240, 4680, 735, 735};
inline constexpr Twip kPostoEsci{10080, 4680, 735, 735};
inline constexpr Twip kPostoFirma{120, 5280, 1230, 165};
inline constexpr char kRisorsaInfo[] = ":/artwork/info.svg";
inline constexpr char kRisorsaEsci[] = ":/artwork/esci.svg";
inline constexpr char kSuggerimentoInfo[] = "Info";
inline constexpr char kSuggerimentoEsci[] = "Esci";

/// A multi-line text box whose text, as read and written through text() and setText(), breaks
/// lines with carriage return and line feed. Its font never changes with the text: a line too
/// wide for the box wraps, and a vertical scroll bar shows when the text is taller than the box.
class Casella : public QPlainTextEdit {
    Q_OBJECT
  public:
    Casella(QWidget* parent, const char* nome, Twip posto);
    QString text() const;
    void setText(const QString& testo);
    /// Room around the text, for what is drawn beside the lines.
    using QPlainTextEdit::setViewportMargins;
    /// The font of the box.
    void setCarattere(const QFont& carattere);
    /// The outer width the box needs for `riga` to show whole on one line, with `margineDestro`
    /// pixels beside the writing area and room for the vertical scroll bar.
    int larghezzaPer(const QString& riga, int margineDestro) const;
};

}  // namespace numerello

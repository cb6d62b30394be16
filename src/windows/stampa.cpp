// SPDX-License-Identifier: GPL-3.0-or-later
#include "stampa.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <span>
#include <string_view>

#include "aspetto.h"
#include "casuale.h"
#include "copie.h"
#include "ganci.h"
#include "incolla.h"
#include "menu.h"
#include "operazionicopia.h"
#include "strutture.h"
#include "vociintere.h"

namespace numerello {

namespace {

/// The dialog's own size: its client area, as the operating system's frame comes on top.
constexpr Twip kFinestra{0, 0, 5670, 4815};

/// Below the designed controls the dialog grows by one band, in the same colour, for the
/// answer keys, how the sheets look (QR code, large print, name line, the teacher's copy), the
/// preview, saving as PDF and the reprint from a copy's code.
constexpr int kAltezzaFascia = 2040;
/// Under the band, one row for the layout of the operations and the squares of column sheets.
constexpr int kAltezzaDisposizione = 960;
/// A second row: the "cambio" of additions and subtractions, and how column sheets are written.
constexpr int kAltezzaColonne = 1050;
constexpr int kCimaColonne = kFinestra.altezza + kAltezzaFascia + kAltezzaDisposizione;

/// The kinds of control the dialog has.
enum class Genere {
    cornice,   ///< a frame (QGroupBox) grouping the controls inside it
    testo,     ///< a single-line text box
    opzione,   ///< an option button, exclusive within its frame
    casella,   ///< a check box
    menu,      ///< a read-only drop-down list
    pulsante,  ///< a captioned button of the band
    immagine,  ///< a picture button (its picture in `testo`)
};

/// What a control holds when the form is read.
struct Valore {
    bool scelto = false;  ///< an option or a check box is chosen
    int indice = -1;      ///< the chosen item of a menu
    QString testo;        ///< a text box's text, a menu's chosen item
};

/// One control: everything the dialog needs to know of it, in one row.
struct Controllo {
    std::string_view nome;  ///< the design's name, also its objectName
    Genere genere;
    std::string_view dentro;  ///< the frame it sits in; empty: the dialog itself
    Twip posto;
    std::string_view testo = {};  ///< caption or initial text; a picture button's picture
    std::string_view suggerimento = {};
    std::string_view nomeAccessibile = {};
    /// Options and check boxes: whether it starts chosen for the range `limite`.
    bool (*predefinito)(float limite) = nullptr;
    /// Menus: the items, for the range `limite`.
    std::span<const std::string_view> (*voci)(float limite) = nullptr;
    /// The field of the worksheet request it fills.
    void (*riempie)(Foglio& f, const Valore& v) = nullptr;
    /// Enabled only while this option is chosen; empty: always.
    std::string_view abilitatoDa = {};
    /// Block-count options: the number of blocks of ten it chooses.
    std::int16_t blocchi = 0;
};

constexpr bool sempre(float /*limite*/) {
    return true;
}
constexpr std::span<const std::string_view> vociTipo(float limite) {
    return menu::vociPerLimite(limite);
}
constexpr std::span<const std::string_view> vociCambio(float /*limite*/) {
    return lavoro::kTestiCambio;
}

constexpr int kCimaDisposizione = kFinestra.altezza + kAltezzaFascia;

// Every control, in tab order (top to bottom, left to right; every option of a group is in the
// chain, since Tab stops only at the chosen one), a frame before the controls inside it.
constexpr std::array kControlli = {
    Controllo{.nome = "Frame3",
              .genere = Genere::cornice,
              .dentro = "",
              .posto = {120, 120, 5415, 975},
              .testo = "Comando"},
    Controllo{
        .nome = "txtcom",
        .genere = Genere::testo,
        .dentro = "Frame3",
        .posto = {120, 360, 5175, 375},
        .testo = kIntestazionePredefinita,
        .riempie = [](Foglio& f, const Valore& v) { f.intestazione = v.testo.toStdString(); }},
    Controllo{.nome = "Frame4",
              .genere = Genere::cornice,
              .dentro = "",
              .posto = {120, 1200, 1335, 2415},
              .testo = "N\u00b0 operazioni"},
    Controllo{.nome = "opt10",
              .genere = Genere::opzione,
              .dentro = "Frame4",
              .posto = {240, 360, 495, 255},
              .testo = "10",
              .predefinito = sempre,
              .blocchi = 1},
    Controllo{.nome = "opt20",
              .genere = Genere::opzione,
              .dentro = "Frame4",
              .posto = {240, 840, 495, 255},
              .testo = "20",
              .blocchi = 2},
    Controllo{.nome = "opt30",
              .genere = Genere::opzione,
              .dentro = "Frame4",
              .posto = {240, 1320, 495, 255},
              .testo = "30",
              .blocchi = 3},
    Controllo{.nome = "opt40",
              .genere = Genere::opzione,
              .dentro = "Frame4",
              .posto = {240, 1800, 495, 255},
              .testo = "40",
              .blocchi = 4},
    Controllo{.nome = "Frame2",
              .genere = Genere::cornice,
              .dentro = "",
              .posto = {1560, 1200, 3975, 2415},
              .testo = "Tipo operazioni"},
    Controllo{.nome = "cb0",
              .genere = Genere::menu,
              .dentro = "Frame2",
              .posto = {240, 360, 3495, 315},
              .voci = vociTipo,
              .riempie = [](Foglio& f, const Valore& v) { f.tipi[0] = v.testo.toStdString(); }},
    Controllo{.nome = "cb1",
              .genere = Genere::menu,
              .dentro = "Frame2",
              .posto = {240, 840, 3495, 315},
              .voci = vociTipo,
              .riempie = [](Foglio& f, const Valore& v) { f.tipi[1] = v.testo.toStdString(); }},
    Controllo{.nome = "cb2",
              .genere = Genere::menu,
              .dentro = "Frame2",
              .posto = {240, 1320, 3495, 315},
              .voci = vociTipo,
              .riempie = [](Foglio& f, const Valore& v) { f.tipi[2] = v.testo.toStdString(); }},
    Controllo{.nome = "cb3",
              .genere = Genere::menu,
              .dentro = "Frame2",
              .posto = {240, 1800, 3495, 315},
              .voci = vociTipo,
              .riempie = [](Foglio& f, const Valore& v) { f.tipi[3] = v.testo.toStdString(); }},
    Controllo{.nome = "Frame1",
              .genere = Genere::cornice,
              .dentro = "",
              .posto = {120, 3720, 1335, 975},
              .testo = "N\u00b0 colonne"},
    Controllo{.nome = "optc1",
              .genere = Genere::opzione,
              .dentro = "Frame1",
              .posto = {120, 480, 495, 255},
              .testo = "1",
              .predefinito = sempre},
    Controllo{.nome = "optc2",
              .genere = Genere::opzione,
              .dentro = "Frame1",
              .posto = {720, 480, 495, 255},
              .testo = "2",
              .riempie = [](Foglio& f, const Valore& v) { f.dueColonne = v.scelto; }},
    Controllo{.nome = "Frame5",
              .genere = Genere::cornice,
              .dentro = "",
              .posto = {1560, 3720, 2295, 975},
              .testo = "N\u00b0 copie"},
    Controllo{.nome = "txtcop",
              .genere = Genere::testo,
              .dentro = "Frame5",
              .posto = {120, 360, 2025, 375},
              .testo = "1",
              .riempie =
                  [](Foglio& f, const Valore& v) {
                      f.copie = copieDaTesto(
                          std::u16string_view(reinterpret_cast<const char16_t*>(v.testo.utf16()),
                                              static_cast<std::size_t>(v.testo.size())));
                  }},
    Controllo{.nome = "cmdok",
              .genere = Genere::immagine,
              .dentro = "",
              .posto = {3960, 3960, 735, 735},
              .testo = ":/artwork/ok.svg",
              .suggerimento = "Stampa"},
    Controllo{.nome = "cmdannulla",
              .genere = Genere::immagine,
              .dentro = "",
              .posto = {4800, 3960, 735, 735},
              .testo = ":/artwork/annulla.svg",
              .suggerimento = "Annulla"},
    // The band: the keys, then how the sheets look, in two rows (the copies' codes do not name
    // these, since the operations stay the same: a reprint takes them as they are set).
    Controllo{.nome = "chksoluzioni",
              .genere = Genere::casella,
              .dentro = "",
              .posto = {240, 4815, 3615, 255},
              .testo = "Stampa anche le soluzioni",
              .suggerimento = "Dopo le schede stampa le loro soluzioni, con il numero e il codice "
                              "di ogni scheda",
              .nomeAccessibile = "Stampa anche le soluzioni",
              .riempie = [](Foglio& f, const Valore& v) { f.soluzioni = v.scelto; }},
    Controllo{.nome = "chkqr",
              .genere = Genere::casella,
              .dentro = "",
              .posto = {3960, 4815, 1575, 255},
              .testo = "Codice QR",
              .suggerimento = "In fondo a ogni scheda, accanto al codice, lo stesso codice come "
                              "piccolo codice QR, per leggere le schede scansionate",
              .nomeAccessibile = "Codice QR",
              .predefinito = sempre,
              .riempie = [](Foglio& f, const Valore& v) { f.codiceQr = v.scelto; }},
    Controllo{.nome = "chkgrandi",
              .genere = Genere::casella,
              .dentro = "",
              .posto = {240, 5115, 2535, 255},
              .testo = "Caratteri grandi",
              .suggerimento = "Operazioni in caratteri grandi, per chi ne ha bisogno: ogni copia "
                              "prende le pagine che servono; in colonna, sempre sui quadretti "
                              "da 1 cm",
              .nomeAccessibile = "Caratteri grandi",
              .riempie = [](Foglio& f, const Valore& v) { f.caratteriGrandi = v.scelto; }},
    Controllo{.nome = "chknome",
              .genere = Genere::casella,
              .dentro = "",
              .posto = {2880, 5115, 2655, 255},
              .testo = "Riga per nome e data",
              .suggerimento = "Sotto l'intestazione una riga per scrivere nome, classe e data",
              .nomeAccessibile = "Riga per nome e data",
              .riempie = [](Foglio& f, const Valore& v) { f.rigaNome = v.scelto; }},
    Controllo{.nome = "chksulfoglio",
              .genere = Genere::casella,
              .dentro = "",
              .posto = {240, 5415, 2535, 255},
              .testo = "Soluzioni sul foglio",
              .suggerimento = "Dopo le schede stampa ogni scheda con i risultati scritti dopo "
                              "\"=\": la copia dell'insegnante",
              .nomeAccessibile = "Soluzioni sul foglio",
              .riempie = [](Foglio& f, const Valore& v) { f.soluzioniSulFoglio = v.scelto; }},
    Controllo{.nome = "chkdue",
              .genere = Genere::casella,
              .dentro = "",
              .posto = {2880, 5415, 2655, 255},
              .testo = "Due schede per foglio",
              .suggerimento = "Due copie su ogni foglio, una sopra l'altra con una riga "
                              "tratteggiata per tagliarle, quando ogni scheda sta in mezza pagina",
              .nomeAccessibile = "Due schede per foglio",
              .riempie = [](Foglio& f, const Valore& v) { f.dueSchedePerFoglio = v.scelto; }},
    Controllo{.nome = "Frame6",
              .genere = Genere::cornice,
              .dentro = "",
              .posto = {120, 5760, 3735, 975},
              .testo = "Ristampa da codice"},
    Controllo{.nome = "txtcodice",
              .genere = Genere::testo,
              .dentro = "Frame6",
              .posto = {120, 360, 2535, 375},
              .suggerimento = "Il codice stampato in fondo a una scheda, per esempio "
                              "03TV-XHWQ-RF4P: la stessa scheda si pu\u00f2 rivedere, stampare o "
                              "salvare",
              .nomeAccessibile = "Ristampa da codice"},
    Controllo{.nome = "cmdmostra",
              .genere = Genere::pulsante,
              .dentro = "Frame6",
              .posto = {2760, 360, 855, 375},
              .testo = "Mostra",
              .suggerimento = "Mostra in anteprima la scheda di questo codice",
              .nomeAccessibile = "Mostra la scheda del codice"},
    Controllo{.nome = "cmdanteprima",
              .genere = Genere::pulsante,
              .dentro = "",
              .posto = {3960, 5760, 1575, 450},
              .testo = "Anteprima",
              .suggerimento = "Mostra i fogli esattamente come verranno stampati",
              .nomeAccessibile = "Anteprima"},
    Controllo{.nome = "cmdpdf",
              .genere = Genere::pulsante,
              .dentro = "",
              .posto = {3960, 6285, 1575, 450},
              .testo = "Salva PDF...",
              .suggerimento = "Salva i fogli in un file PDF",
              .nomeAccessibile = "Salva PDF"},
    // The row under the band: the layout of the operations and the squares.
    Controllo{.nome = "Frame7",
              .genere = Genere::cornice,
              .dentro = "",
              .posto = {120, kCimaDisposizione, 2655, 855},
              .testo = "Disposizione"},
    Controllo{.nome = "optriga",
              .genere = Genere::opzione,
              .dentro = "Frame7",
              .posto = {120, 360, 1095, 255},
              .testo = "in riga",
              .suggerimento = "Ogni operazione su una riga, da calcolare a parte",
              .nomeAccessibile = "Disposizione: in riga",
              .predefinito = sempre},
    Controllo{.nome = "optcolonna",
              .genere = Genere::opzione,
              .dentro = "Frame7",
              .posto = {1200, 360, 1335, 255},
              .testo = "in colonna",
              .suggerimento = "Ogni operazione in colonna sui quadretti, una cifra per "
                              "quadretto, con lo spazio per riporti, prodotti parziali e resti",
              .nomeAccessibile = "Disposizione: in colonna",
              .riempie = [](Foglio& f, const Valore& v) { f.inColonna = v.scelto; }},
    Controllo{.nome = "Frame8",
              .genere = Genere::cornice,
              .dentro = "",
              .posto = {2880, kCimaDisposizione, 2655, 855},
              .testo = "Quadretti",
              .abilitatoDa = "optcolonna"},
    // The squares of an exercise book; large ones for the youngest pupils' ranges.
    Controllo{.nome = "optq5",
              .genere = Genere::opzione,
              .dentro = "Frame8",
              .posto = {120, 360, 1095, 255},
              .testo = "5 mm",
              .suggerimento = "Quadretti da 5 mm, come nei quaderni di matematica",
              .nomeAccessibile = "Quadretti: 5 mm",
              .predefinito =
                  [](float limite) { return quadrettiPredefiniti(limite) == kQuadrettiPiccoli; }},
    Controllo{.nome = "optq10",
              .genere = Genere::opzione,
              .dentro = "Frame8",
              .posto = {1200, 360, 1335, 255},
              .testo = "1 cm",
              .suggerimento = "Quadretti da 1 cm, per chi comincia",
              .nomeAccessibile = "Quadretti: 1 cm",
              .predefinito =
                  [](float limite) { return quadrettiPredefiniti(limite) == kQuadrettiGrandi; },
              .riempie =
                  [](Foglio& f, const Valore& v) {
                      f.quadretti = v.scelto ? kQuadrettiGrandi : kQuadrettiPiccoli;
                  }},
    // The second row: "cambio", and how column sheets are written.
    Controllo{.nome = "Frame9",
              .genere = Genere::cornice,
              .dentro = "",
              .posto = {120, kCimaColonne, 1995, 945},
              .testo = "Cambio"},
    Controllo{
        .nome = "cbcambio",
        .genere = Genere::menu,
        .dentro = "Frame9",
        .posto = {120, 360, 1755, 315},
        .suggerimento = "Addizioni e sottrazioni come capita, senza cambio (nessun riporto "
                        "n\u00e9 prestito) o con il cambio (almeno uno)",
        .nomeAccessibile = "Cambio",
        .voci = vociCambio,
        .riempie = [](Foglio& f,
                      const Valore& v) { f.cambio = static_cast<Cambio>(std::max(0, v.indice)); }},
    Controllo{.nome = "Frame10",
              .genere = Genere::cornice,
              .dentro = "",
              .posto = {2220, kCimaColonne, 3315, 945},
              .testo = "In colonna",
              .abilitatoDa = "optcolonna"},
    // The place headings for the youngest pupils' ranges.
    Controllo{
        .nome = "chkhdau",
        .genere = Genere::casella,
        .dentro = "Frame10",
        .posto = {120, 330, 3075, 255},
        .testo = "Colonne h da u",
        .suggerimento = "Sopra le colonne i nomi dei posti: k h da u, e d c m dopo la virgola",
        .nomeAccessibile = "Colonne h da u",
        .predefinito = hdauPredefinito,
        .riempie = [](Foglio& f, const Valore& v) { f.hdau = v.scelto; }},
    Controllo{.nome = "chkscritte",
              .genere = Genere::casella,
              .dentro = "Frame10",
              .posto = {120, 630, 3075, 255},
              .testo = "Divisioni: sottrazioni scritte",
              .suggerimento = "Nelle divisioni, sotto ogni dividendo parziale il prodotto e la "
                              "sottrazione scritti; senza segno, sottrazioni a mente",
              .nomeAccessibile = "Divisioni: sottrazioni scritte",
              .riempie = [](Foglio& f, const Valore& v) { f.divisioniScritte = v.scelto; }},
};

/// Makes the widget of a row: its kind, name, place and caption.
QWidget* crea(const Controllo& c, QWidget* dentro) {
    const auto nominato = [&](auto* w) {
        w->setObjectName(testo(c.nome));
        w->setGeometry(pixel(c.posto));
        return w;
    };
    switch (c.genere) {
        case Genere::cornice:
            return nominato(new QGroupBox(testo(c.testo), dentro));
        case Genere::testo: {
            auto* w = nominato(new QLineEdit(testo(c.testo), dentro));
            proteggiIncolla(w);
            return w;
        }
        case Genere::opzione: {
            auto* w = nominato(new QRadioButton(testo(c.testo), dentro));
            // The desktop's font and indicator may need more room than the caption had; the
            // option buttons widen to show it whole (the frames leave space on their right).
            w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
            return w;
        }
        case Genere::casella:
            return nominato(new QCheckBox(testo(c.testo), dentro));
        case Genere::menu: {
            auto* w = nominato(new QComboBox(dentro));
            w->setEditable(false);
            return w;
        }
        case Genere::pulsante: {
            auto* w = nominato(new QPushButton(testo(c.testo), dentro));
            coloraPulsante(w, colore(colori::giallo));
            // Enter on a focused band button presses that button, not OK.
            w->setAutoDefault(true);
            return w;
        }
        case Genere::immagine:
            return pulsanteImmagine(dentro, c.nome.data(), c.posto, c.testo.data(),
                                    testo(c.suggerimento));
    }
    return nullptr;
}

/// What a control holds now.
Valore valoreDi(const QWidget* w) {
    Valore v;
    if (const auto* bottone = qobject_cast<const QAbstractButton*>(w)) {
        v.scelto = bottone->isChecked();
    } else if (const auto* menu = qobject_cast<const QComboBox*>(w)) {
        v.indice = menu->currentIndex();
        v.testo = menu->currentText();
    } else if (const auto* campo = qobject_cast<const QLineEdit*>(w)) {
        v.testo = campo->text();
    }
    return v;
}

/// The kind menus cb(0) to cb(3).
constexpr std::array<std::string_view, 4> kNomiMenu = {"cb0", "cb1", "cb2", "cb3"};

constexpr char kTitoloFinestra[] = "Stampa";
// The text of a greyed control: (80, 80, 80), at least 4.5 times as dark as the lightest range
// colour.
constexpr std::uint32_t kTestoSpento = 0x00505050;
const QString kTitolo = QString::fromLatin1(kTitoloFinestra);
const QString kMessaggioNessunCodice = QStringLiteral(
    "Scrivi nel riquadro \u00abRistampa da codice\u00bb il codice stampato in "
    "fondo alla scheda, per esempio 03TV-XHWQ-RF4P.");
const QString kMessaggioCopie = QStringLiteral(
    "Scrivi nel riquadro \u00abN\u00b0 copie\u00bb quante copie stampare: un "
    "numero da 1 in su, con le cifre 0-9.\n\nNon \u00e8 stato stampato nulla.");

}  // namespace

void Stampa::mostra(const QColor& sfondo, float limite) {
    static Unica<Stampa> unica;
    unica.mostra([&] { return new Stampa(sfondo, limite); });
}

Stampa::Stampa(const QColor& sfondo, float limite, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      esecuzione_(*this, kTitolo) {
    preparaFinestra(this, "stampa", kTitoloFinestra, colori::lilla);
    setModal(false);
    setFixedSize(pixel({0, 0, kFinestra.larghezza, kCimaColonne + kAltezzaColonne}).size());
    centra(this);
    // The controls speak in the windows' font, menus and captions alike.
    setFont(caratterePiccolo());

    // The dialog prints for the range its menus are filled for, even when another range is
    // chosen in the start window while it stays open.
    limite_ = limite;
    creaControlli();
    coloraSfondo(sfondo);
    sceltiBlocchi(1);
}

Stampa::~Stampa() = default;

void Stampa::creaControlli() {
    for (const Controllo& c : kControlli) {
        QWidget* dentro = c.dentro.empty() ? this : campo<QWidget>(c.dentro);
        QWidget* w = crea(c, dentro);
        controlli_.push_back(w);
        if (c.genere != Genere::immagine && !c.suggerimento.empty()) {
            w->setToolTip(testo(c.suggerimento));
        }
        if (!c.nomeAccessibile.empty()) {
            w->setAccessibleName(testo(c.nomeAccessibile));
        }
        if (c.predefinito != nullptr) {
            static_cast<QAbstractButton*>(w)->setChecked(c.predefinito(limite_));
        }
        if (c.voci != nullptr) {
            // A range value outside the eight ranges leaves the kind menus empty; OK then prints
            // copies whose blocks draw nothing.
            auto* menu = static_cast<QComboBox*>(w);
            for (const std::string_view voce : c.voci(limite_)) {
                menu->addItem(testo(voce));
            }
            menu->setCurrentIndex(menu->count() > 0 ? 0 : -1);
        }
        if (c.blocchi > 0) {
            connect(static_cast<QRadioButton*>(w), &QRadioButton::toggled, this,
                    [this, quanti = c.blocchi](bool scelto) {
                        if (scelto) {
                            sceltiBlocchi(quanti);
                        }
                    });
        }
    }
    for (std::size_t i = 0; i < kControlli.size(); ++i) {
        if (!kControlli[i].abilitatoDa.empty()) {
            auto* da = campo<QRadioButton>(kControlli[i].abilitatoDa);
            controlli_[i]->setEnabled(da->isChecked());
            connect(da, &QRadioButton::toggled, controlli_[i], &QWidget::setEnabled);
        }
    }
    // Tab walks the controls in the table's order.
    QWidget* prima = nullptr;
    for (std::size_t i = 0; i < kControlli.size(); ++i) {
        if (kControlli[i].genere != Genere::cornice) {
            if (prima != nullptr) {
                setTabOrder(prima, controlli_[i]);
            }
            prima = controlli_[i];
        }
    }

    for (std::size_t i = 0; i < cb.size(); ++i) {
        cb[i] = campo<QComboBox>(kNomiMenu[i]);
        mostraVociIntere(cb[i]);
    }
    auto* cmdok = campo<QPushButton>("cmdok");
    cmdok->setDefault(true);
    cmdok->setAutoDefault(true);
    campo<QPushButton>("cmdannulla")->setAutoDefault(false);
    connect(cmdok, &QPushButton::clicked, this, &Stampa::cmdokClick);
    connect(campo<QPushButton>("cmdannulla"), &QPushButton::clicked, this, &Stampa::reject);
    auto* txtcodice = campo<QLineEdit>("txtcodice");
    txtcodice->setPlaceholderText(QStringLiteral("es. 03TV-XHWQ-RF4P"));
    // Enter in the code field shows that copy; it must not print the form's sheets.
    txtcodice->installEventFilter(this);
    connect(campo<QPushButton>("cmdanteprima"), &QPushButton::clicked, this,
            &Stampa::cmdanteprimaClick);
    connect(campo<QPushButton>("cmdpdf"), &QPushButton::clicked, this, &Stampa::cmdpdfClick);
    connect(campo<QPushButton>("cmdmostra"), &QPushButton::clicked, this, &Stampa::cmdmostraClick);
}

QWidget* Stampa::campoDi(std::string_view nome) const {
    for (std::size_t i = 0; i < controlli_.size(); ++i) {
        if (kControlli[i].nome == nome) {
            return controlli_[i];
        }
    }
    return nullptr;
}

bool Stampa::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == campo<QLineEdit>("txtcodice") && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            cmdmostraClick();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void Stampa::coloraSfondo(const QColor& sfondo) {
    // The window, the frames and the option buttons take the operations window's colour; the
    // text boxes, the menus and the two buttons keep their own.
    impostaSfondo(this, sfondo);
    for (std::size_t i = 0; i < kControlli.size(); ++i) {
        switch (kControlli[i].genere) {
            case Genere::cornice:
                impostaSfondo(controlli_[i], sfondo);
                break;
            case Genere::opzione:
            case Genere::casella:
                coloraOpzione(static_cast<QAbstractButton*>(controlli_[i]), sfondo);
                break;
            default:
                break;
        }
    }
    // A greyed control stays legible on every range colour: its text in a dark grey rather than
    // the style's pale one.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QGroupBox*>(w) != nullptr ||
            qobject_cast<QAbstractButton*>(w) != nullptr) {
            QPalette tavolozza = w->palette();
            for (const QPalette::ColorRole ruolo :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                tavolozza.setColor(QPalette::Disabled, ruolo, colore(kTestoSpento));
            }
            w->setPalette(tavolozza);
        }
    }
}

void Stampa::sceltiBlocchi(std::int16_t quanti) {
    blocchi_ = quanti;
    for (std::size_t i = 0; i < cb.size(); ++i) {
        cb[i]->setEnabled(static_cast<std::int16_t>(i) < quanti);
    }
}

void Stampa::reject() {
    if (esecuzione_.inCorso()) {
        return;
    }
    QDialog::reject();
}

void Stampa::closeEvent(QCloseEvent* evento) {
    if (esecuzione_.inCorso()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

Foglio Stampa::foglio(std::uint64_t semeLavoro) const {
    Foglio f;
    f.limite = limite_;
    f.blocchi = blocchi_;
    for (std::size_t i = 0; i < kControlli.size(); ++i) {
        if (kControlli[i].riempie != nullptr) {
            kControlli[i].riempie(f, valoreDi(controlli_[i]));
        }
    }
    f.semeLavoro = semeLavoro;
    return f;
}

std::uint64_t Stampa::semeLavoro() {
    if (!semeLavoro_) {
        Casuale casuale = Casuale::dallOrologio();
        semeLavoro_ = estraiSemeLavoro(casuale);
    }
    return *semeLavoro_;
}

bool Stampa::copieValide(const Foglio& f) {
    if (const auto motivo = lavoro::cambioImpossibile(f)) {
        ganci().avviso(this, kTitolo, QString::fromStdString(*motivo));
        campo<QComboBox>("cbcambio")->setFocus();
        return false;
    }
    if (numeroCopie(f) != 0) {
        return true;
    }
    // A text that reads as no copies would print nothing; the teacher would believe it
    // printed. Say so and leave the settings as they are.
    ganci().avviso(this, kTitolo, kMessaggioCopie);
    auto* txtcop = campo<QLineEdit>("txtcop");
    txtcop->setFocus();
    txtcop->selectAll();
    return false;
}

void Stampa::cmdanteprimaClick() {
    if (esecuzione_.inCorso()) {
        return;
    }
    const Foglio f = foglio(semeLavoro());
    if (copieValide(f)) {
        esecuzione_.anteprima(f);
    }
}

void Stampa::cmdpdfClick() {
    if (esecuzione_.inCorso()) {
        return;
    }
    const Foglio f = foglio(semeLavoro());
    if (copieValide(f)) {
        esecuzione_.salvaPdf(f);
    }
}

void Stampa::cmdokClick() {
    if (esecuzione_.inCorso()) {
        return;
    }
    // The same seed as the preview and the saved PDF: OK prints what they showed.
    const Foglio f = foglio(semeLavoro());
    if (copieValide(f) && esecuzione_.stampa(f)) {
        accept();
    }
}

void Stampa::cmdmostraClick() {
    if (esecuzione_.inCorso()) {
        return;
    }
    // One code, or several separated by commas or semicolons (blanks and hyphens inside a code
    // are the user's to type as they like).
    static const QRegularExpression separatori(QStringLiteral("[,;\\n]+"));
    const QStringList codici =
        campo<QLineEdit>("txtcodice")->text().split(separatori, Qt::SkipEmptyParts);
    // The form as it stands: its heading, keys, looks and layout go with the copies of the codes
    // ("Disposizione: in colonna" prints them in column, as a new sheet would be); its new-copy
    // fields are not used.
    Foglio f = foglio(0);
    for (const QString& testoCodice : codici) {
        const std::string codice = testoCodice.trimmed().toStdString();
        if (codice.empty()) {
            continue;
        }
        const auto letta = leggiCodice(codice);
        if (const auto* errore = std::get_if<ErroreCodice>(&letta)) {
            // The reason is a sentence of its own; after the colon it goes on in lower case.
            QString motivo = testo(messaggio(*errore));
            motivo.replace(0, 1, motivo.left(1).toLower());
            ganci().avviso(this, kTitolo,
                           QStringLiteral("Il codice \u00ab%1\u00bb non si pu\u00f2 usare: %2")
                               .arg(testoCodice.trimmed(), motivo));
            campo<QLineEdit>("txtcodice")->setFocus();
            return;
        }
        f.daRifare.push_back(std::get<Copia>(letta));
    }
    if (f.daRifare.empty()) {
        ganci().avviso(this, kTitolo, kMessaggioNessunCodice);
        campo<QLineEdit>("txtcodice")->setFocus();
        return;
    }
    esecuzione_.anteprima(f);
}

}  // namespace numerello

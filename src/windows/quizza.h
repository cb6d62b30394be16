// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The operations window: one button per kind of operation, each with its label; a kind fills
// the text box with ten operations for the chosen range.

#include "aspetto.h"
#include "casuale.h"
#include "catalogo.h"
#include "esercizio.h"
#include "quaderno.h"
#include "strutture.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

namespace numerello {

class Fumetto;
class Pratica;
class PraticaColonna;

class Quizza : public QWidget {
    Q_OBJECT
  public:
    /// Creates the window as it first appears, in the middle of the screen, with its own random
    /// source seeded from the clock.
    explicit Quizza(QWidget* parent = nullptr);

    /// Dresses the window for a range: its colour, mascot and caption, the range label, and
    /// the kinds the range offers with their captions (the others off: grey, disabled, blank).
    /// The kinds then write operations of that range.
    void veste(const Fascia& fascia);

    /// The range the window is dressed for; none before veste().
    const Fascia* fascia() const { return fascia_; }
    /// The ten operations the kinds last wrote (empty texts before the first).
    const Lista& operazioni() const { return lista_; }
    /// The window's random source: the kinds draw from it.
    Casuale& casuale() { return casuale_; }

    /// The kind button and the label beside it.
    QPushButton* pulsante(Tipo tipo) const;
    Etichetta* etichetta(Tipo tipo) const;

    /// "Allenamento mirato": the slips that persist for who is practising, the most frequent
    /// first. A kind that can give the chance for one of them draws its next page for the first
    /// such, and the mascot says what the page practises; with none (a guest, a pupil with no
    /// persistent slip, the teacher's switch off) every page is drawn at random.
    void setSvisteDaAllenare(std::vector<Svista> sviste) { sviste_ = std::move(sviste); }
    const std::vector<Svista>& svisteDaAllenare() const { return sviste_; }
    /// The slip the page shown practises; none for a page drawn at random.
    std::optional<Svista> svistaAllenata() const { return allenata_; }
    /// The mascot's speech bubble.
    const Fumetto* fumettoMascotte() const { return fumetto; }

    /// The page of practice shown, with every check so far.
    const PaginaPratica& pagina() const { return quaderno_.pagina(); }

  signals:
    /// The user asked to go back to the start window (Esci or Escape) and, with answers written,
    /// said yes to losing them.
    void indietro();
    /// The user asked for the About window, to be shown in this window's colour.
    void infoRichiesta(const QColor& sfondo);
    /// The user asked for the print dialog, to be shown in this window's colour.
    void stampaRichiesta(const QColor& sfondo);
    /// The pupil checked the page in a row, or an operation of it in column: the whole page so
    /// far, with this check last.
    void paginaControllata(const numerello::PaginaPratica& pagina);
    /// The teacher asked for the register (whoever opens it asks the teacher's question first).
    void registroRichiesto(const QColor& sfondo);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void load();
    /// Widens the text box by `quanto` pixels, and the window's designed size with it (nothing
    /// for 0 or less).
    void allarga(int quanto);
    /// Whether to go on with what would lose the answers (leaving, a new page): yes when
    /// nothing written would be lost, else as the user answers the question (Sì / No, No the
    /// default), a message box with the given object name.
    bool perdiLeRisposte(const char* domanda, const char* nome);
    void tipoClick(Tipo tipo);
    void etichettaClick(Tipo tipo);
    void cmdstampaClick();
    void cmdinfoClick();
    void cmdesciClick();
    /// Practice in column or in a row: one exercise in the place of the other.
    void cmdcolonnaClick(bool inColonna);

    /// Sets the caption of a kind's label; the button, which has no caption of its own, is
    /// named after it for screen readers.
    void setDidascalia(Tipo tipo, const QString& didascalia);

    Riquadro* pic;
    Etichetta* lbl;
    Casella* txt;
    Scritta* Image1;
    Scritta* Image2;
    QPushButton* cmdstampa;
    QPushButton* cmdinfo;
    QPushButton* cmdesci;
    /// The teacher's register, in the top right corner under the outline.
    QPushButton* cmdregistro;

    /// The kind buttons (cmdadd2 ... cmdmis) and their labels (lbladd2 ... lblmis), in the
    /// order of Tipo.
    std::array<QPushButton*, kTipi> pulsanti_{};
    std::array<Etichetta*, kTipi> etichette_{};

    /// Practice: checking the results the pupil writes into the text box, or working the
    /// operations one at a time in column; the button switches between the two.
    /// What the mascot says, for every exercise.
    Fumetto* fumetto;
    Pratica* pratica;
    PraticaColonna* colonna;
    QPushButton* cmdcolonna;
    std::array<Esercizio*, 2> esercizi_{};
    Esercizio* esercizio_ = nullptr;  ///< the one shown

    const Fascia* fascia_ = nullptr;  ///< the range the window is dressed for
    Lista lista_;
    /// The page shown, filled by both exercises.
    Quaderno quaderno_;
    Casuale casuale_;
    std::vector<Svista> sviste_;
    std::optional<Svista> allenata_;
};

}  // namespace numerello

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's window "Registro": the classes and their pupils (create, rename, remove, add one
// by one or import a list from a file), a class's table of pupils by kinds of page (pages, share
// right over the last two weeks, its trend, the slip made most often), and one pupil's view:
// the share right over time per kind and the slips over time as charts, the slips that persist
// in the teacher's words, the latest pages with their operations and answers, and a column
// operation played again as the pupil wrote it. It reads and writes the register it is given;
// what the teacher is asked (names, a file, "Elimina alunno") goes through small dialogs.

#include "registro.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace numerello {

class RivediColonna;

class FinestraRegistro : public QWidget {
    Q_OBJECT
  public:
    /// The size the window opens at, and the smallest it can be made.
    static constexpr QSize kDimensione{1180, 780};
    static constexpr QSize kMinima{960, 640};
    /// How many of a pupil's latest pages are listed.
    static constexpr int kUltimePagine = 12;

    /// Opens on `registro` (which must outlive the window) with its first class and first pupil,
    /// in the colour of the window it was asked from.
    explicit FinestraRegistro(Registro& registro, const QColor& sfondo = {},
                              QWidget* parent = nullptr);

    /// The moment the class table's fortnights end: now when none is set.
    void setAdesso(std::optional<std::int64_t> adesso);

    /// Reads the register again and shows the class and pupil that were shown (when they are
    /// still there).
    void aggiorna();
    /// Shows a class, with its first pupil; false when there is no such class.
    bool scegliClasse(std::int64_t classe);
    /// Shows a pupil of the class shown; false when there is no such pupil.
    bool scegliAlunno(std::int64_t alunno);
    std::optional<std::int64_t> classeScelta() const;
    std::optional<std::int64_t> alunnoScelto() const;

    // What the buttons do once the teacher has answered; each returns whether it was done, and
    // says in the status line what was done or why not.
    bool creaClasse(const QString& nome);
    bool rinominaClasse(const QString& nome);
    bool eliminaClasse();
    bool aggiungiAlunno(const QString& nome);
    bool rinominaAlunno(const QString& nome);
    bool eliminaAlunno();
    bool importaFile(const QString& percorso);

    /// The line at the foot of the window: what was last done, or why not.
    QString stato() const;

    /// On a school's server: which pupils' machines still hold pages not sent, and since when
    /// the oldest waits, as of `adesso` (milliseconds since 1970 UTC).
    static QString testoMacchine(const std::vector<Registro::Macchina>& macchine,
                                 std::int64_t adesso);
    /// The line of the machines as shown (empty when the register is on this computer).
    QString macchine() const;

  signals:
    /// Classes or pupils were created, renamed or removed.
    void classiCambiate();
    /// "Segna una scheda": the teacher wants to mark a paper copy for a pupil of `classe` (none
    /// when the register has no class yet).
    void segnaSchedaChiesta(std::optional<std::int64_t> classe);
    /// The teacher asked where the register lives ("Dove sta il registro…").
    void doveRichiesto();

  private:
    void costruisci(const QColor& sfondo);
    void riempiClassi(std::optional<std::int64_t> tenere);
    void riempiAlunni(std::optional<std::int64_t> tenere);
    void riempiTabella();
    void riempiAlunno();
    void riempiGrafici(const SerieAlunno& serie);
    void riempiPagine(const std::vector<PaginaPratica>& pagine);
    void operazioneScelta(QTreeWidgetItem* voce);
    void aggiornaPulsanti();
    void riempiMacchine();
    void dici(const QString& riga, bool errore = false);
    /// Says the error of a call that failed; true when it did not.
    template <typename T>
    bool riuscito(const Risultato<T>& risultato);

    void cmdnuovaclasseClick();
    void cmdrinominaclasseClick();
    void cmdeliminaclasseClick();
    void cmdaggiungiClick();
    void cmdimportaClick();
    void cmdrinominaClick();
    void cmdeliminaClick();
    void chkmiratoClick(bool acceso);

    Registro& registro_;
    std::optional<std::int64_t> adesso_;
    std::vector<Classe> classi_;
    std::vector<Alunno> alunni_;
    /// The pupil's latest pages as listed: the list's operations point into it.
    std::vector<PaginaPratica> pagine_;

    QComboBox* cbclasse;
    QPushButton* cmdnuovaclasse;
    QPushButton* cmdrinominaclasse;
    QPushButton* cmdeliminaclasse;
    QPushButton* cmdsegna;
    QListWidget* lstalunni;
    QPushButton* cmdaggiungi;
    QPushButton* cmdimporta;
    QPushButton* cmdrinomina;
    QPushButton* cmdelimina;
    QTabWidget* schede;
    QTableWidget* tabclasse;
    QLabel* lblalunno;
    QChartView* graficoquote;
    QChartView* graficosviste;
    QLabel* lblpersistenti;
    /// "Allenamento mirato": whether the pupil's pages on screen practise the slips that persist.
    QCheckBox* chkmirato;
    QTreeWidget* trepagine;
    RivediColonna* rivedi;
    QLabel* lblrivedi;
    QPushButton* cmdrivedi;
    QPushButton* cmddove;
    QLabel* lblmacchine;
    QLabel* lblstato;
};

}  // namespace numerello

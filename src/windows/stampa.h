// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>
#include <array>
#include <cstdint>

#include <functional>

#include "destinazioni.h"
#include "foglio.h"
#include "lavoro.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace numerello {

/// The print dialog: heading, 10 to 40 operations in blocks of ten chosen block by block, one or
/// two columns and the number of copies; OK prints the worksheets on the default printer. A band
/// below adds the answer keys, a preview of exactly what OK prints, saving it as PDF, and the
/// preview of copies made again from their codes. At most one is open at a time, beside the
/// operations window.
class Stampa : public QDialog {
    Q_OBJECT
  public:
    /// Shows the print dialog beside the operations window, creating it with the given
    /// background colour if none is open; an open dialog is only brought to the front.
    /// Its menus offer the kinds of the range `limite`.
    static void mostra(const QColor& sfondo, float limite);

    /// Blocks of ten operations per worksheet, 1 to 4.
    std::int16_t blocchi() const { return blocchi_; }

    /// The sheet the form describes now, for the range the menus were filled for; new copies
    /// take their seeds from `semeLavoro` (the same value gives the same document).
    Foglio foglio(std::uint64_t semeLavoro) const;

    ~Stampa() override;

    void reject() override;

  protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    Stampa(const QColor& sfondo, float limite, QWidget* parent = nullptr);

    void creaControlli();
    void creaFascia();
    void coloraSfondo(const QColor& sfondo);
    /// Large print, the name line and the teacher's copy as the band sets them.
    void impostaAspetto(Foglio& f) const;
    void riempiMenu();
    void sceltiBlocchi(std::int16_t quanti);
    void cmdokClick();
    void cmdanteprimaClick();
    void cmdpdfClick();
    void cmdmostraClick();
    /// The seed of this dialog's job, drawn once: preview, PDF and OK make the same document.
    std::uint64_t semeLavoro();
    /// False, after telling the user, when the copies text reads as fewer than one copy.
    bool copieValide(const Foglio& f);
    void mostraAnteprima(const Foglio& f);
    /// Tells the user how a job went wrong; true when it was done.
    bool riferisci(const destinazioni::Resoconto& risultato);
    /// Runs a job towards a destination with the progress window and the dialog held still.
    using Lavoro = std::function<destinazioni::Resoconto(const lavoro::Avanzamento&)>;
    /// `totale` is the number of copies asked for (infinity when endless), for the progress text.
    destinazioni::Resoconto esegui(const Lavoro& lavoro, double totale);

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLineEdit* txtcom = nullptr;
    QRadioButton* opt10 = nullptr;
    QRadioButton* opt20 = nullptr;
    QRadioButton* opt30 = nullptr;
    QRadioButton* opt40 = nullptr;
    std::array<QComboBox*, 4> cb{};
    QRadioButton* optc1 = nullptr;
    QRadioButton* optc2 = nullptr;
    QLineEdit* txtcop = nullptr;
    QPushButton* cmdok = nullptr;
    QPushButton* cmdannulla = nullptr;

    // The band below the designed controls.
    QCheckBox* chksoluzioni = nullptr;
    // How the sheets look (not named by the copies' codes: a reprint takes them as they are set).
    QCheckBox* chkgrandi = nullptr;
    QCheckBox* chknome = nullptr;
    QCheckBox* chksulfoglio = nullptr;
    QCheckBox* chkdue = nullptr;  ///< "Due schede per foglio"
    QGroupBox* Frame6 = nullptr;
    QLineEdit* txtcodice = nullptr;
    QPushButton* cmdmostra = nullptr;
    QPushButton* cmdanteprima = nullptr;
    QPushButton* cmdpdf = nullptr;

    // The row under the band: the layout of the operations and the squares.
    QGroupBox* Frame7 = nullptr;
    QRadioButton* optriga = nullptr;
    QRadioButton* optcolonna = nullptr;
    QGroupBox* Frame8 = nullptr;
    QRadioButton* optq5 = nullptr;
    QRadioButton* optq10 = nullptr;
    // The second row: "cambio", and how column sheets are written.
    QGroupBox* Frame9 = nullptr;
    QComboBox* cbcambio = nullptr;
    QGroupBox* Frame10 = nullptr;
    QCheckBox* chkhdau = nullptr;
    QCheckBox* chkscritte = nullptr;

    std::int16_t blocchi_ = 1;
    float limite_ = 0.0f;  ///< the range the menus were filled for
    bool stampando_ = false;
    std::optional<std::uint64_t> semeLavoro_;
};

}  // namespace numerello

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>
#include <array>
#include <cstdint>

#include <optional>
#include <string_view>
#include <vector>

#include "esecuzione.h"
#include "foglio.h"

class QCloseEvent;
class QComboBox;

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

    /// Makes every control of the table, with its default for the range, and wires them.
    void creaControlli();
    void coloraSfondo(const QColor& sfondo);
    void sceltiBlocchi(std::int16_t quanti);
    void cmdokClick();
    void cmdanteprimaClick();
    void cmdpdfClick();
    void cmdmostraClick();
    /// The seed of this dialog's job, drawn once: preview, PDF and OK make the same document.
    std::uint64_t semeLavoro();
    /// False, after telling the user, when the copies text reads as fewer than one copy or the
    /// "cambio" cannot be met.
    bool copieValide(const Foglio& f);

    /// The control of the table named `nome`; its objectName is the same.
    QWidget* campoDi(std::string_view nome) const;
    template <typename Widget>
    Widget* campo(std::string_view nome) const {
        return static_cast<Widget*>(campoDi(nome));
    }

    std::vector<QWidget*> controlli_;  ///< the table's controls, in its order
    std::array<QComboBox*, 4> cb{};    ///< the kind menus cb(0) to cb(3)
    Esecuzione esecuzione_;            ///< runs the jobs and tells how they went
    std::int16_t blocchi_ = 1;
    float limite_ = 0.0f;  ///< the range the menus were filled for
    std::optional<std::uint64_t> semeLavoro_;
};

}  // namespace numerello

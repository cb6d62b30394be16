// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The About window: program name, version, date, author and contact. One at most is open.

#include "aspetto.h"

#include <QDialog>

#include <optional>
#include <string_view>

namespace numerello {

/// The About window's last row: a field name and a way to reach the project.
struct Contatto {
    std::string_view nome;
    std::string_view valore;
};

/// The last row for the e-mail address and the web address that the build gives (either may
/// be empty): the e-mail address when there is one, else the web address, else no row.
std::optional<Contatto> contattoInfo(std::string_view email, std::string_view sito);

class Info : public QDialog {
    Q_OBJECT
  public:
    /// The open About window, created (and placed in the middle of the screen) if none is.
    static Info* apri();

    /// The open About window, or nullptr.
    static Info* aperta();

    /// Shows the About window non-modal, creating it if none is open; an open one comes to
    /// the front where it is, with the colour it has.
    static void mostra();

  private:
    explicit Info(QWidget* parent = nullptr);
    void load();
    void cmdokClick();

    Riquadro* Image1;
    Etichetta* Label1;
    Etichetta* Label10;
    Linea* Line1;
    QPushButton* cmdok;
};

}  // namespace numerello

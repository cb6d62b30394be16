// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Registro: su questo computer" or "sul server della scuola" (host, port, database, user), as
// the teacher chooses it from the register's window. Where the lab's administrator has named the
// server for every user of the computer, the choice is shown and cannot be changed.

#include "dove.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace numerello {

class SceltaDove : public QDialog {
    Q_OBJECT
  public:
    explicit SceltaDove(const DoveRegistro& attuale, QWidget* parent = nullptr);

    /// The choice as the dialog shows it now.
    DoveRegistro dove() const;

  private:
    void aggiorna();

    bool imposto_;
    DoveRegistro attuale_;
    QRadioButton* optcomputer;
    QRadioButton* optserver;
    QLineEdit* txthost;
    QSpinBox* spnporta;
    QLineEdit* txtdatabase;
    QLineEdit* txtutente;
    QLabel* lblimposto;
    QDialogButtonBox* pulsanti_;
};

}  // namespace numerello

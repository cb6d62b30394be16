// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's own role and password on the school's server, asked when she opens "Registro"
// there. The password field shows dots only; what she types goes to the server's connection and,
// when she asks, to the desktop's keyring, never anywhere else.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace numerello {

class AccessoRegistro : public QDialog {
    Q_OBJECT
  public:
    /// `server`: how the server is named to the teacher (its host).
    explicit AccessoRegistro(const QString& server, QWidget* parent = nullptr);

    QString utente() const;
    QString parola() const;
    /// Whether she asked to keep the password in the desktop's keyring.
    bool ricorda() const;

    void setUtente(const QString& utente);
    /// A password already kept in the keyring.
    void setParola(const QString& parola);
    void setRicorda(bool ricorda);
    /// The server's line on why the last try failed (empty: none).
    void setErrore(const QString& riga);
    QString errore() const;

  private:
    QLineEdit* txtutente;
    QLineEdit* txtparola;
    QCheckBox* chkricorda;
    QLabel* lblerrore;
};

}  // namespace numerello

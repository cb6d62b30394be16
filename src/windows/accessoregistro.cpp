// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessoregistro.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace numerello {

namespace {

constexpr const char* kTitolo = "Registro sul server della scuola";
// %1 is filled with the server's name by arg in the constructor.
constexpr const char* kSpiegazione =
    "Il registro è sul server della scuola (%1): scrivi il tuo "
    "nome utente e la tua parola d'ordine.";
constexpr const char* kUtente = "Nome utente:";
constexpr const char* kParola = "Parola d'ordine:";
constexpr const char* kRicorda = "Ricorda la parola nel portachiavi di questo computer";

// This sets the Qt object name and returns the same pointer, so a widget can be created, named and
// stored in one line.
template <typename W>
W* nominato(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

}  // namespace

AccessoRegistro::AccessoRegistro(const QString& server, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("accessoregistro"));
    setWindowTitle(QString::fromUtf8(kTitolo));
    auto* pila = new QVBoxLayout(this);
    auto* spiegazione = new QLabel(QString::fromUtf8(kSpiegazione).arg(server), this);
    spiegazione->setWordWrap(true);
    // Plain text format shows the server's name exactly as given, even if it contains markup
    // characters.
    spiegazione->setTextFormat(Qt::PlainText);
    pila->addWidget(spiegazione);

    auto* modulo = new QFormLayout;
    txtutente = nominato(new QLineEdit(this), "txtutente");
    txtparola = nominato(new QLineEdit(this), "txtparola");
    // Password echo mode shows dots in place of what is typed.
    txtparola->setEchoMode(QLineEdit::Password);
    modulo->addRow(QString::fromUtf8(kUtente), txtutente);
    modulo->addRow(QString::fromUtf8(kParola), txtparola);
    pila->addLayout(modulo);

    chkricorda = nominato(new QCheckBox(QString::fromUtf8(kRicorda), this), "chkricorda");
    pila->addWidget(chkricorda);

    lblerrore = nominato(new QLabel(this), "lblerrore");
    lblerrore->setWordWrap(true);
    lblerrore->setTextFormat(Qt::PlainText);
    // The label stays hidden until setErrore gives it a non-empty line.
    lblerrore->hide();
    pila->addWidget(lblerrore);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pulsanti->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdentra"));
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Entra"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    // Entra accepts the dialog without checking the fields; the caller reads utente, parola and
    // ricorda afterwards.
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pila->addWidget(pulsanti);
}

QString AccessoRegistro::utente() const {
    // The user name is trimmed, but the password is returned exactly as typed, spaces included.
    return txtutente->text().trimmed();
}

QString AccessoRegistro::parola() const {
    return txtparola->text();
}

bool AccessoRegistro::ricorda() const {
    return chkricorda->isChecked();
}

void AccessoRegistro::setUtente(const QString& utente) {
    txtutente->setText(utente);
    if (!utente.isEmpty()) {
        // When a user name is already known, the cursor starts in the password field.
        txtparola->setFocus();
    }
}

void AccessoRegistro::setParola(const QString& parola) {
    txtparola->setText(parola);
}

void AccessoRegistro::setRicorda(bool ricorda) {
    chkricorda->setChecked(ricorda);
}

void AccessoRegistro::setErrore(const QString& riga) {
    lblerrore->setText(riga);
    // An empty line both clears the text and hides the label.
    lblerrore->setVisible(!riga.isEmpty());
    // A failed try leaves no password in the field.
    if (!riga.isEmpty()) {
        // The password is cleared even when setParola filled it from the keyring.
        txtparola->clear();
    }
}

QString AccessoRegistro::errore() const {
    return lblerrore->text();
}

}  // namespace numerello

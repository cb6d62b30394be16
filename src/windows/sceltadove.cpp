// SPDX-License-Identifier: GPL-3.0-or-later
#include "sceltadove.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace numerello {

namespace {

// Captions shown to the user; they are read as UTF-8 because kImposto holds accented letters.
constexpr const char* kTitolo = "Dove sta il registro";
constexpr const char* kComputer = "Registro: su questo computer";
constexpr const char* kServer = "Registro: sul server della scuola";
constexpr const char* kHost = "Server:";
constexpr const char* kPorta = "Porta:";
constexpr const char* kDatabase = "Database:";
constexpr const char* kUtente = "Utente dei computer degli alunni:";
constexpr const char* kImposto =
    "Il registro di questo computer è stato scelto dall'amministratore della scuola per tutti "
    "gli utenti: non si può cambiare qui.";
// The highest TCP port; the spin box starts its range at 1.
constexpr int kPortaMassima = 65535;

// The widget is given its object name and handed back, so that each field can be created, named
// and stored in one expression.
template <typename W>
W* nominato(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

}  // namespace

// attuale is kept whole because, when the choice is imposed, dove() returns it unchanged.
SceltaDove::SceltaDove(const DoveRegistro& attuale, QWidget* parent)
    : QDialog(parent), imposto_(attuale.imposto), attuale_(attuale) {
    setObjectName(QStringLiteral("sceltadove"));
    setWindowTitle(QString::fromUtf8(kTitolo));
    auto* pila = new QVBoxLayout(this);
    optcomputer = nominato(new QRadioButton(QString::fromUtf8(kComputer), this), "optcomputer");
    optserver = nominato(new QRadioButton(QString::fromUtf8(kServer), this), "optserver");
    pila->addWidget(optcomputer);
    pila->addWidget(optserver);

    auto* modulo = new QFormLayout;
    txthost = nominato(new QLineEdit(attuale.host, this), "txthost");
    spnporta = nominato(new QSpinBox(this), "spnporta");
    spnporta->setRange(1, kPortaMassima);
    spnporta->setValue(attuale.porta);
    txtdatabase = nominato(new QLineEdit(attuale.database, this), "txtdatabase");
    txtutente = nominato(new QLineEdit(attuale.utente, this), "txtutente");
    modulo->addRow(QString::fromUtf8(kHost), txthost);
    modulo->addRow(QString::fromUtf8(kPorta), spnporta);
    modulo->addRow(QString::fromUtf8(kDatabase), txtdatabase);
    modulo->addRow(QString::fromUtf8(kUtente), txtutente);
    pila->addLayout(modulo);

    lblimposto = nominato(new QLabel(QString::fromUtf8(kImposto), this), "lblimposto");
    lblimposto->setWordWrap(true);
    lblimposto->setVisible(imposto_);
    pila->addWidget(lblimposto);

    // An imposed choice offers only Close. Close has the reject role, so the dialog can then only
    // be rejected, never accepted.
    pulsanti_ = new QDialogButtonBox(
        imposto_ ? QDialogButtonBox::Close : QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // button() gives nullptr for a button the box does not hold, so each lookup is guarded: Ok and
    // Cancel are missing when the choice is imposed, and Close is missing when it is not.
    if (QPushButton* ok = pulsanti_->button(QDialogButtonBox::Ok)) {
        ok->setObjectName(QStringLiteral("cmdok"));
    }
    if (QPushButton* annulla = pulsanti_->button(QDialogButtonBox::Cancel)) {
        annulla->setText(QStringLiteral("Annulla"));
    }
    if (QPushButton* chiudi = pulsanti_->button(QDialogButtonBox::Close)) {
        chiudi->setText(QStringLiteral("Chiudi"));
    }
    connect(pulsanti_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pila->addWidget(pulsanti_);

    (attuale.luogo == DoveRegistro::Luogo::server ? optserver : optcomputer)->setChecked(true);
    // The connections come after the initial check, and aggiorna() is called once by hand below.
    // Only optserver is watched, because checking either of the two exclusive buttons toggles it.
    // The port is not watched, since its range always holds a valid value.
    connect(optserver, &QRadioButton::toggled, this, &SceltaDove::aggiorna);
    connect(txthost, &QLineEdit::textChanged, this, &SceltaDove::aggiorna);
    connect(txtdatabase, &QLineEdit::textChanged, this, &SceltaDove::aggiorna);
    connect(txtutente, &QLineEdit::textChanged, this, &SceltaDove::aggiorna);
    aggiorna();
}

// Called on every change. When imposed, every control stays disabled; otherwise the server fields
// are enabled only while the server is chosen.
void SceltaDove::aggiorna() {
    const bool server = optserver->isChecked();
    optcomputer->setEnabled(!imposto_);
    optserver->setEnabled(!imposto_);
    for (QWidget* campo : {static_cast<QWidget*>(txthost), static_cast<QWidget*>(spnporta),
                           static_cast<QWidget*>(txtdatabase), static_cast<QWidget*>(txtutente)}) {
        campo->setEnabled(server && !imposto_);
    }
    // A server needs at least its host, its database and the pupils' user.
    if (QPushButton* ok = pulsanti_->button(QDialogButtonBox::Ok)) {
        // With the computer chosen, Ok is always enabled. A host of only spaces counts as empty
        // and disables it.
        ok->setEnabled(!server || (!txthost->text().trimmed().isEmpty() &&
                                   !txtdatabase->text().trimmed().isEmpty() &&
                                   !txtutente->text().trimmed().isEmpty()));
    }
}

// When imposed, the current choice is returned as it came in. Otherwise, the texts are trimmed as
// in aggiorna(), and any field of DoveRegistro not set here keeps its default value.
DoveRegistro SceltaDove::dove() const {
    if (imposto_) {
        return attuale_;
    }
    DoveRegistro d;
    d.luogo = optserver->isChecked() ? DoveRegistro::Luogo::server : DoveRegistro::Luogo::computer;
    d.host = txthost->text().trimmed();
    d.porta = spnporta->value();
    d.database = txtdatabase->text().trimmed();
    d.utente = txtutente->text().trimmed();
    return d;
}

}  // namespace numerello

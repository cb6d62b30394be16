// SPDX-License-Identifier: GPL-3.0-or-later
#include "cancello.h"

#include "aspetto.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace numerello {

namespace {

constexpr char kTitolo[] = "Registro dell'insegnante";
constexpr char kSpiegazione[] =
    "Il registro \u00e8 dell'insegnante. Per aprirlo scrivi il risultato:";
constexpr char kDomanda[] = "%1 \u00d7 %2 =";
constexpr char kSbagliata[] = "Non \u00e8 giusto: ecco un'altra domanda.";
constexpr char kApri[] = "Apri";
constexpr char kAnnulla[] = "Annulla";
// Point size of the question's bold font. The answer field copies that font, so the question and
// the typed product look alike.
constexpr qreal kPuntiDomanda = 16;

}  // namespace

// Seeding from `seme` makes the same seed give the same sequence of questions.
Cancello::Cancello(std::uint64_t seme, QWidget* parent) : QDialog(parent), casuale_(seme) {
    setObjectName(QStringLiteral("cancello"));
    setWindowTitle(QString::fromUtf8(kTitolo));
    auto* pila = new QVBoxLayout(this);
    auto* spiegazione = new QLabel(QString::fromUtf8(kSpiegazione), this);
    spiegazione->setWordWrap(true);
    pila->addWidget(spiegazione);
    auto* riga = new QHBoxLayout;
    lbldomanda = new QLabel(this);
    lbldomanda->setObjectName(QStringLiteral("lbldomanda"));
    lbldomanda->setFont(carattere(famiglie::msSansSerif, kPuntiDomanda, true));
    txtrisposta = new QLineEdit(this);
    txtrisposta->setObjectName(QStringLiteral("txtrisposta"));
    txtrisposta->setFont(lbldomanda->font());
    // The product is at most 98 × 98 = 9604, so twelve characters leave room for a thousands dot
    // and spaces.
    txtrisposta->setMaxLength(12);
    lbldomanda->setBuddy(txtrisposta);
    riga->addWidget(lbldomanda);
    riga->addWidget(txtrisposta, 1);
    pila->addLayout(riga);
    lblerrore = new QLabel(this);
    lblerrore->setObjectName(QStringLiteral("lblerrore"));
    QPalette rossa = lblerrore->palette();
    rossa.setColor(QPalette::WindowText, colore(colori::rosso));
    lblerrore->setPalette(rossa);
    pila->addWidget(lblerrore);
    auto* pulsanti = new QDialogButtonBox(this);
    QPushButton* apri = pulsanti->addButton(QString::fromUtf8(kApri), QDialogButtonBox::AcceptRole);
    apri->setObjectName(QStringLiteral("apri"));
    // As the default button, Apri is pressed by Enter in the answer field, which leads to the
    // overridden accept and its check.
    apri->setDefault(true);
    pulsanti->addButton(QString::fromUtf8(kAnnulla), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("annulla"));
    // accepted goes to Cancello::accept, so the dialog closes only after giusta approves the
    // answer. Annulla rejects without any check.
    connect(pulsanti, &QDialogButtonBox::accepted, this, &Cancello::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &Cancello::reject);
    pila->addWidget(pulsanti);
    nuovaDomanda();
    lblerrore->clear();
}

void Cancello::nuovaDomanda() {
    // Both bounds are inclusive, so 12 to 98 gives 87 values. The 8 multiples of ten (20 to 90)
    // are drawn again, leaving 79 possible factors.
    std::uniform_int_distribution<int> fattore(kMinimo, kMassimo);
    const auto estrai = [&] {
        int n = 0;
        do {
            n = fattore(casuale_);
        } while (n % 10 == 0);
        return n;
    };
    primo_ = estrai();
    secondo_ = estrai();
    lbldomanda->setText(QString::fromUtf8(kDomanda).arg(primo_).arg(secondo_));
    txtrisposta->clear();
    txtrisposta->setFocus();
}

bool Cancello::giusta(const QString& risposta) const {
    // Trimming and dropping dots and spaces turn " 1.234 " and "1 234" into "1234".
    QString cifre = risposta.trimmed();
    cifre.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    bool numero = false;
    const int letto = cifre.toInt(&numero);
    // QString::toInt accepts a leading sign, so "+9604" would read as 9604. Signed answers are
    // refused here.
    return numero && !cifre.startsWith(QLatin1Char('+')) && !cifre.startsWith(QLatin1Char('-')) &&
           letto == primo_ * secondo_;
}

void Cancello::accept() {
    if (giusta(txtrisposta->text())) {
        QDialog::accept();
        return;
    }
    // A wrong answer gets a new product: trying the same one again and again does not pay.
    lblerrore->setText(QString::fromUtf8(kSbagliata));
    // The error message stays under the new question.
    nuovaDomanda();
}

}  // namespace numerello

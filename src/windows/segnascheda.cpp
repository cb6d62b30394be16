// SPDX-License-Identifier: GPL-3.0-or-later
#include "segnascheda.h"

#include "aspetto.h"
#include "catalogo.h"
#include "schedacarta.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <random>

namespace numerello {

namespace {

// Captions for the user, read with fromUtf8; %1, %2… are filled with QString::arg.
constexpr char kTitolo[] = "Segna una scheda";
// The background colour handed to preparaFinestra().
constexpr std::uint32_t kSfondo = colori::lilla;

constexpr char kClasse[] = "Classe:";
constexpr char kAlunno[] = "Alunno:";
constexpr char kCodice[] = "Codice della scheda:";
constexpr char kLeggi[] = "Leggi";
constexpr char kEsempioCodice[] = "in fondo alla scheda, come 03TV-XHWQ-RF4P";
constexpr char kSalva[] = "Salva nel registro";
constexpr char kSpiegazione[] =
    "Scrivi solo ci\u00f2 che l'alunno ha scritto dove ha sbagliato, poi Invio. Vuoto: giusta; "
    "\u00ab-\u00bb: non fatta.";
constexpr char kNessunCodice[] = "Scrivi il codice in fondo alla scheda (come 03TV-XHWQ-RF4P).";
constexpr char kNessunAlunno[] = "Scegli l'alunno.";
// %1 is the copy's code, %2 the pupil's name, %3 the right operations and %4 all the operations on
// the copy.
constexpr char kSalvata[] = "Scheda %1 salvata per %2: %3 su %4 giuste.";
constexpr char kGiaSegnata[] =
    "La scheda %1 \u00e8 gi\u00e0 nel registro di %2: non \u00e8 stata salvata di nuovo.";
/// How many of a pupil's latest pages are looked through for a copy already marked.
constexpr int kPagineGuardate = 400;
constexpr char kSvisteClasse[] = "Sviste della classe: %1.";
constexpr char kNessunaSvista[] = "Sviste della classe: nessuna.";
constexpr char kEsitoGiusta[] = "giusta";
constexpr char kEsitoNonFatta[] = "non fatta";
constexpr char kEsitoSbagliata[] = "sbagliata";

// The columns of the table.
enum Colonna { cNumero, cOperazione, cRisultato, cScritto, cSvista, cColonne };
// The headers follow the order of Colonna, and cColonne is their count.
constexpr std::array<const char*, cColonne> kIntestazioni = {"N.", "Operazione", "Risultato",
                                                             "Scritto dall'alunno", "Esito"};

// The widget is named and returned, so that it can be created and named in one expression.
template <typename W>
W* nominato(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// A button with its object name and caption, tinted yellow.
QPushButton* pulsante(QWidget* parent, const char* nome, const char* didascalia) {
    auto* p = nominato(new QPushButton(QString::fromUtf8(didascalia), parent), nome);
    coloraPulsante(p, colore(colori::giallo));
    return p;
}

// The range's caption from the catalogue, or the raw name when the catalogue has no range by that
// name; a leading "- " is stripped, so "- X" becomes "X".
QString nomeFascia(const std::string& nome) {
    const Fascia* f = fasciaPerNome(nome);
    QString voce = f != nullptr ? QString::fromUtf8(f->voce.data(), std::ssize(f->voce))
                                : QString::fromStdString(nome);
    return voce.startsWith(QStringLiteral("- ")) ? voce.mid(2) : voce;
}

}  // namespace

// When the classes cannot be read, classi_ stays empty and no message is shown.
SegnaScheda::SegnaScheda(Registro& registro, std::optional<std::int64_t> classe, QWidget* parent)
    : QWidget(parent), registro_(registro) {
    costruisci();
    if (auto c = registro_.classi()) {
        classi_ = *c;
    }
    for (const Classe& c : classi_) {
        cbclasse->addItem(c.nome, QVariant::fromValue(c.id));
    }
    // Pupils are filled here only when no class was asked for or it was not found, since
    // scegliClasse() fills them when it finds the class.
    if (!classe || !scegliClasse(*classe)) {
        riempiAlunni();
    }
    dici(QString::fromUtf8(kNessunCodice));
}

void SegnaScheda::costruisci() {
    preparaFinestra(this, "segnascheda", kTitolo, kSfondo);
    resize(kDimensione);
    auto* pila = new QVBoxLayout(this);

    auto* riga = new QHBoxLayout;
    cbclasse = nominato(new QComboBox(this), "cbclasse");
    // Minimum widths are counted in characters.
    cbclasse->setMinimumContentsLength(10);
    cbalunno = nominato(new QComboBox(this), "cbalunno");
    cbalunno->setMinimumContentsLength(20);
    auto* lblclassi = new QLabel(QString::fromUtf8(kClasse), this);
    lblclassi->setBuddy(cbclasse);
    auto* lblalunno = new QLabel(QString::fromUtf8(kAlunno), this);
    lblalunno->setBuddy(cbalunno);
    riga->addWidget(lblclassi);
    riga->addWidget(cbclasse);
    riga->addSpacing(12);
    riga->addWidget(lblalunno);
    riga->addWidget(cbalunno);
    riga->addStretch(1);
    pila->addLayout(riga);

    riga = new QHBoxLayout;
    txtcodice = nominato(new QLineEdit(this), "txtcodice");
    txtcodice->setPlaceholderText(QString::fromUtf8(kEsempioCodice));
    txtcodice->setMaxLength(40);
    auto* lblcodice = new QLabel(QString::fromUtf8(kCodice), this);
    lblcodice->setBuddy(txtcodice);
    cmdleggi = pulsante(this, "cmdleggi", kLeggi);
    riga->addWidget(lblcodice);
    riga->addWidget(txtcodice, 1);
    riga->addWidget(cmdleggi);
    pila->addLayout(riga);

    lblscheda = nominato(new QLabel(this), "lblscheda");
    // Plain text, so codes, names and messages are never read as rich text.
    lblscheda->setTextFormat(Qt::PlainText);
    lblscheda->setWordWrap(true);
    pila->addWidget(lblscheda);

    tabsegni = nominato(new QTableWidget(0, cColonne, this), "tabsegni");
    QStringList intestazioni;
    for (const char* t : kIntestazioni) {
        intestazioni << QString::fromUtf8(t);
    }
    tabsegni->setHorizontalHeaderLabels(intestazioni);
    tabsegni->verticalHeader()->hide();
    // The table itself is read-only; only the line edits placed in the cScritto column take input.
    tabsegni->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabsegni->setSelectionMode(QAbstractItemView::NoSelection);
    tabsegni->setFocusPolicy(Qt::NoFocus);
    tabsegni->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabsegni->horizontalHeader()->setStretchLastSection(true);
    pila->addWidget(tabsegni, 1);

    riga = new QHBoxLayout;
    cmdsalva = pulsante(this, "cmdsalva", kSalva);
    // Salva stays disabled until a copy has been read.
    cmdsalva->setEnabled(false);
    riga->addStretch(1);
    riga->addWidget(cmdsalva);
    pila->addLayout(riga);

    lblclasse = nominato(new QLabel(this), "lblclasse");
    lblclasse->setTextFormat(Qt::PlainText);
    lblclasse->setWordWrap(true);
    QFont grassetto = lblclasse->font();
    grassetto.setBold(true);
    lblclasse->setFont(grassetto);
    // Hidden until the last pupil of the class has been saved.
    lblclasse->hide();
    pila->addWidget(lblclasse);

    lblstato = nominato(new QLabel(this), "lblstato");
    lblstato->setTextFormat(Qt::PlainText);
    lblstato->setWordWrap(true);
    pila->addWidget(lblstato);

    // Changing class forgets the slips gathered for the previous class's summary and hides that
    // summary.
    connect(cbclasse, &QComboBox::currentIndexChanged, this, [this] {
        sviste_.clear();
        lblclasse->hide();
        riempiAlunni();
    });
    connect(txtcodice, &QLineEdit::returnPressed, this, [this] { leggi(txtcodice->text()); });
    connect(cmdleggi, &QPushButton::clicked, this, [this] { leggi(txtcodice->text()); });
    connect(cmdsalva, &QPushButton::clicked, this, [this] { salva(); });
}

// Both the combo box and alunni_ are emptied first, so a failure leaves no pupils to choose.
void SegnaScheda::riempiAlunni() {
    cbalunno->clear();
    alunni_.clear();
    const int i = cbclasse->currentIndex();
    // The index is -1 when there are no classes.
    if (i < 0 || i >= static_cast<int>(classi_.size())) {
        return;
    }
    if (auto a = registro_.alunni(classi_[static_cast<std::size_t>(i)].id)) {
        alunni_ = *a;
    } else {
        dici(a.errore().messaggio, true);
    }
    for (const Alunno& a : alunni_) {
        cbalunno->addItem(a.nome, QVariant::fromValue(a.id));
    }
}

// When the class is already the current one, currentIndexChanged would not fire, so the pupils are
// filled directly. Otherwise, the signal's handler fills them and also clears the gathered slips.
bool SegnaScheda::scegliClasse(std::int64_t classe) {
    const int i = cbclasse->findData(QVariant::fromValue(classe));
    if (i < 0) {
        return false;
    }
    if (i == cbclasse->currentIndex()) {
        riempiAlunni();
    } else {
        cbclasse->setCurrentIndex(i);
    }
    return true;
}

bool SegnaScheda::scegliAlunno(std::int64_t alunno) {
    const int i = cbalunno->findData(QVariant::fromValue(alunno));
    if (i < 0) {
        return false;
    }
    cbalunno->setCurrentIndex(i);
    return true;
}

// The pupil's id, as stored with the item in riempiAlunni().
std::optional<std::int64_t> SegnaScheda::alunnoScelto() const {
    const int i = cbalunno->currentIndex();
    if (i < 0) {
        return std::nullopt;
    }
    return cbalunno->itemData(i).toLongLong();
}

// leggiSchedaCarta() gives either the reason for a failure or the copy. On failure, any copy read
// earlier stays shown.
bool SegnaScheda::leggi(const QString& codice) {
    auto letta = leggiSchedaCarta(codice.trimmed().toStdString());
    if (const auto* perche = std::get_if<std::string>(&letta)) {
        dici(QString::fromStdString(*perche), true);
        return false;
    }
    scheda_ = std::move(std::get<SchedaCarta>(letta));
    // The box is rewritten with the code as the copy holds it.
    txtcodice->setText(QString::fromStdString(scheda_->codice));
    mostraScheda();
    dici(QString::fromUtf8(kSpiegazione));
    return true;
}

// The table is emptied first. With no copy read, the description is cleared and Salva is disabled.
void SegnaScheda::mostraScheda() {
    tabsegni->setRowCount(0);
    if (!scheda_) {
        lblscheda->clear();
        cmdsalva->setEnabled(false);
        return;
    }
    const SchedaCarta& s = *scheda_;
    // The range is named after the first column's interval.
    QString descrizione = QStringLiteral("%1 \u00b7 %2 operazioni")
                              .arg(nomeFascia(s.colonne.front().intervallo))
                              .arg(static_cast<int>(s.quante()));
    if (s.inColonna) {
        descrizione += QStringLiteral(" \u00b7 in colonna");
    }
    lblscheda->setText(descrizione);
    tabsegni->setRowCount(static_cast<int>(s.quante()));
    std::vector<QLineEdit*> caselle;
    int r = 0;
    for (std::size_t c = 0; c < s.colonne.size(); ++c) {
        for (const std::string& operazione : s.colonne[c].operazioni) {
            // Marked against an empty answer, only to get the solution shown in the Risultato
            // column.
            const OperazioneSegnata segno = segna(operazione, "");
            auto voce = [&](int colonna, const QString& testo) {
                auto* v = new QTableWidgetItem(testo);
                tabsegni->setItem(r, colonna, v);
                return v;
            };
            // Numbered as on the copy: column by column, from 1 in each.
            const int n = r - static_cast<int>(10 * c) + 1;
            voce(cNumero, QStringLiteral("%1.%2").arg(c + 1).arg(n));
            voce(cOperazione, QString::fromStdString(operazione));
            QTableWidgetItem* risultato = voce(cRisultato, QString::fromStdString(segno.soluzione));
            QFont grassetto = risultato->font();
            grassetto.setBold(true);
            risultato->setFont(grassetto);
            voce(cSvista, QString());
            auto* casella = new QLineEdit(tabsegni);
            casella->setObjectName(QStringLiteral("txtscritto%1").arg(r));
            tabsegni->setCellWidget(r, cScritto, casella);
            caselle.push_back(casella);
            // r is captured by value, so each box re-marks only its own row.
            connect(casella, &QLineEdit::textChanged, this, [this, r] { aggiornaRiga(r); });
            aggiornaRiga(r);
            ++r;
        }
    }
    // Enter moves on to the next operation; after the last one, to the button that saves.
    for (std::size_t i = 0; i < caselle.size(); ++i) {
        QWidget* dopo = i + 1 < caselle.size() ? static_cast<QWidget*>(caselle[i + 1]) : cmdsalva;
        // The table scrolls to the row after i, or to row i itself when i is the last.
        connect(caselle[i], &QLineEdit::returnPressed, this, [this, dopo, i] {
            dopo->setFocus();
            tabsegni->scrollToItem(tabsegni->item(static_cast<int>(i) + 1 < tabsegni->rowCount()
                                                      ? static_cast<int>(i) + 1
                                                      : static_cast<int>(i),
                                                  cScritto));
        });
    }
    cmdsalva->setEnabled(true);
    caselle.front()->setFocus();
}

// The row is marked again from its operation text and what is in its box; the ink starts green.
void SegnaScheda::aggiornaRiga(int riga) {
    if (!scheda_) {
        return;
    }
    auto* casella = qobject_cast<QLineEdit*>(tabsegni->cellWidget(riga, cScritto));
    const QString operazione = tabsegni->item(riga, cOperazione)->text();
    const OperazioneSegnata segno =
        segna(operazione.toStdString(), casella ? casella->text().toStdString() : std::string());
    QTableWidgetItem* esito = tabsegni->item(riga, cSvista);
    QString testo;
    QColor inchiostro(30, 140, 30);
    switch (segno.esito.verdetto) {
        case Verdetto::giusta:
            testo = QString::fromUtf8(kEsitoGiusta);
            break;
        case Verdetto::vuota:
            testo = QString::fromUtf8(kEsitoNonFatta);
            inchiostro = QColor(110, 110, 110);
            break;
        case Verdetto::sbagliata:
        case Verdetto::cambiata:
            inchiostro = QColor(210, 20, 20);
            // A wrong answer and a changed one are both red, and they show the slip's label when
            // segna found one.
            testo = segno.esito.svista ? QString::fromUtf8(etichetta(*segno.esito.svista, false))
                                       : QString::fromUtf8(kEsitoSbagliata);
            break;
    }
    esito->setText(testo);
    esito->setForeground(inchiostro);
    if (!segno.frase.empty()) {
        esito->setToolTip(QString::fromStdString(segno.frase));
    }
}

// The checks run in order: a copy read, a pupil chosen, no copy with the same code already stored,
// the marking, then saving.
bool SegnaScheda::salva() {
    if (!scheda_) {
        dici(QString::fromUtf8(kNessunCodice), true);
        return false;
    }
    const auto alunno = alunnoScelto();
    if (!alunno) {
        dici(QString::fromUtf8(kNessunAlunno), true);
        return false;
    }
    // The same copy kept twice for a pupil would count every operation twice.
    if (auto pagine = registro_.ultimePagine(*alunno, kPagineGuardate); !pagine) {
        dici(pagine.errore().messaggio, true);
        return false;
    } else if (std::any_of(pagine->begin(), pagine->end(), [this](const PaginaPratica& p) {
                   return p.supporto == Supporto::carta && p.codice == scheda_->codice;
               })) {
        dici(QString::fromUtf8(kGiaSegnata)
                 .arg(QString::fromStdString(scheda_->codice), cbalunno->currentText()),
             true);
        return false;
    }
    std::vector<std::string> scritti;
    // There is one text per row, in table order, which is the copy's order.
    for (int r = 0; r < tabsegni->rowCount(); ++r) {
        auto* casella = qobject_cast<QLineEdit*>(tabsegni->cellWidget(r, cScritto));
        scritti.push_back(casella ? casella->text().toStdString() : std::string());
    }
    // Each new identifier is built from two 64-bit values, each made of two 32-bit draws.
    std::random_device entropia;
    const auto nuovo = [&entropia] {
        const auto pesca = [&] { return (std::uint64_t{entropia()} << 32) | entropia(); };
        // alto is drawn in a statement of its own, because the order in which function arguments
        // are evaluated is unspecified.
        const std::uint64_t alto = pesca();
        return nuovoIdentificativo(alto, pesca());
    };
    auto segnata = segnaScheda(*scheda_, scritti, QDateTime::currentMSecsSinceEpoch(), nuovo);
    if (const auto* perche = std::get_if<std::string>(&segnata)) {
        dici(QString::fromStdString(*perche), true);
        return false;
    }
    const auto& pagine = std::get<std::vector<PaginaPratica>>(segnata);
    // Nothing reaches the register unless the marking succeeded.
    if (auto fatto = registro_.salva(*alunno, pagine); !fatto) {
        dici(fatto.errore().messaggio, true);
        return false;
    }
    int giuste = 0;
    // operator[] makes an entry for a pupil with no slips yet, and slips add up across that
    // pupil's saves. Only each page's last check is counted.
    std::vector<Svista>& sviste = sviste_[*alunno];
    for (const PaginaPratica& p : pagine) {
        for (const EsitoOperazione& e : p.tentativi.back().esiti) {
            giuste += e.verdetto == Verdetto::giusta ? 1 : 0;
            if (e.svista) {
                sviste.push_back(*e.svista);
            }
        }
    }
    dici(QString::fromUtf8(kSalvata)
             .arg(QString::fromStdString(scheda_->codice), cbalunno->currentText())
             .arg(giuste)
             .arg(static_cast<int>(scheda_->quante())));
    // The form is then reset for the next copy.
    emit schedaSalvata(*alunno);

    // The next pupil of the class set; after the last one, the class's slips.
    scheda_.reset();
    mostraScheda();
    txtcodice->clear();
    const int i = cbalunno->currentIndex();
    // Moving to the next pupil keeps the gathered slips; the class's summary is shown after the
    // last pupil.
    if (i + 1 < cbalunno->count()) {
        cbalunno->setCurrentIndex(i + 1);
    } else {
        lblclasse->setText(svisteClasse());
        lblclasse->show();
    }
    txtcodice->setFocus();
    return true;
}

// There is one list per pupil, in the map's order of pupil ids.
QString SegnaScheda::svisteClasse() const {
    std::vector<std::vector<Svista>> perAlunno;
    for (const auto& [alunno, sviste] : sviste_) {
        perAlunno.push_back(sviste);
    }
    const std::string testo = svisteDellaClasse(perAlunno);
    return testo.empty() ? QString::fromUtf8(kNessunaSvista)
                         : QString::fromUtf8(kSvisteClasse).arg(QString::fromStdString(testo));
}

QString SegnaScheda::stato() const {
    return lblstato->text();
}

// Errors are written in red and other messages in black.
void SegnaScheda::dici(const QString& riga, bool errore) {
    lblstato->setText(riga);
    QPalette p = lblstato->palette();
    p.setColor(QPalette::WindowText, errore ? QColor(190, 0, 0) : QColor(0, 0, 0));
    lblstato->setPalette(p);
}

}  // namespace numerello

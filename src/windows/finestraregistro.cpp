// SPDX-License-Identifier: GPL-3.0-or-later
#include "finestraregistro.h"

#include "aspetto.h"
#include "catalogo.h"
#include "rivedicolonna.h"

#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <numeric>

namespace numerello {

namespace {

// Caption of the button whose click is passed on as doveRichiesto.
constexpr const char* kDove = "Dove sta il registro…";
constexpr char kTitolo[] = "Registro";
// The window's own background, set by preparaFinestra. A valid colour given to the constructor
// replaces it afterwards.
constexpr std::uint32_t kSfondo = colori::lilla;

// Captions of the controls.
constexpr char kClasse[] = "Classe:";
constexpr char kNuovaClasse[] = "Nuova classe";
constexpr char kRinominaClasse[] = "Rinomina classe";
constexpr char kEliminaClasse[] = "Elimina classe";
constexpr char kSegnaScheda[] = "Segna una scheda\u2026";
constexpr char kSuCarta[] = "su carta";
constexpr char kAlunni[] = "Alunni";
constexpr char kAggiungiAlunno[] = "Aggiungi alunno";
constexpr char kImportaElenco[] = "Importa elenco\u2026";
constexpr char kRinominaAlunno[] = "Rinomina alunno";
constexpr char kEliminaAlunno[] = "Elimina alunno";
constexpr char kSchedaClasse[] = "La classe";
constexpr char kSchedaAlunno[] = "L'alunno";
// The title describes legendaCliccabile: a click on a kind's name toggles its line.
constexpr char kTitoloQuote[] =
    "Giuste, ogni due settimane (un clic sul tipo lo mostra o lo nasconde)";
constexpr char kTitoloSviste[] = "Sviste, ogni due settimane";
constexpr char kSbagliate[] = "Sbagliate";
constexpr char kPersistenti[] = "Sviste che si ripetono: ";
constexpr char kMirato[] = "Allenamento mirato";
constexpr char kSpiegaMirato[] =
    "Le pagine sullo schermo esercitano le sviste che si ripetono, quando il tipo di operazioni "
    "le pu\u00f2 dare; le altre pagine restano a caso.";
constexpr char kNessunaPersistente[] =
    "Sviste che si ripetono: nessuna (una svista fatta una volta non conta).";
constexpr char kRivedi[] = "Rivedi come l'ha scritta";
constexpr char kFerma[] = "Ferma";
constexpr char kSceltaColonna[] =
    "Scegli nell'elenco un'operazione svolta in colonna per rivederla quadretto per quadretto.";
// Filled with the squares shown so far and their total, as RivediColonna reports them through
// avanzato.
constexpr char kQuadrettiSu[] = "%1 quadretti scritti su %2";

// The questions and what the status line says.
constexpr char kNomeClasse[] = "Nome della classe:";
constexpr char kNomeAlunno[] = "Nome e cognome:";
constexpr char kDomandaEliminaAlunno[] =
    "Eliminare %1 e tutto il suo lavoro dal registro? Non si potr\u00e0 recuperare.";
// %1 is the combo box's class name. %2 is the number of pupils loaded in the list for that class.
constexpr char kDomandaEliminaClasse[] =
    "Eliminare la classe %1 con i suoi %2 alunni e tutto il loro lavoro? Non si potr\u00e0 "
    "recuperare.";
// A Qt file-dialog filter: groups are separated by ";;" and the first one is offered first.
constexpr char kFiltroElenchi[] = "Elenchi di nomi (*.txt *.csv);;Tutti i file (*)";
constexpr char kFattoClasse[] = "Creata la classe %1.";
constexpr char kFattoRinominaClasse[] = "La classe ora si chiama %1.";
constexpr char kFattoEliminaClasse[] = "Eliminata la classe %1.";
constexpr char kFattoAlunno[] = "Aggiunto %1.";
constexpr char kFattoRinominaAlunno[] = "Ora si chiama %1.";
constexpr char kFattoEliminaAlunno[] = "Eliminato %1 con tutto il suo lavoro.";
constexpr char kPrimaUnaClasse[] = "Prima crea una classe.";
constexpr char kNonLeggibile[] = "Non riesco a leggere %1.";
// The three sentences after this one start with a space and are appended only when their list is
// not empty.
constexpr char kImportati[] = "Importati %1 alunni da %2.";
constexpr char kDoppioni[] = " Doppioni lasciati fuori: %1.";
constexpr char kGiaPresenti[] = " Gi\u00e0 nella classe: %1.";
constexpr char kRigheVuote[] = " Righe vuote: %1.";

// A kind as the table's column heading says it, short, and in full in its tooltip.
// The charts' legend names it shorter still.
struct TestaTipo {
    Tipo tipo;
    const char* breve;
    const char* legenda;
};
// Entries are looked up as kTesteTipi[indice(tipo)], so they must stay in the order indice gives
// the kinds. Loops over this array also set the order of the table's columns and of the share
// chart's legend.
constexpr std::array<TestaTipo, kTipi> kTesteTipi = {{
    {Tipo::add2, "Addizioni\n2 addendi", "Add. 2"},
    {Tipo::add3, "Addizioni\n3 addendi", "Add. 3"},
    {Tipo::sott, "Sottrazioni", "Sottr."},
    {Tipo::molt1, "Moltiplic.\n1 cifra", "Molt. 1"},
    {Tipo::molt2, "Moltiplic.\n2 cifre", "Molt. 2"},
    {Tipo::molt3, "Moltiplic.\n3 cifre", "Molt. 3"},
    {Tipo::div1, "Divisioni\n1 cifra", "Div. 1"},
    {Tipo::div2, "Divisioni\n2 cifre", "Div. 2"},
    {Tipo::miste, "Miste", "Miste"},
}};
// One heading per kind: adding a kind without a heading stops the build here.
static_assert(kTesteTipi.size() == kTipi);

// The colours of the charts' lines, one per kind and one per slip shown.
constexpr std::array<std::uint32_t, 9> kColoriLinee = {
    0x00B4771F, 0x000E7FFF, 0x002CA02C, 0x002827D6, 0x00BD6794,
    0x004B568C, 0x00C277E3, 0x007F7F7F, 0x0022BDBC,
};
// How many slips the slips chart draws (the most frequent); the wrong answers are drawn too.
constexpr int kSvisteNelGrafico = 3;
// How many kinds the share chart shows at first (those with the most operations judged); the
// others are a click on the legend away.
constexpr int kTipiAccesi = 3;
// The step of the charts: two weeks, as the class table's share right.
constexpr std::int64_t kPassoGrafici = kDueSettimane;
// Legend text size. The charts' titles use one point more, in bold.
constexpr qreal kPuntiLegenda = 7.5;

// A click on a legend's name shows or hides its line; a hidden line keeps its name, greyed.
void legendaCliccabile(QChart* grafico) {
    // Every marker gets the small font, a tint from its series' current visibility, and a click
    // handler that flips that visibility.
    const QFont piccolo = carattere(famiglie::msSansSerif, kPuntiLegenda);
    grafico->legend()->setFont(piccolo);
    for (QLegendMarker* segno : grafico->legend()->markers()) {
        const auto tingi = [segno] {
            const bool acceso = segno->series()->isVisible();
            // Hiding a series also hides its legend marker in Qt Charts. Showing the marker again
            // keeps a hidden line's name in the legend.
            segno->setVisible(true);
            QColor inchiostro = segno->labelBrush().color();
            // A hidden line keeps 40% opacity on its name and 25% on its swatch. A shown line has
            // full opacity on both.
            inchiostro.setAlphaF(acceso ? 1.0f : 0.4f);
            segno->setLabelBrush(inchiostro);
            QBrush pieno = segno->brush();
            QColor c = pieno.color();
            c.setAlphaF(acceso ? 1.0f : 0.25f);
            pieno.setColor(c);
            segno->setBrush(pieno);
        };
        // Applied at once, so lines hidden before this call (riempiGrafici hides the less used
        // kinds first) start greyed.
        tingi();
        // The marker is the connection's context, so the handler goes away with it. tingi is
        // captured by value, since each loop pass ends its copy.
        QObject::connect(segno, &QLegendMarker::clicked, segno, [segno, tingi] {
            segno->series()->setVisible(!segno->series()->isVisible());
            tingi();
        });
    }
}

// How a cell of the class table is tinted by its share right over two weeks.
struct Fascetta {
    double almeno;
    std::uint32_t tinta;
};
// Ordered from the highest threshold down and searched for the first one met. A share of 0.7 fails
// 0.85, meets 0.6 and gets the second tint. The 0.0 entry catches every share from zero up.
constexpr std::array<Fascetta, 3> kTinte = {{
    {0.85, 0x00D8F5D8},  // light green
    {0.6, 0x00C8F5FF},   // light yellow
    {0.0, 0x00D8D8FF},   // light red
}};
// A trend this large (the share right, fortnight against fortnight) is an arrow up or down.
constexpr double kSoglia = 0.05;
// The lines of text a cell of the class table has room for.
constexpr int kRigheCasella = 4;

QString dalTesto(std::string_view utf8) {
    return testo(utf8);
}

QString etichettaSvista(Svista svista) {
    return dalTesto(etichetta(svista, false));
}

// No trend gives an empty string. Otherwise the arrow carries a leading space so it sits after the
// percentage.
QString freccia(const std::optional<double>& tendenza) {
    if (!tendenza) {
        return {};
    }
    // Example: +0.08 gives ↗, −0.06 gives ↘, and exactly 0.05 is not above the threshold, so it
    // gives →.
    if (*tendenza > kSoglia) {
        return QStringLiteral(" \u2197");
    }
    if (*tendenza < -kSoglia) {
        return QStringLiteral(" \u2198");
    }
    return QStringLiteral(" \u2192");
}

// Rounds to a whole percent: 0.856 gives "86%".
QString percento(double quota) {
    return QStringLiteral("%1%").arg(qRound(quota * 100.0));
}

QString quando(std::int64_t millisecondi) {
    // Times are stored as milliseconds since the epoch. They are shown in local time with Italian
    // abbreviated weekday names, then day/month/year and hour:minute.
    const QDateTime d = QDateTime::fromMSecsSinceEpoch(millisecondi).toLocalTime();
    return QLocale(QLocale::Italian).toString(d, QStringLiteral("ddd d/M/yy HH:mm"));
}

QString durata(std::int64_t millisecondi) {
    // Zero or negative means no time was recorded, and the cell stays empty.
    if (millisecondi <= 0) {
        return {};
    }
    // Rounded to the nearest second: 1 499 ms gives "1 s", and 59 500 ms gives 60 s, which prints
    // as "1 min 0 s".
    const std::int64_t secondi = (millisecondi + 500) / 1000;
    if (secondi < 60) {
        return QStringLiteral("%1 s").arg(secondi);
    }
    return QStringLiteral("%1 min %2 s").arg(secondi / 60).arg(secondi % 60);
}

// The kind of a page as the operations window named it in the page's range.
QString nomeTipo(const PaginaPratica& pagina) {
    // The range's own caption is used only when a range of that name still exists and offers the
    // page's kind. Otherwise the kind's general caption is used.
    if (const Fascia* f = fasciaPerNome(pagina.intervallo); f != nullptr && f->offre(pagina.tipo)) {
        return dalTesto(f->didascalia(pagina.tipo));
    }
    return dalTesto(dati(pagina.tipo).didascalia);
}

QString nomeIntervallo(const PaginaPratica& pagina) {
    if (const Fascia* f = fasciaPerNome(pagina.intervallo)) {
        QString voce = dalTesto(f->voce);
        // A range's menu entry may start with "- ". Those two characters are dropped for the list.
        if (voce.startsWith(QStringLiteral("- "))) {
            voce.remove(0, 2);
        }
        return voce;
    }
    // A stored range name with no matching range is shown as stored.
    return dalTesto(pagina.intervallo);
}

struct NomeVerdetto {
    Verdetto verdetto;
    const char* nome;
};
constexpr std::array<NomeVerdetto, 4> kVerdetti = {{
    {Verdetto::giusta, "\u2713 giusta"},
    {Verdetto::sbagliata, "\u2717 sbagliata"},
    {Verdetto::vuota, "non fatta"},
    {Verdetto::cambiata, "cambiata"},
}};

// Linear search of kVerdetti. A verdict not listed gives an empty cell.
QString nomeVerdetto(Verdetto v) {
    for (const NomeVerdetto& n : kVerdetti) {
        if (n.verdetto == v) {
            return QString::fromUtf8(n.nome);
        }
    }
    return {};
}

// Helps taken are joined by commas, such as "Un passo, soluzioni". None taken gives an empty cell.
QString nomeAiuto(const Aiuto& aiuto) {
    QStringList presi;
    if (aiuto.passo) {
        presi << QStringLiteral("Un passo");
    }
    if (aiuto.tutta) {
        presi << QStringLiteral("Tutta");
    }
    if (aiuto.soluzioni) {
        presi << QStringLiteral("soluzioni");
    }
    return presi.join(QStringLiteral(", "));
}

// The column of the pages list that holds what a row is.
enum ColonnaPagine { cOperazione, cRisposta, cEsito, cSvista, cAiuto, cTempo, cColonne };
// Roles under which an operation's row keeps its page and operation.
constexpr int kRuoloPagina = Qt::UserRole;
// Both roles are set only on operation rows, in the first column. They hold the page's index in
// pagine_ and the operation's index within it, which operazioneScelta reads back.
constexpr int kRuoloOperazione = Qt::UserRole + 1;
// Room beside a column's widest text in the pages list.
constexpr int kAriaColonna = 16;

// Every button gets its object name and the yellow tint.
QPushButton* pulsante(QWidget* parent, const char* nome, const char* didascalia) {
    auto* p = new QPushButton(QString::fromUtf8(didascalia), parent);
    p->setObjectName(QString::fromLatin1(nome));
    coloraPulsante(p, colore(colori::giallo));
    return p;
}

// Returns its argument, so a widget can be created, named and stored in one expression.
template <typename W>
W* nominato(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

}  // namespace

FinestraRegistro::FinestraRegistro(Registro& registro, const QColor& sfondo, QWidget* parent)
    : QWidget(parent, Qt::Window), registro_(registro) {
    // The widgets must exist before the lists are filled. riempiClassi chooses the first class and
    // fills the pupils, the table and the pupil's view from it.
    costruisci(sfondo);
    riempiClassi(std::nullopt);
    riempiMacchine();
}

namespace {

// How long a page has waited, in the largest unit that fits.
struct UnitaAttesa {
    std::int64_t millisecondi;
    const char* una;
    const char* molte;
};
constexpr std::array<UnitaAttesa, 3> kUnitaAttesa{{
    {24LL * 60 * 60 * 1000, "giorno", "giorni"},
    {60LL * 60 * 1000, "ora", "ore"},
    {60LL * 1000, "minuto", "minuti"},
}};

QString daQuanto(std::int64_t attesa) {
    for (const UnitaAttesa& u : kUnitaAttesa) {
        // Units go from largest to smallest, and integer division truncates. 90 minutes gives "da
        // 1 ora" and 25 hours gives "da 1 giorno". Under 60 000 ms no unit fits.
        const std::int64_t quante = attesa / u.millisecondi;
        if (quante >= 1) {
            return QStringLiteral("da %1 %2")
                .arg(quante)
                .arg(QString::fromUtf8(quante == 1 ? u.una : u.molte));
        }
    }
    return QStringLiteral("da meno di un minuto");
}

}  // namespace

// Builds one entry per computer with its page count, singular or plural, plus the age of its
// oldest page when known, such as "<computer>: 2 pagine da 3 ore". Entries are joined by
// semicolons.
QString FinestraRegistro::testoMacchine(const std::vector<Registro::Macchina>& macchine,
                                        std::int64_t adesso) {
    // An empty list means no computer has pages waiting.
    if (macchine.empty()) {
        return QStringLiteral("Tutte le pagine dei computer dell'aula sono arrivate al server.");
    }
    QStringList voci;
    for (const Registro::Macchina& m : macchine) {
        QString voce =
            QStringLiteral("%1: %2 %3")
                .arg(m.nome)
                .arg(m.inAttesa)
                .arg(m.inAttesa == 1 ? QStringLiteral("pagina") : QStringLiteral("pagine"));
        if (m.piuVecchia) {
            // The age is clamped at zero, so an oldest time later than `adesso` reads as under a
            // minute rather than negative.
            voce += QLatin1Char(' ') + daQuanto(std::max<std::int64_t>(0, adesso - *m.piuVecchia));
        }
        voci << voce;
    }
    return QStringLiteral("Pagine non ancora arrivate al server: ") +
           voci.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString FinestraRegistro::macchine() const {
    // Empty while the label is hidden, that is, while the register is not on the server.
    return lblmacchine->isHidden() ? QString() : lblmacchine->text();
}

void FinestraRegistro::riempiMacchine() {
    // Without a server register the line is hidden, and macchine() then returns an empty string.
    if (!registro_.suServer()) {
        lblmacchine->hide();
        return;
    }
    const Risultato<std::vector<Registro::Macchina>> macchine = registro_.macchineInAttesa();
    // A failed query puts its error message in this line, not in the status line. A time set in
    // `adesso_` replaces the clock.
    lblmacchine->setText(
        macchine.ok()
            ? testoMacchine(*macchine, adesso_.value_or(QDateTime::currentMSecsSinceEpoch()))
            : macchine.errore().messaggio);
    lblmacchine->show();
}

void FinestraRegistro::costruisci(const QColor& sfondo) {
    preparaFinestra(this, "registro", kTitolo, kSfondo);
    // An invalid colour keeps the background preparaFinestra set.
    if (sfondo.isValid()) {
        impostaSfondo(this, sfondo);
    }
    setMinimumSize(kMinima);
    resize(kDimensione);

    auto* pila = new QVBoxLayout(this);

    // The classes.
    auto* riga = new QHBoxLayout;
    auto* lblclasse = nominato(new QLabel(QString::fromUtf8(kClasse), this), "lblclasse");
    cbclasse = nominato(new QComboBox(this), "cbclasse");
    // Wide enough for 16 characters, however short the class names are.
    cbclasse->setMinimumContentsLength(16);
    lblclasse->setBuddy(cbclasse);
    cmdnuovaclasse = pulsante(this, "cmdnuovaclasse", kNuovaClasse);
    cmdrinominaclasse = pulsante(this, "cmdrinominaclasse", kRinominaClasse);
    cmdeliminaclasse = pulsante(this, "cmdeliminaclasse", kEliminaClasse);
    riga->addWidget(lblclasse);
    riga->addWidget(cbclasse);
    riga->addWidget(cmdnuovaclasse);
    riga->addWidget(cmdrinominaclasse);
    riga->addWidget(cmdeliminaclasse);
    riga->addStretch(1);
    // Paper copies marked in: at the end of the class's row, apart from what changes classes.
    cmdsegna = pulsante(this, "cmdsegna", kSegnaScheda);
    riga->addWidget(cmdsegna);
    // Where the register lives: this computer or the school's server.
    cmddove = pulsante(this, "cmddove", kDove);
    riga->addWidget(cmddove);
    connect(cmddove, &QPushButton::clicked, this, &FinestraRegistro::doveRichiesto);
    pila->addLayout(riga);

    auto* divisore = nominato(new QSplitter(Qt::Horizontal, this), "divisore");
    pila->addWidget(divisore, 1);

    // The pupils of the class.
    auto* sinistra = new QWidget(divisore);
    auto* colonna = new QVBoxLayout(sinistra);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto* lblalunni = nominato(new QLabel(QString::fromUtf8(kAlunni), sinistra), "lblalunni");
    lstalunni = nominato(new QListWidget(sinistra), "lstalunni");
    coloraTesto(lstalunni, colore(0x00C0FFFF), colore(colori::blu));
    lblalunni->setBuddy(lstalunni);
    cmdaggiungi = pulsante(sinistra, "cmdaggiungi", kAggiungiAlunno);
    cmdimporta = pulsante(sinistra, "cmdimporta", kImportaElenco);
    cmdrinomina = pulsante(sinistra, "cmdrinomina", kRinominaAlunno);
    cmdelimina = pulsante(sinistra, "cmdelimina", kEliminaAlunno);
    colonna->addWidget(lblalunni);
    colonna->addWidget(lstalunni, 1);
    for (QPushButton* p : {cmdaggiungi, cmdimporta, cmdrinomina, cmdelimina}) {
        colonna->addWidget(p);
    }
    divisore->addWidget(sinistra);

    // The class table and the pupil's view.
    schede = nominato(new QTabWidget(divisore), "schede");
    tabclasse = nominato(new QTableWidget(schede), "tabclasse");
    tabclasse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabclasse->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabclasse->setSelectionMode(QAbstractItemView::SingleSelection);
    tabclasse->setWordWrap(true);
    // Rows of one height, room for the share, the pages and a slip's name on two lines.
    tabclasse->setTextElideMode(Qt::ElideRight);
    // Fixed row heights keep every row the same size, whatever a cell holds.
    tabclasse->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Four line spacings plus 8 pixels.
    tabclasse->verticalHeader()->setDefaultSectionSize(
        tabclasse->fontMetrics().lineSpacing() * kRigheCasella + 8);
    schede->addTab(tabclasse, QString::fromUtf8(kSchedaClasse));

    auto* alunno = nominato(new QWidget(schede), "schedaalunno");
    auto* griglia = new QGridLayout(alunno);
    lblalunno = nominato(new QLabel(alunno), "lblalunno");
    QFont grande = lblalunno->font();
    // A quarter larger than the label's default font, and bold.
    grande.setPointSizeF(grande.pointSizeF() * 1.25);
    grande.setBold(true);
    lblalunno->setFont(grande);
    graficoquote = nominato(new QChartView(new QChart, alunno), "graficoquote");
    graficosviste = nominato(new QChartView(new QChart, alunno), "graficosviste");
    // The render hint and minimum height belong to the views and last. Legend alignment and
    // margins belong to these first charts, so riempiGrafici sets them again on each chart it puts
    // in.
    for (QChartView* v : {graficoquote, graficosviste}) {
        v->setRenderHint(QPainter::Antialiasing);
        v->setMinimumHeight(180);
        v->chart()->legend()->setAlignment(Qt::AlignBottom);
        v->chart()->setMargins(QMargins(4, 4, 4, 4));
    }
    lblpersistenti = nominato(new QLabel(alunno), "lblpersistenti");
    lblpersistenti->setWordWrap(true);
    // Plain text, so the slips' phrases are shown as written and never read as markup.
    lblpersistenti->setTextFormat(Qt::PlainText);
    chkmirato = nominato(new QCheckBox(QString::fromUtf8(kMirato), alunno), "chkmirato");
    chkmirato->setToolTip(QString::fromUtf8(kSpiegaMirato));
    // Stays disabled until riempiAlunno reads the pupil's setting successfully.
    chkmirato->setEnabled(false);
    // Unlike toggled, clicked is emitted only by the user. The setChecked calls in riempiAlunno
    // and chkmiratoClick therefore do not write to the register.
    connect(chkmirato, &QCheckBox::clicked, this, &FinestraRegistro::chkmiratoClick);
    trepagine = nominato(new QTreeWidget(alunno), "trepagine");
    // cColonne is the count of the enum's columns, not a column itself.
    trepagine->setColumnCount(cColonne);
    trepagine->setHeaderLabels({QStringLiteral("Pagina e operazione"), QStringLiteral("Risposta"),
                                QStringLiteral("Esito"), QStringLiteral("Svista"),
                                QStringLiteral("Aiuto"), QStringLiteral("Tempo")});
    // Tells the view that every row has the same height, letting Qt skip measuring each one.
    trepagine->setUniformRowHeights(true);
    auto* destra = new QWidget(alunno);
    auto* pilaRivedi = new QVBoxLayout(destra);
    pilaRivedi->setContentsMargins(0, 0, 0, 0);
    rivedi = new RivediColonna(destra);
    rivedi->setMinimumSize(220, 200);
    lblrivedi = nominato(new QLabel(QString::fromUtf8(kSceltaColonna), destra), "lblrivedi");
    lblrivedi->setWordWrap(true);
    cmdrivedi = pulsante(destra, "cmdrivedi", kRivedi);
    cmdrivedi->setEnabled(false);
    pilaRivedi->addWidget(rivedi, 1);
    pilaRivedi->addWidget(lblrivedi);
    pilaRivedi->addWidget(cmdrivedi);
    // Row 0 holds the pupil's name, row 1 the two charts, row 2 the repeated slips and the
    // checkbox, and row 3 the pages tree and the replay. Charts and pages share extra height 3 to
    // 4.
    griglia->addWidget(lblalunno, 0, 0, 1, 2);
    auto* grafici = new QHBoxLayout;
    grafici->addWidget(graficoquote, 1);
    grafici->addWidget(graficosviste, 1);
    griglia->addLayout(grafici, 1, 0, 1, 2);
    griglia->addWidget(lblpersistenti, 2, 0);
    griglia->addWidget(chkmirato, 2, 1);
    griglia->addWidget(trepagine, 3, 0);
    griglia->addWidget(destra, 3, 1);
    griglia->setRowStretch(1, 3);
    griglia->setRowStretch(3, 4);
    griglia->setColumnStretch(0, 3);
    griglia->setColumnStretch(1, 2);
    schede->addTab(alunno, QString::fromUtf8(kSchedaAlunno));
    divisore->addWidget(schede);
    divisore->setStretchFactor(0, 0);
    divisore->setStretchFactor(1, 1);
    // The pupils' column starts 200 pixels wide and the tabs take the rest. Only the tabs grow
    // with the window.
    divisore->setSizes({200, kDimensione.width() - 200});

    lblmacchine = nominato(new QLabel(this), "lblmacchine");
    lblmacchine->setTextFormat(Qt::PlainText);
    lblmacchine->setWordWrap(true);
    pila->addWidget(lblmacchine);

    lblstato = nominato(new QLabel(this), "lblstato");
    lblstato->setTextFormat(Qt::PlainText);
    lblstato->setWordWrap(true);
    pila->addWidget(lblstato);

    connect(cbclasse, &QComboBox::currentIndexChanged, this, [this](int i) {
        // riempiClassi blocks this signal while it refills the combo, so this runs only on a
        // user's choice or on scegliClasse. An index outside classi_ is ignored.
        if (i >= 0 && i < static_cast<int>(classi_.size())) {
            riempiAlunni(std::nullopt);
        }
    });
    connect(lstalunni, &QListWidget::currentRowChanged, this, [this] {
        // Blocked during riempiAlunni, which calls riempiAlunno and aggiornaPulsanti itself.
        riempiAlunno();
        aggiornaPulsanti();
    });
    connect(tabclasse, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        // Row r of the table is taken as row r of the pupils list, so tabellaClasse must list
        // pupils in the order registro_.alunni gives them. Tab 1 is the pupil's view.
        lstalunni->setCurrentRow(r);
        schede->setCurrentIndex(1);
    });
    // A page row, or a null item while the tree is cleared, only stops the replay (see
    // operazioneScelta).
    connect(trepagine, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* voce) { operazioneScelta(voce); });
    connect(cmdrivedi, &QPushButton::clicked, this, [this] {
        // One button starts and stops the replay, and its caption follows the state.
        if (rivedi->inRiproduzione()) {
            rivedi->ferma();
            cmdrivedi->setText(QString::fromUtf8(kRivedi));
        } else {
            rivedi->riproduci();
            cmdrivedi->setText(QString::fromUtf8(kFerma));
        }
    });
    connect(rivedi, &RivediColonna::avanzato, this, [this](int mostrati, int totale) {
        // A total of zero leaves the hint as it is. The caption goes back to Rivedi when playback
        // stops or the last square is shown.
        if (totale > 0) {
            lblrivedi->setText(QString::fromUtf8(kQuadrettiSu).arg(mostrati).arg(totale));
        }
        if (!rivedi->inRiproduzione() || mostrati == totale) {
            cmdrivedi->setText(QString::fromUtf8(kRivedi));
        }
    });
    connect(cmdnuovaclasse, &QPushButton::clicked, this, &FinestraRegistro::cmdnuovaclasseClick);
    connect(cmdrinominaclasse, &QPushButton::clicked, this,
            &FinestraRegistro::cmdrinominaclasseClick);
    connect(cmdeliminaclasse, &QPushButton::clicked, this,
            &FinestraRegistro::cmdeliminaclasseClick);
    connect(cmdaggiungi, &QPushButton::clicked, this, &FinestraRegistro::cmdaggiungiClick);
    connect(cmdimporta, &QPushButton::clicked, this, &FinestraRegistro::cmdimportaClick);
    connect(cmdrinomina, &QPushButton::clicked, this, &FinestraRegistro::cmdrinominaClick);
    connect(cmdelimina, &QPushButton::clicked, this, &FinestraRegistro::cmdeliminaClick);
    // The class id is empty when no class is chosen, and the signal carries it as it is.
    connect(cmdsegna, &QPushButton::clicked, this,
            [this] { emit segnaSchedaChiesta(classeScelta()); });
}

void FinestraRegistro::setAdesso(std::optional<std::int64_t> adesso) {
    // Only the class table is rebuilt here. The waiting-pages line picks up the new time at the
    // next riempiMacchine, through aggiorna.
    adesso_ = adesso;
    riempiTabella();
}

template <typename T>
bool FinestraRegistro::riuscito(const Risultato<T>& risultato) {
    // A failure is reported in red in the status line, and callers just stop on false.
    if (!risultato.ok()) {
        dici(risultato.errore().messaggio, true);
        return false;
    }
    return true;
}

void FinestraRegistro::dici(const QString& riga, bool errore) {
    lblstato->setText(riga);
    QPalette p = lblstato->palette();
    // The colour is set on every call, so a success message after an error is shown in ink again.
    p.setColor(QPalette::WindowText, errore ? colore(colori::rosso) : colore(colori::inchiostro));
    lblstato->setPalette(p);
}

QString FinestraRegistro::stato() const {
    return lblstato->text();
}

std::optional<std::int64_t> FinestraRegistro::classeScelta() const {
    // An empty combo gives index −1, and so no class.
    const int i = cbclasse->currentIndex();
    if (i < 0 || i >= static_cast<int>(classi_.size())) {
        return std::nullopt;
    }
    // The combo's indices and classi_ stay aligned because riempiClassi fills both from the same
    // vector.
    return classi_[static_cast<std::size_t>(i)].id;
}

std::optional<std::int64_t> FinestraRegistro::alunnoScelto() const {
    const int i = lstalunni->currentRow();
    if (i < 0 || i >= static_cast<int>(alunni_.size())) {
        return std::nullopt;
    }
    // The list's rows match alunni_ one to one, since riempiAlunni fills both.
    return alunni_[static_cast<std::size_t>(i)].id;
}

void FinestraRegistro::aggiorna() {
    riempiMacchine();
    // Read before riempiClassi, which chooses the first pupil. Afterwards the pupil is chosen
    // again by id. If that pupil is gone, the first one stays chosen.
    const std::optional<std::int64_t> alunno = alunnoScelto();
    riempiClassi(classeScelta());
    if (alunno) {
        scegliAlunno(*alunno);
    }
}

bool FinestraRegistro::scegliClasse(std::int64_t classe) {
    for (std::size_t i = 0; i < classi_.size(); ++i) {
        if (classi_[i].id == classe) {
            // Changing the index refills the pupils through currentIndexChanged. Choosing the
            // class already shown emits nothing, so nothing is refilled.
            cbclasse->setCurrentIndex(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool FinestraRegistro::scegliAlunno(std::int64_t alunno) {
    for (std::size_t i = 0; i < alunni_.size(); ++i) {
        if (alunni_[i].id == alunno) {
            // Not blocked: the row change fills the pupil's view and the buttons through
            // currentRowChanged.
            lstalunni->setCurrentRow(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void FinestraRegistro::riempiClassi(std::optional<std::int64_t> tenere) {
    Risultato<std::vector<Classe>> lette = registro_.classi();
    // On a failed read the list is emptied and the message shown, so the combo holds no stale
    // classes.
    classi_ = lette.ok() ? std::move(lette.valore()) : std::vector<Classe>{};
    riuscito(lette);
    // The first class is chosen unless `tenere` names one still present. The index is −1 when
    // there are none.
    int scelta = classi_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < classi_.size(); ++i) {
        if (tenere && classi_[i].id == *tenere) {
            scelta = static_cast<int>(i);
        }
    }
    {
        // Signals are held while the combo is rebuilt. The pupils are then filled once, by the
        // call below, and not at every intermediate index.
        const QSignalBlocker fermo(cbclasse);
        cbclasse->clear();
        for (const Classe& c : classi_) {
            cbclasse->addItem(c.nome);
        }
        cbclasse->setCurrentIndex(scelta);
    }
    // nullopt means the class's first pupil is chosen.
    riempiAlunni(std::nullopt);
}

void FinestraRegistro::riempiAlunni(std::optional<std::int64_t> tenere) {
    alunni_.clear();
    // No class, or a failed read, leaves the list empty.
    if (const std::optional<std::int64_t> classe = classeScelta()) {
        Risultato<std::vector<Alunno>> letti = registro_.alunni(*classe);
        if (riuscito(letti)) {
            alunni_ = std::move(letti.valore());
        }
    }
    // The first pupil is chosen unless `tenere` is still in the class.
    int scelto = alunni_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < alunni_.size(); ++i) {
        if (tenere && alunni_[i].id == *tenere) {
            scelto = static_cast<int>(i);
        }
    }
    {
        // As with the classes, the views are filled once, after the list is complete.
        const QSignalBlocker fermo(lstalunni);
        lstalunni->clear();
        for (const Alunno& a : alunni_) {
            lstalunni->addItem(a.nome);
        }
        lstalunni->setCurrentRow(scelto);
    }
    // The table depends only on the class, and the pupil's view on the row just set, so both come
    // after the list.
    riempiTabella();
    riempiAlunno();
    aggiornaPulsanti();
}

// Class buttons need a chosen class and pupil buttons a chosen pupil. This runs after every refill
// and row change.
void FinestraRegistro::aggiornaPulsanti() {
    const bool classe = classeScelta().has_value();
    const bool alunno = alunnoScelto().has_value();
    cmdrinominaclasse->setEnabled(classe);
    cmdeliminaclasse->setEnabled(classe);
    cmdaggiungi->setEnabled(classe);
    cmdimporta->setEnabled(classe);
    cmdrinomina->setEnabled(alunno);
    cmdelimina->setEnabled(alunno);
}

void FinestraRegistro::riempiTabella() {
    // clear also removes the header items. The counts are zeroed so no empty grid remains when
    // there is no class or the read fails.
    tabclasse->clear();
    tabclasse->setRowCount(0);
    tabclasse->setColumnCount(0);
    const std::optional<std::int64_t> classe = classeScelta();
    if (!classe) {
        return;
    }
    // adesso_ is passed on, so a time set with setAdesso reaches the register's computation of the
    // table.
    const Risultato<TabellaClasse> letta = registro_.tabellaClasse(*classe, adesso_);
    if (!riuscito(letta)) {
        return;
    }
    const TabellaClasse& t = *letta;
    // Only the kinds someone in the class practised; all of them while nobody has.
    std::vector<Tipo> tipi;
    for (const TestaTipo& testa : kTesteTipi) {
        // A kind counts as practised when any pupil has at least one page of it. With only
        // two-addend additions and subtractions practised, the table has two columns.
        const bool praticato = std::any_of(
            t.righe.begin(), t.righe.end(),
            [&](const RigaTabella& r) { return r.tipi[indice(testa.tipo)].pagine > 0; });
        if (praticato) {
            tipi.push_back(testa.tipo);
        }
    }
    if (tipi.empty()) {
        for (const TestaTipo& testa : kTesteTipi) {
            tipi.push_back(testa.tipo);
        }
    }
    tabclasse->setRowCount(static_cast<int>(t.righe.size()));
    tabclasse->setColumnCount(static_cast<int>(tipi.size()));
    for (std::size_t c = 0; c < tipi.size(); ++c) {
        // The heading's kind is found again through its index, which is also kept in the header
        // item's UserRole.
        auto* testa = new QTableWidgetItem(QString::fromUtf8(kTesteTipi[indice(tipi[c])].breve));
        testa->setToolTip(dalTesto(dati(tipi[c]).didascalia));
        testa->setData(Qt::UserRole, static_cast<int>(indice(tipi[c])));
        tabclasse->setHorizontalHeaderItem(static_cast<int>(c), testa);
    }
    for (std::size_t r = 0; r < t.righe.size(); ++r) {
        const RigaTabella& riga = t.righe[r];
        tabclasse->setVerticalHeaderItem(static_cast<int>(r),
                                         new QTableWidgetItem(riga.alunno.nome));
        for (std::size_t c = 0; c < tipi.size(); ++c) {
            const CasellaTabella& k = riga.tipi[indice(tipi[c])];
            QStringList righe;
            QStringList spiegazione;
            auto* voce = new QTableWidgetItem;
            // Example: a share of 0.85 shows as "85%" and takes the first tint, since it reaches
            // 0.85. A trend of 0.062 adds ↗, and the tooltip says "+6 punti".
            if (const std::optional<double> q = k.quota()) {
                righe << percento(*q) + freccia(k.tendenza);
                spiegazione << QStringLiteral("Giuste nelle ultime due settimane: %1 su %2 (%3)")
                                   .arg(k.giuste)
                                   .arg(k.controllate)
                                   .arg(percento(*q));
                if (k.tendenza) {
                    spiegazione << QStringLiteral("rispetto alle due settimane prima: %1%2 punti")
                                       .arg(*k.tendenza >= 0 ? QStringLiteral("+") : QString())
                                       .arg(qRound(*k.tendenza * 100.0));
                }
                const auto tinta = std::find_if(kTinte.begin(), kTinte.end(),
                                                [&](const Fascetta& f) { return *q >= f.almeno; });
                voce->setBackground(QBrush(colore(tinta->tinta)));
            } else if (k.pagine > 0) {
                // Pages exist, but nothing in the last two weeks gives a share, so the cell shows
                // a dash and takes no tint.
                righe << QStringLiteral("\u2014");
                spiegazione << QStringLiteral("Niente nelle ultime due settimane");
            }
            if (k.pagine > 0) {
                // The pages line goes into the cell and, unchanged, into the tooltip.
                righe << (k.pagine == 1 ? QStringLiteral("1 pagina")
                                        : QStringLiteral("%1 pagine").arg(k.pagine));
                spiegazione << righe.back();
            }
            if (k.svistaFrequente) {
                righe << etichettaSvista(*k.svistaFrequente);
                spiegazione << QStringLiteral("svista pi\u00f9 frequente: %1, %2 volte")
                                   .arg(etichettaSvista(*k.svistaFrequente))
                                   .arg(k.volteSvista);
            }
            // Cell lines are joined by newlines, and tooltip parts by a semicolon and a newline.
            // At most three lines are filled, within the four the row height allows.
            voce->setText(righe.join(QLatin1Char('\n')));
            voce->setToolTip(spiegazione.join(QStringLiteral(";\n")));
            voce->setTextAlignment(Qt::AlignCenter);
            tabclasse->setItem(static_cast<int>(r), static_cast<int>(c), voce);
        }
    }
    // Columns share the width equally but are never narrower than 90 pixels.
    tabclasse->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tabclasse->horizontalHeader()->setMinimumSectionSize(90);
}

void FinestraRegistro::riempiAlunno() {
    // The replay is stopped and emptied first, so nothing of the previous pupil keeps playing.
    rivedi->ferma();
    rivedi->setOperazione({}, {});
    cmdrivedi->setEnabled(false);
    lblrivedi->setText(QString::fromUtf8(kSceltaColonna));
    const std::optional<std::int64_t> id = alunnoScelto();
    if (!id) {
        lblalunno->clear();
        lblpersistenti->clear();
        chkmirato->setChecked(false);
        chkmirato->setEnabled(false);
        trepagine->clear();
        riempiGrafici({});
        return;
    }
    // Indexed by the current row, which is valid here because alunnoScelto just found an id at it.
    const Alunno& a = alunni_[static_cast<std::size_t>(lstalunni->currentRow())];
    const Risultato<int> quante = registro_.quantePagine(*id);
    // A failed count shows as 0 pages. Its error is reported below.
    const int pagine = quante.ok() ? *quante : 0;
    // The header reads like "<name> — <class> · 12 pagine", with a count of 1 in the singular.
    lblalunno->setText(QStringLiteral("%1 \u2014 %2 \u00b7 %3")
                           .arg(a.nome, cbclasse->currentText(),
                                pagine == 1 ? QStringLiteral("1 pagina")
                                            : QStringLiteral("%1 pagine").arg(pagine)));
    const Risultato<SerieAlunno> serie = registro_.serie(*id, kPassoGrafici);
    // Each part falls back to empty on its own failure, so one failed query does not blank the
    // rest.
    riempiGrafici(serie.ok() ? *serie : SerieAlunno{});
    const Risultato<std::vector<SvistaPersistente>> persistenti = registro_.persistenti(*id);
    if (persistenti.ok() && !persistenti->empty()) {
        QStringList frasi;
        for (const SvistaPersistente& p : *persistenti) {
            frasi << dalTesto(p.frase);
        }
        // Each repeated slip's phrase, joined by semicolons after the heading and closed with a
        // full stop.
        lblpersistenti->setText(QString::fromUtf8(kPersistenti) + frasi.join(QStringLiteral("; ")) +
                                QLatin1Char('.'));
    } else {
        lblpersistenti->setText(QString::fromUtf8(kNessunaPersistente));
    }
    // The checkbox shows the stored setting and can be used only when that setting could be read.
    const Risultato<bool> mirato = registro_.allenamentoMirato(*id);
    chkmirato->setChecked(mirato.ok() && *mirato);
    chkmirato->setEnabled(mirato.ok());
    // kUltimePagine sets how many recent pages are asked for.
    const Risultato<std::vector<PaginaPratica>> ultime = registro_.ultimePagine(*id, kUltimePagine);
    riempiPagine(ultime.ok() ? *ultime : std::vector<PaginaPratica>{});
    // Only the first failure among the page count, the series and the last pages reaches the
    // status line, in that order.
    for (const auto* errore :
         {quante.ok() ? nullptr : &quante.errore(), serie.ok() ? nullptr : &serie.errore(),
          ultime.ok() ? nullptr : &ultime.errore()}) {
        if (errore != nullptr) {
            dici(errore->messaggio, true);
            break;
        }
    }
}

void FinestraRegistro::riempiGrafici(const SerieAlunno& serie) {
    const auto asseTempo = [](QChart* grafico, std::int64_t da, std::int64_t a) {
        auto* asse = new QDateTimeAxis;
        asse->setFormat(QStringLiteral("d/M"));
        // The time axis spans at least a week, so a single point still gets a readable range.
        asse->setRange(QDateTime::fromMSecsSinceEpoch(da),
                       QDateTime::fromMSecsSinceEpoch(std::max(a, da + kSettimana)));
        asse->setTickCount(6);
        grafico->addAxis(asse, Qt::AlignBottom);
        return asse;
    };
    // Both charts share one time span, taken from the share points of every kind and from the slip
    // points.
    std::int64_t primo = std::numeric_limits<std::int64_t>::max();
    std::int64_t ultimo = std::numeric_limits<std::int64_t>::min();
    for (const auto& punti : serie.quote) {
        for (const PuntoQuota& p : punti) {
            primo = std::min(primo, p.inizio);
            ultimo = std::max(ultimo, p.inizio);
        }
    }
    for (const PuntoSviste& p : serie.sviste) {
        primo = std::min(primo, p.inizio);
        ultimo = std::max(ultimo, p.inizio);
    }
    // With no points, primo stays at the largest value and ultimo at the smallest. Both charts
    // then show the four weeks ending now.
    const bool vuota = primo > ultimo;
    if (vuota) {
        primo = QDateTime::currentMSecsSinceEpoch() - 4 * kSettimana;
        ultimo = primo + 4 * kSettimana;
    }

    // The share right per kind.
    auto* quote = new QChart;
    quote->setTitle(QString::fromUtf8(kTitoloQuote));
    quote->setTitleFont(carattere(famiglie::msSansSerif, kPuntiLegenda + 1, true));
    quote->legend()->setAlignment(Qt::AlignBottom);
    quote->setMargins(QMargins(4, 4, 4, 4));
    QDateTimeAxis* tempoQuote = asseTempo(quote, primo, ultimo);
    auto* percentuale = new QValueAxis;
    // Shares are plotted as percentages, so the axis runs from 0 to 100 whatever the data.
    percentuale->setRange(0, 100);
    percentuale->setLabelFormat(QStringLiteral("%d%%"));
    percentuale->setTickCount(6);
    quote->addAxis(percentuale, Qt::AlignLeft);
    // The kinds with the most operations judged are shown at first.
    std::array<int, kTipi> giudicate{};
    for (std::size_t k = 0; k < kTipi; ++k) {
        for (const PuntoQuota& p : serie.quote[k]) {
            giudicate[k] += p.controllate;
        }
    }
    std::array<std::size_t, kTipi> perGiudicate{};
    std::iota(perGiudicate.begin(), perGiudicate.end(), std::size_t{0});
    // Stable sort by operations judged, most first. Ties keep the kinds' own order, so with no
    // data the first three kinds are the ones shown.
    std::stable_sort(perGiudicate.begin(), perGiudicate.end(),
                     [&](std::size_t x, std::size_t y) { return giudicate[x] > giudicate[y]; });
    std::vector<QLineSeries*> spente;
    for (const TestaTipo& testa : kTesteTipi) {
        const auto& punti = serie.quote[indice(testa.tipo)];
        if (punti.empty()) {
            continue;
        }
        auto* linea = new QLineSeries;
        linea->setName(QString::fromUtf8(testa.legenda));
        // A kind outside the first kTipiAccesi of that order starts hidden. A kind with no points
        // at all gets no line.
        const auto primi = perGiudicate.begin() + kTipiAccesi;
        if (std::find(perGiudicate.begin(), primi, indice(testa.tipo)) == primi) {
            spente.push_back(linea);
        }
        // Coloured by kind, so a kind keeps its colour whichever other kinds are present.
        linea->setColor(colore(kColoriLinee[indice(testa.tipo) % kColoriLinee.size()]));
        linea->setPointsVisible(true);
        for (const PuntoQuota& p : punti) {
            // Periods with nothing judged give no point, which also avoids dividing by zero. 15
            // right out of 20 is plotted at 75.
            if (p.controllate > 0) {
                linea->append(static_cast<qreal>(p.inizio), 100.0 * p.giuste / p.controllate);
            }
        }
        quote->addSeries(linea);
        linea->attachAxis(tempoQuote);
        linea->attachAxis(percentuale);
    }
    // Hidden only after all lines are added, and before legendaCliccabile, whose first tint reads
    // this visibility.
    for (QLineSeries* linea : spente) {
        linea->setVisible(false);
    }
    legendaCliccabile(quote);
    QChart* vecchio = graficoquote->chart();
    graficoquote->setChart(quote);
    // QChartView::setChart takes the new chart and releases the old one without deleting it, so
    // the old one is deleted here.
    delete vecchio;

    // The wrong answers, and the slips made most often.
    auto* sviste = new QChart;
    sviste->setTitle(QString::fromUtf8(kTitoloSviste));
    sviste->setTitleFont(carattere(famiglie::msSansSerif, kPuntiLegenda + 1, true));
    sviste->legend()->setAlignment(Qt::AlignBottom);
    sviste->setMargins(QMargins(4, 4, 4, 4));
    QDateTimeAxis* tempoSviste = asseTempo(sviste, primo, ultimo);
    auto* volte = new QValueAxis;
    // At least 1, so the axis has a range even with no wrong answers.
    int massimo = 1;
    for (const PuntoSviste& p : serie.sviste) {
        massimo = std::max(massimo, p.sbagliate);
    }
    volte->setRange(0, massimo);
    volte->setLabelFormat(QStringLiteral("%d"));
    // Up to a maximum of 5 there is one tick per unit; a maximum of 3 gives ticks 0 to 3. Above 5
    // there are six ticks.
    volte->setTickCount(std::min(massimo, 5) + 1);
    sviste->addAxis(volte, Qt::AlignLeft);
    std::array<int, kSviste> totali{};
    for (const PuntoSviste& p : serie.sviste) {
        for (std::size_t s = 0; s < totali.size(); ++s) {
            totali[s] += p.volte[s];
        }
    }
    std::array<std::size_t, kSviste> ordine{};
    std::iota(ordine.begin(), ordine.end(), std::size_t{0});
    // Slips are ordered by their count across all periods, most first. Ties keep their order in
    // Svista.
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](std::size_t x, std::size_t y) { return totali[x] > totali[y]; });
    const auto aggiungi = [&](const QString& nome, const QColor& colore, bool tratteggio,
                              auto&& valore) {
        auto* linea = new QLineSeries;
        linea->setName(nome);
        // The wrong-answers line is dashed, thinner and drawn without points, which sets it apart
        // from the slips.
        QPen penna(colore, tratteggio ? 1.5 : 2.0);
        if (tratteggio) {
            penna.setStyle(Qt::DashLine);
        }
        linea->setPen(penna);
        linea->setPointsVisible(!tratteggio);
        // Every period gets a point on these lines, zero included, unlike the share chart.
        for (const PuntoSviste& p : serie.sviste) {
            linea->append(static_cast<qreal>(p.inizio), valore(p));
        }
        sviste->addSeries(linea);
        linea->attachAxis(tempoSviste);
        linea->attachAxis(volte);
    };
    if (!serie.sviste.empty()) {
        // Drawn only when there are periods. Its values are the wrong answers per period.
        aggiungi(QString::fromUtf8(kSbagliate), QColor(150, 150, 150), true,
                 [](const PuntoSviste& p) { return p.sbagliate; });
    }
    for (int k = 0; k < kSvisteNelGrafico; ++k) {
        const std::size_t s = ordine[static_cast<std::size_t>(k)];
        // The order is descending, so the first slip with no occurrences ends the loop. Fewer than
        // three slips occurring gives fewer lines.
        if (totali[s] == 0) {
            break;
        }
        // Slip lines take colours by rank, starting from the fourth entry, not by slip.
        aggiungi(etichettaSvista(static_cast<Svista>(s)),
                 colore(kColoriLinee[(static_cast<std::size_t>(k) + 3) % kColoriLinee.size()]),
                 false, [s](const PuntoSviste& p) { return p.volte[s]; });
    }
    legendaCliccabile(sviste);
    // The slips' names are long: beside the chart, one a line.
    sviste->legend()->setAlignment(Qt::AlignRight);
    vecchio = graficosviste->chart();
    graficosviste->setChart(sviste);
    delete vecchio;
}

void FinestraRegistro::riempiPagine(const std::vector<PaginaPratica>& pagine) {
    // The tree is rebuilt from scratch. Its rows store indices into pagine_, which is replaced by
    // `pagine` once the tree is built, so the two match.
    trepagine->clear();
    for (std::size_t n = 0; n < pagine.size(); ++n) {
        const PaginaPratica& p = pagine[n];
        // Only the last attempt is shown. A page never checked has none, and its operations appear
        // without answers.
        const Tentativo* t = p.ultimo();
        int giuste = 0;
        int fatte = 0;
        if (t != nullptr) {
            // Counts the right answers of the last attempt for the page's score.
            for (const EsitoOperazione& e : t->esiti) {
                giuste += e.verdetto == Verdetto::giusta ? 1 : 0;
                fatte += e.verdetto == Verdetto::giusta || e.verdetto == Verdetto::sbagliata;
            }
        }
        // A page counts as worked in column by its last attempt's layout. A page never checked
        // does not.
        const bool inColonna = t != nullptr && t->disposizione == Disposizione::inColonna;
        auto* pagina = new QTreeWidgetItem(trepagine);
        // The page's line spans the columns of its operations: when, kind, range, score.
        QStringList detto = {quando(p.iniziata), nomeTipo(p), nomeIntervallo(p)};
        if (inColonna) {
            detto << QStringLiteral("in colonna");
        }
        if (p.supporto == Supporto::carta) {
            // Paper pages add their code after "su carta".
            detto << QString::fromUtf8(kSuCarta) + QLatin1Char(' ') + dalTesto(p.codice);
        }
        // The score compares the last attempt's right answers with all operations on the page, for
        // example "7 su 10".
        detto << QStringLiteral("%1 su %2").arg(giuste).arg(static_cast<int>(p.operazioni.size()));
        // The number of checks is shown only when the page was checked more than once.
        if (p.tentativi.size() > 1) {
            detto << QStringLiteral("%1 controlli").arg(p.tentativi.size());
        }
        // The duration appears only when the last attempt recorded a positive time.
        if (t != nullptr && t->millisecondi > 0) {
            detto << durata(t->millisecondi);
        }
        pagina->setText(cOperazione, detto.join(QStringLiteral(" \u00b7 ")));
        pagina->setToolTip(cOperazione, pagina->text(cOperazione));
        QFont grassetto = pagina->font(cOperazione);
        grassetto.setBold(true);
        pagina->setFont(cOperazione, grassetto);
        for (std::size_t i = 0; i < p.operazioni.size(); ++i) {
            auto* op = new QTreeWidgetItem(pagina);
            op->setText(cOperazione, dalTesto(p.operazioni[i]));
            // These indices are valid against pagine_ once it is assigned after this loop.
            op->setData(cOperazione, kRuoloPagina, static_cast<int>(n));
            op->setData(cOperazione, kRuoloOperazione, static_cast<int>(i));
            // An operation with no recorded outcome keeps only its text.
            if (t == nullptr || i >= t->esiti.size()) {
                continue;
            }
            const EsitoOperazione& e = t->esiti[i];
            op->setText(cRisposta, dalTesto(e.risposta));
            op->setText(cEsito, nomeVerdetto(e.verdetto));
            op->setForeground(cEsito, e.verdetto == Verdetto::giusta      ? QColor(30, 140, 30)
                                      : e.verdetto == Verdetto::sbagliata ? QColor(210, 20, 20)
                                                                          : QColor(110, 110, 110));
            if (e.svista) {
                op->setText(cSvista, etichettaSvista(*e.svista));
            }
            op->setText(cAiuto, nomeAiuto(e.aiuto));
            op->setText(cTempo, durata(e.millisecondi));
            op->setData(cRisposta, Qt::UserRole, !e.quadretti.empty());
        }
        // The page line spans all columns, and only the first page in the list starts expanded.
        pagina->setFirstColumnSpanned(true);
        pagina->setExpanded(n == 0);
    }
    // The operations' rows point into this copy of the pages.
    pagine_ = pagine;
    // Each column as wide as its operations' texts (the pages' lines span them all).
    const QFontMetrics misura = trepagine->fontMetrics();
    for (int c = 0; c < cColonne; ++c) {
        int largo = misura.horizontalAdvance(trepagine->headerItem()->text(c));
        for (int i = 0; i < trepagine->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* pagina = trepagine->topLevelItem(i);
            for (int k = 0; k < pagina->childCount(); ++k) {
                largo = std::max(largo, misura.horizontalAdvance(pagina->child(k)->text(c)));
            }
        }
        // Each column fits its header and its operations' texts, plus kAriaColonna. The first
        // column adds twice the indentation for the tree's nesting. Page lines are left out
        // because they span all columns.
        trepagine->setColumnWidth(
            c, largo + (c == cOperazione ? 2 * trepagine->indentation() : 0) + kAriaColonna);
    }
}

void FinestraRegistro::operazioneScelta(QTreeWidgetItem* voce) {
    rivedi->ferma();
    cmdrivedi->setText(QString::fromUtf8(kRivedi));
    // Any change of selection stops the replay. A page row, or the null item seen while the tree
    // is cleared, shows nothing more.
    if (voce == nullptr || voce->parent() == nullptr) {
        return;
    }
    const auto n = static_cast<std::size_t>(voce->data(cOperazione, kRuoloPagina).toInt());
    const auto i = static_cast<std::size_t>(voce->data(cOperazione, kRuoloOperazione).toInt());
    // A page index beyond pagine_ is ignored.
    if (n >= pagine_.size()) {
        return;
    }
    const PaginaPratica& p = pagine_[n];
    const Tentativo* t = p.ultimo();
    // An operation can be replayed only when the last attempt recorded squares for it and
    // RivediColonna accepts them.
    const bool scritta = t != nullptr && i < t->esiti.size() && !t->esiti[i].quadretti.empty();
    const bool pronta = scritta && rivedi->setOperazione(p.operazioni[i], t->esiti[i].quadretti);
    if (!pronta) {
        rivedi->setOperazione({}, {});
        lblrivedi->setText(QString::fromUtf8(kSceltaColonna));
        cmdrivedi->setEnabled(false);
        return;
    }
    // Shows as many squares as the order holds, so the finished operation appears at once.
    rivedi->mostra(static_cast<int>(rivedi->ordine().size()));
    cmdrivedi->setEnabled(true);
}

bool FinestraRegistro::creaClasse(const QString& nome) {
    const Risultato<Classe> fatta = registro_.creaClasse(nome);
    if (!riuscito(fatta)) {
        return false;
    }
    // The new class is chosen by id. The success message comes after the refill, so it is the last
    // thing the status line shows.
    riempiClassi(fatta->id);
    dici(QString::fromUtf8(kFattoClasse).arg(fatta->nome));
    emit classiCambiate();
    return true;
}

bool FinestraRegistro::rinominaClasse(const QString& nome) {
    const std::optional<std::int64_t> classe = classeScelta();
    if (!classe || !riuscito(registro_.rinominaClasse(*classe, nome))) {
        return false;
    }
    riempiClassi(classe);
    // The name is read back after the refill, so the message shows it as the register stored it.
    dici(QString::fromUtf8(kFattoRinominaClasse).arg(cbclasse->currentText()));
    emit classiCambiate();
    return true;
}

bool FinestraRegistro::eliminaClasse() {
    const std::optional<std::int64_t> classe = classeScelta();
    // Read before deleting, because after the refill the combo shows another class.
    const QString nome = cbclasse->currentText();
    if (!classe || !riuscito(registro_.eliminaClasse(*classe))) {
        return false;
    }
    riempiClassi(std::nullopt);
    dici(QString::fromUtf8(kFattoEliminaClasse).arg(nome));
    emit classiCambiate();
    return true;
}

bool FinestraRegistro::aggiungiAlunno(const QString& nome) {
    const std::optional<std::int64_t> classe = classeScelta();
    // Without a class nothing is added, and the status line says to create one first.
    if (!classe) {
        dici(QString::fromUtf8(kPrimaUnaClasse), true);
        return false;
    }
    const Risultato<Alunno> fatto = registro_.aggiungiAlunno(*classe, nome);
    if (!riuscito(fatto)) {
        return false;
    }
    riempiAlunni(fatto->id);
    dici(QString::fromUtf8(kFattoAlunno).arg(fatto->nome));
    emit classiCambiate();
    return true;
}

bool FinestraRegistro::rinominaAlunno(const QString& nome) {
    const std::optional<std::int64_t> alunno = alunnoScelto();
    if (!alunno || !riuscito(registro_.rinominaAlunno(*alunno, nome))) {
        return false;
    }
    riempiAlunni(alunno);
    // As for classes, the name shown is the one read back after the refill.
    dici(QString::fromUtf8(kFattoRinominaAlunno).arg(lstalunni->currentItem()->text()));
    emit classiCambiate();
    return true;
}

bool FinestraRegistro::eliminaAlunno() {
    const std::optional<std::int64_t> alunno = alunnoScelto();
    if (!alunno) {
        return false;
    }
    // Taken before deleting, while the row still shows the pupil.
    const QString nome = lstalunni->currentItem()->text();
    if (!riuscito(registro_.eliminaAlunno(*alunno))) {
        return false;
    }
    riempiAlunni(std::nullopt);
    dici(QString::fromUtf8(kFattoEliminaAlunno).arg(nome));
    emit classiCambiate();
    return true;
}

bool FinestraRegistro::importaFile(const QString& percorso) {
    const std::optional<std::int64_t> classe = classeScelta();
    if (!classe) {
        dici(QString::fromUtf8(kPrimaUnaClasse), true);
        return false;
    }
    QFile file(percorso);
    const QString nomeFile = QFileInfo(percorso).fileName();
    // A file that cannot be opened is reported by its name, not its full path.
    if (!file.open(QIODevice::ReadOnly)) {
        dici(QString::fromUtf8(kNonLeggibile).arg(nomeFile), true);
        return false;
    }
    // The whole file is read at once and handed to leggiElenco as bytes.
    const Elenco elenco = leggiElenco(file.readAll());
    // A non-empty error from leggiElenco stops the import before the register is asked to add
    // anyone.
    if (!elenco.errore.isEmpty()) {
        dici(elenco.errore, true);
        return false;
    }
    const Risultato<Importazione> fatta = registro_.importa(*classe, elenco);
    if (!riuscito(fatta)) {
        return false;
    }
    // The message gives the count added, then duplicates with their line and the line of their
    // first occurrence, then names already in the class, then the numbers of empty lines.
    QString detto = QString::fromUtf8(kImportati).arg(fatta->aggiunti.size()).arg(nomeFile);
    if (!fatta->doppioni.empty()) {
        QStringList d;
        for (const Elenco::Doppione& x : fatta->doppioni) {
            d << QStringLiteral("%1 (riga %2, gi\u00e0 alla riga %3)")
                     .arg(x.nome)
                     .arg(x.riga)
                     .arg(x.primaRiga);
        }
        detto += QString::fromUtf8(kDoppioni).arg(d.join(QStringLiteral(", ")));
    }
    if (!fatta->giaPresenti.isEmpty()) {
        detto += QString::fromUtf8(kGiaPresenti).arg(fatta->giaPresenti.join(QStringLiteral(", ")));
    }
    if (!fatta->righeVuote.empty()) {
        QStringList r;
        for (int x : fatta->righeVuote) {
            r << QString::number(x);
        }
        detto += QString::fromUtf8(kRigheVuote).arg(r.join(QStringLiteral(", ")));
    }
    // Keeps the chosen pupil, if any, while the list gains the new names.
    riempiAlunni(alunnoScelto());
    dici(detto);
    emit classiCambiate();
    return true;
}

void FinestraRegistro::cmdnuovaclasseClick() {
    bool ok = false;
    const QString nome =
        QInputDialog::getText(this, QString::fromUtf8(kNuovaClasse), QString::fromUtf8(kNomeClasse),
                              QLineEdit::Normal, QString(), &ok);
    // ok is false when the dialog is cancelled. An empty name is still passed on, and the
    // register's answer decides.
    if (ok) {
        creaClasse(nome);
    }
}

void FinestraRegistro::cmdrinominaclasseClick() {
    bool ok = false;
    // The current name is offered as the starting text.
    const QString nome = QInputDialog::getText(this, QString::fromUtf8(kRinominaClasse),
                                               QString::fromUtf8(kNomeClasse), QLineEdit::Normal,
                                               cbclasse->currentText(), &ok);
    if (ok) {
        rinominaClasse(nome);
    }
}

void FinestraRegistro::cmdeliminaclasseClick() {
    // The pupil count is the size of the loaded list, which belongs to the chosen class.
    QMessageBox domanda(
        QMessageBox::Question, QString::fromUtf8(kEliminaClasse),
        QString::fromUtf8(kDomandaEliminaClasse).arg(cbclasse->currentText()).arg(alunni_.size()),
        QMessageBox::NoButton, this);
    domanda.setObjectName(QStringLiteral("domandaEliminaClasse"));
    QPushButton* si = domanda.addButton(QStringLiteral("Elimina"), QMessageBox::DestructiveRole);
    si->setObjectName(QStringLiteral("si"));
    QPushButton* no = domanda.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    no->setObjectName(QStringLiteral("no"));
    // Annulla is both the default and the escape button, so Enter, Esc or closing the box deletes
    // nothing. Only a click on Elimina does.
    domanda.setDefaultButton(no);
    domanda.setEscapeButton(no);
    domanda.exec();
    if (domanda.clickedButton() == si) {
        eliminaClasse();
    }
}

void FinestraRegistro::cmdaggiungiClick() {
    bool ok = false;
    const QString nome =
        QInputDialog::getText(this, QString::fromUtf8(kAggiungiAlunno),
                              QString::fromUtf8(kNomeAlunno), QLineEdit::Normal, QString(), &ok);
    if (ok) {
        aggiungiAlunno(nome);
    }
}

void FinestraRegistro::cmdimportaClick() {
    // The dialog's title is the button's caption without its ellipsis character.
    const QString percorso =
        QFileDialog::getOpenFileName(this, QString::fromUtf8(kImportaElenco).remove(QChar(0x2026)),
                                     QString(), QString::fromUtf8(kFiltroElenchi));
    if (!percorso.isEmpty()) {
        importaFile(percorso);
    }
}

void FinestraRegistro::cmdrinominaClick() {
    // Guards against a click with no pupil chosen. The current name is then offered for editing.
    if (lstalunni->currentItem() == nullptr) {
        return;
    }
    bool ok = false;
    const QString nome = QInputDialog::getText(this, QString::fromUtf8(kRinominaAlunno),
                                               QString::fromUtf8(kNomeAlunno), QLineEdit::Normal,
                                               lstalunni->currentItem()->text(), &ok);
    if (ok) {
        rinominaAlunno(nome);
    }
}

void FinestraRegistro::chkmiratoClick(bool acceso) {
    const std::optional<std::int64_t> id = alunnoScelto();
    if (!id) {
        return;
    }
    const Risultato<Fatto> fatto = registro_.setAllenamentoMirato(*id, acceso);
    // setChecked does not emit clicked, so reverting the box does not write to the register again.
    if (!fatto.ok()) {
        // The box shows what the register keeps.
        chkmirato->setChecked(!acceso);
        dici(fatto.errore().messaggio, true);
    }
}

void FinestraRegistro::cmdeliminaClick() {
    if (lstalunni->currentItem() == nullptr) {
        return;
    }
    // Removing a pupil cannot be undone: asked first, "Annulla" the default.
    QMessageBox domanda(
        QMessageBox::Question, QString::fromUtf8(kEliminaAlunno),
        QString::fromUtf8(kDomandaEliminaAlunno).arg(lstalunni->currentItem()->text()),
        QMessageBox::NoButton, this);
    domanda.setObjectName(QStringLiteral("domandaEliminaAlunno"));
    QPushButton* si = domanda.addButton(QStringLiteral("Elimina"), QMessageBox::DestructiveRole);
    si->setObjectName(QStringLiteral("si"));
    QPushButton* no = domanda.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    no->setObjectName(QStringLiteral("no"));
    domanda.setDefaultButton(no);
    domanda.setEscapeButton(no);
    domanda.exec();
    if (domanda.clickedButton() == si) {
        eliminaAlunno();
    }
}

}  // namespace numerello

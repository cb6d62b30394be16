// SPDX-License-Identifier: GPL-3.0-or-later
#include "info.h"

#include "contorni.h"

#include <array>

namespace numerello {

namespace {

// How the About window looks.
constexpr char kTitolo[] = "Informazioni";
constexpr std::uint32_t kSfondo = colori::lilla;
constexpr Twip kFinestra{0, 0, 6495, 3015};  // the client area

constexpr Twip kImage1{840, 480, 480, 480};
constexpr int kLatoIcona = 32;  // pixels: the icon fills its image
constexpr Twip kLabel1{720, 360, 735, 735};

constexpr Twip kLabel10{1680, 480, 4095, 495};
constexpr qreal kPuntiNome = 18;

constexpr Segmento kLine1{"Line1", 1680, 1080, 5760, 1080, 0x00FF0000};
constexpr int kSpessoreSottolineatura = 3;

// A field name, right-aligned so that all of them end at the same place, and its value.
struct Campo {
    const char* oggettoNome;
    Twip postoNome;
    const char* testoNome;
    const char* oggettoValore;
    Twip postoValore;
};

constexpr std::array<Campo, 4> kCampi = {{
    {"Label4", {600, 1320, 975, 255}, "versione: ", "Label5", {1680, 1320, 375, 255}},
    {"Label8", {960, 1680, 615, 255}, "data: ", "Label9", {1680, 1680, 1695, 255}},
    {"Label2", {840, 2040, 735, 255}, "autore: ", "Label6", {1680, 2040, 1455, 255}},
    {"Label3",
     {600, 2400, 975, 255},
     "",  // named by contattoInfo
     "Label7",
     {1680, 2400, 2055, 255}},
}};

// The values of the first three fields, in the same order. The version comes from the project.
const std::array<QString, 3>& valori() {
    static const std::array<QString, 3> testi = {
        QStringLiteral(NUMERELLO_VERSIONE),
        QStringLiteral("novembre 2005"),
        QStringLiteral("Numerello"),
    };
    return testi;
}

constexpr std::size_t kRigaContatto = 3;

constexpr Twip kCmdok{5520, 2520, 855, 375};
constexpr char kOk[] = "&OK";

Unica<Info>& unica() {
    static Unica<Info> finestra;
    return finestra;
}

}  // namespace

std::optional<Contatto> contattoInfo(std::string_view email, std::string_view sito) {
    if (!email.empty()) {
        return Contatto{"e-mail: ", email};
    }
    if (!sito.empty()) {
        return Contatto{"sito: ", sito};
    }
    return std::nullopt;
}

Info* Info::apri() {
    return unica().apri([] { return new Info; });
}

Info* Info::aperta() {
    return unica().aperta();
}

void Info::mostra() {
    unica().mostra([] { return new Info; });
}

Info::Info(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    preparaFinestra(this, "info", kTitolo, kSfondo);
    setFixedSize(pixel(kFinestra).size());
    disegnaContorno(this, contorni::kInfo, contorni::kSpessore);
    Line1 = new Linea(this, kLine1, kSpessoreSottolineatura);

    Image1 = new Riquadro(this, "Image1", kImage1);
    Image1->setImmagine({QString::fromLatin1(kRisorsaIcona), QSize(kLatoIcona, kLatoIcona)});
    Label1 = new Etichetta(this, "Label1", kLabel1);
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setLineWidth(1);

    Label10 = new Etichetta(this, "Label10", kLabel10, QString::fromLatin1(kNomeProgramma));
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setFont(carattere(famiglie::comicSansMs, kPuntiNome, false, true));

    const QFont campi = caratterePiccolo();
    const auto campo = [&](const Campo& c, const QString& nomeCampo, const QString& testoValore) {
        auto* nome = new Etichetta(this, c.oggettoNome, c.postoNome, nomeCampo);
        nome->setAlignment(Qt::AlignRight | Qt::AlignTop);
        nome->setFont(campi);
        auto* valore = new Etichetta(this, c.oggettoValore, c.postoValore, testoValore);
        valore->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        valore->setFont(campi);
    };
    for (std::size_t i = 0; i < kRigaContatto; ++i) {
        campo(kCampi[i], QString::fromLatin1(kCampi[i].testoNome), valori()[i]);
    }
    // The last row names a way to reach the project, when the build gives one; an empty row
    // would only puzzle.
    if (const auto contatto = contattoInfo(NUMERELLO_CONTATTO, NUMERELLO_SITO)) {
        campo(kCampi[kRigaContatto], testo(contatto->nome), testo(contatto->valore));
    }

    cmdok = new QPushButton(QString::fromLatin1(kOk), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdok->setGeometry(pixel(kCmdok));
    coloraPulsante(cmdok, colore(colori::giallo));
    connect(cmdok, &QPushButton::clicked, this, &Info::cmdokClick);

    load();
}

void Info::load() {
    centra(this);
}

// Closing destroys the window, so the next opening starts again as it first appeared.
void Info::cmdokClick() {
    close();
}

}  // namespace numerello

// SPDX-License-Identifier: GPL-3.0-or-later
#include "allenatore.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "regole.h"

namespace numerello {

namespace {

// ---- Numbers as a pupil writes them in column ----

constexpr int kCifreMassime = 18;

constexpr std::array<std::int64_t, kCifreMassime + 1> kPotenze = [] {
    std::array<std::int64_t, kCifreMassime + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        p[i] = p[i - 1] * 10;
    }
    return p;
}();

constexpr std::int64_t potenza(int esponente) {
    return kPotenze[static_cast<std::size_t>(esponente)];
}

// Millionths per thousandth, and the most decimals a result has.
constexpr std::int64_t kPerMillesimo = kMilione / kMille;
constexpr int kDecimaliMassimi = 6;

int cifraDi(std::int64_t n, int posto) {
    return posto > kCifreMassime ? 0 : static_cast<int>((n / potenza(posto)) % 10);
}

int quanteCifre(std::int64_t n) {
    int quante = 1;
    while (quante < kCifreMassime && n >= potenza(quante)) {
        ++quante;
    }
    return quante;
}

// A number's digits without the comma, and how many of them are decimals: 52,661 is 52661
// with 3.
struct Scritto {
    std::int64_t cifre = 0;
    int decimali = 0;
};

Scritto scritto(Millesimi x) {
    Scritto s{x, 3};
    while (s.decimali > 0 && s.cifre % 10 == 0) {
        s.cifre /= 10;
        --s.decimali;
    }
    return s;
}

// `cifre` with `decimali` decimals, in millionths; nullopt when it does not fit.
std::optional<std::int64_t> milionesimi(std::int64_t cifre, int decimali) {
    if (cifre < 0 || decimali < 0 || decimali > kDecimaliMassimi) {
        return std::nullopt;
    }
    std::int64_t valore = 0;
    if (__builtin_mul_overflow(cifre, potenza(kDecimaliMassimi - decimali), &valore)) {
        return std::nullopt;
    }
    return valore;
}

// ---- The operation ----

// An operation as the coach works it: read, with its right result and, for a multiplication by
// several digits in column, its right partial products.
struct Risolta : Operazione {
    RisultatoEsatto giusto;
    std::optional<std::int64_t> quozienteDecimale;
    /// A multiplication by several digits in column: its right partial products, in millionths.
    std::vector<std::int64_t> parziali;
};

// ---- What a faulty procedure gives ----

// The place of the comma, apart from the places of the terms.
constexpr int kPostoVirgola = kCifreMassime;

struct Esito {
    Luogo luogo;
    int posto = kOvunque;
    RisultatoEsatto risultato;
    std::vector<std::int64_t> intermedi;
};

using Esiti = std::vector<Esito>;

void aggiungi(Esiti& esiti, Luogo luogo, int posto, std::optional<std::int64_t> valore,
              std::vector<std::int64_t> intermedi = {}) {
    if (valore) {
        RisultatoEsatto r;
        r.milionesimi = *valore;
        esiti.push_back({luogo, posto, r, std::move(intermedi)});
    }
}

// ---- Adding in column ----

enum class Riporto : std::uint8_t {
    giusto,
    dimenticato,  // the carry not added to the next column
    doppio,       // the carry added twice
    scritto,      // the carry written, the units digit carried
    tuttaSotto,   // the column's whole sum written, nothing carried
};

struct Colonne {
    std::int64_t cifre = 0;
    int primo = -1;  // the first column (from the right, from 0) where the slip was made
};

// Adds whole numbers column by column from the right, making the slip `guasto` in column
// `dove` (every column when it is -1). nullopt when the result does not fit.
std::optional<Colonne> sommaInColonna(std::span<const std::int64_t> addendi, Riporto guasto,
                                      int dove) {
    int colonne = 1;
    for (std::int64_t a : addendi) {
        colonne = std::max(colonne, quanteCifre(a));
    }
    Colonne esito;
    int riporto = 0;
    int posto = 0;  // where the column's digits go in the result: a whole sum takes two places
    for (int k = 0; k < colonne || riporto > 0; ++k) {
        if (posto >= kCifreMassime) {
            return std::nullopt;
        }
        int somma = riporto;
        for (std::int64_t a : addendi) {
            somma += cifraDi(a, k);
        }
        const bool qui = dove < 0 || dove == k;
        int scritta = somma % 10;
        int avanti = somma / 10;
        bool sbaglia = qui;
        if (qui && guasto == Riporto::dimenticato && avanti > 0) {
            avanti = 0;
        } else if (qui && guasto == Riporto::doppio && riporto > 0) {
            somma += riporto;
            scritta = somma % 10;
            avanti = somma / 10;
        } else if (qui && guasto == Riporto::scritto && avanti > 0) {
            scritta = avanti % 10;
            avanti = somma % 10;
        } else if (qui && guasto == Riporto::tuttaSotto && avanti > 0 && k + 1 < colonne) {
            // In the last column the whole sum is what the right procedure writes too.
            scritta = somma;
            avanti = 0;
        } else {
            sbaglia = false;
        }
        if (sbaglia && esito.primo < 0) {
            esito.primo = k;
        }
        esito.cifre += scritta * potenza(posto);
        posto += scritta >= 10 ? 2 : 1;
        riporto = avanti;
    }
    return esito;
}

// The terms of an addition or subtraction with a common number of decimals, as whole numbers.
struct Allineati {
    std::vector<std::int64_t> cifre;
    int decimali = 0;
};

Allineati allinea(std::span<const Millesimi> termini) {
    Allineati a;
    for (Millesimi t : termini) {
        a.decimali = std::max(a.decimali, scritto(t).decimali);
    }
    for (Millesimi t : termini) {
        a.cifre.push_back(t / potenza(3 - a.decimali));
    }
    return a;
}

// Each carry slip in one column, from the right, then in every column. A whole sum written in
// a column of decimals would move the comma by a place that nobody can tell, so that slip is
// looked for in the whole columns only (and everywhere only when no decimal column carries).
void riportiSbagliati(std::span<const std::int64_t> addendi, int decimali, Riporto guasto,
                      Esiti& esiti) {
    const auto giusta = sommaInColonna(addendi, Riporto::giusto, -1);
    if (!giusta) {
        return;
    }
    const int colonne = quanteCifre(giusta->cifre);
    // A forgotten carry is shown in the column that should have received it.
    const int ricevente = guasto == Riporto::dimenticato ? 1 : 0;
    const int prima = guasto == Riporto::tuttaSotto ? decimali : 0;
    for (int dove = prima; dove <= colonne; ++dove) {
        const auto esito = sommaInColonna(addendi, guasto, dove);
        if (esito && esito->primo >= 0) {
            aggiungi(esiti, {Dove::colonna, dove + ricevente - decimali}, dove,
                     milionesimi(esito->cifre, decimali));
        }
    }
    const auto ovunque = sommaInColonna(addendi, guasto, -1);
    if (ovunque && ovunque->primo >= prima) {
        aggiungi(esiti, {Dove::colonna, ovunque->primo + ricevente - decimali}, kOvunque,
                 milionesimi(ovunque->cifre, decimali));
    }
}

void addizioneRiporto(const Risolta& op, Riporto guasto, Esiti& esiti) {
    const Allineati a = allinea(op.termini);
    riportiSbagliati(a.cifre, a.decimali, guasto, esiti);
}

void riportoDimenticatoAdd(const Risolta& op, Esiti& esiti) {
    addizioneRiporto(op, Riporto::dimenticato, esiti);
}
void riportoDoppioAdd(const Risolta& op, Esiti& esiti) {
    addizioneRiporto(op, Riporto::doppio, esiti);
}
void riportoScrittoAdd(const Risolta& op, Esiti& esiti) {
    addizioneRiporto(op, Riporto::scritto, esiti);
}
void sommaTuttaSotto(const Risolta& op, Esiti& esiti) {
    addizioneRiporto(op, Riporto::tuttaSotto, esiti);
}

// One term written one square too far left: ten times its value.
void terminePiuASinistra(const Risolta& op, Esiti& esiti) {
    for (std::size_t i = 0; i < op.termini.size(); ++i) {
        std::vector<Millesimi> termini = op.termini;
        if (__builtin_mul_overflow(termini[i], 10, &termini[i])) {
            continue;
        }
        std::int64_t valore = termini[0];
        for (std::size_t j = 1; j < termini.size(); ++j) {
            valore += op.genere == Genere::addizione ? termini[j] : -termini[j];
        }
        if (valore >= 0) {
            aggiungi(esiti, {Dove::operando, static_cast<int>(i)}, static_cast<int>(i),
                     valore * kPerMillesimo);
        }
    }
}

// Decimal terms lined up on their last digits instead of comma under comma; the result's
// comma then goes where the term with most decimals has it.
void allineatiADestra(const Risolta& op, Esiti& esiti) {
    std::vector<Scritto> termini;
    int decimali = 0;
    bool diversi = false;
    for (Millesimi t : op.termini) {
        termini.push_back(scritto(t));
        diversi = diversi || termini.back().decimali != termini.front().decimali;
        decimali = std::max(decimali, termini.back().decimali);
    }
    if (!diversi) {
        return;
    }
    std::int64_t cifre = termini[0].cifre;
    for (std::size_t j = 1; j < termini.size(); ++j) {
        cifre += op.genere == Genere::addizione ? termini[j].cifre : -termini[j].cifre;
    }
    if (cifre >= 0) {
        // Apart from the terms' places of `terminePiuASinistra`.
        aggiungi(esiti, {Dove::virgola, 0}, kPostoVirgola, milionesimi(cifre, decimali));
    }
}

// ---- Subtracting in column ----

enum class Prestito : std::uint8_t {
    giusto,
    minoreDalMaggiore,  // a column that should borrow takes the smaller digit from the larger
    nonRestituito,      // a column borrows, the digit on its left is not lowered
    sulloZero,          // a 0 asked to lend becomes 9 and the borrow stops there
    zeroMenoN,          // 0 - n is written n, with no borrow
    zeroMenoNZero,      // 0 - n is written 0, with no borrow
    nMenoZeroZero,      // n - 0 is written 0 (where the subtrahend has a 0 written)
};

// The columns where the subtrahend has a digit written, from `da` up to before `a`: the 0 of
// 0,7 is written, the places before its first digit and after its last decimal are blank.
struct Scritte {
    int da = 0;
    int a = kCifreMassime;
};

std::optional<Colonne> differenzaInColonna(std::int64_t minuendo, std::int64_t sottraendo,
                                           Prestito guasto, int dove, Scritte scritteSotto = {}) {
    const int colonne = std::max(quanteCifre(minuendo), quanteCifre(sottraendo));
    Colonne esito;
    int prestito = 0;  // 1 when the column on the right borrowed from this one
    for (int k = 0; k < colonne; ++k) {
        const int sopra = cifraDi(minuendo, k);
        const int sotto = cifraDi(sottraendo, k);
        const bool qui = dove < 0 || dove == k;
        int valore = sopra - prestito;
        int scritta = 0;
        int avanti = 0;
        bool sbaglia = qui;
        if (qui && guasto == Prestito::minoreDalMaggiore && valore < sotto) {
            scritta = sotto - valore;
        } else if (qui && guasto == Prestito::nonRestituito && valore < sotto) {
            scritta = valore + 10 - sotto;
        } else if (qui && guasto == Prestito::sulloZero && sopra == 0 && prestito == 1) {
            scritta = 9 - sotto;
        } else if (qui && guasto == Prestito::zeroMenoN && sopra == 0 && sotto > 0) {
            scritta = sotto;
        } else if (qui && guasto == Prestito::zeroMenoNZero && sopra == 0 && sotto > 0) {
            scritta = 0;
        } else if (qui && guasto == Prestito::nMenoZeroZero && sotto == 0 && valore > 0 &&
                   k >= scritteSotto.da && k < scritteSotto.a) {
            scritta = 0;
        } else {
            sbaglia = false;
            avanti = valore < sotto ? 1 : 0;
            scritta = valore + 10 * avanti - sotto;
        }
        if (sbaglia && esito.primo < 0) {
            esito.primo = k;
        }
        esito.cifre += scritta * potenza(k);
        prestito = avanti;
    }
    if (prestito > 0) {
        return std::nullopt;  // the slip left a borrow that no digit can pay
    }
    return esito;
}

void sottrazionePrestito(const Risolta& op, Prestito guasto, Esiti& esiti) {
    const Allineati a = allinea(op.termini);
    const int colonne = quanteCifre(a.cifre[0]);
    const int decimaliSotto = scritto(op.termini[1]).decimali;
    const Scritte scritte{a.decimali - decimaliSotto,
                          std::max(quanteCifre(a.cifre[1]), a.decimali + 1)};
    for (int dove = 0; dove < colonne; ++dove) {
        const auto esito = differenzaInColonna(a.cifre[0], a.cifre[1], guasto, dove, scritte);
        if (esito && esito->primo >= 0) {
            aggiungi(esiti, {Dove::colonna, dove - a.decimali}, dove,
                     milionesimi(esito->cifre, a.decimali));
        }
    }
    const auto ovunque = differenzaInColonna(a.cifre[0], a.cifre[1], guasto, -1, scritte);
    if (ovunque && ovunque->primo >= 0) {
        aggiungi(esiti, {Dove::colonna, ovunque->primo - a.decimali}, kOvunque,
                 milionesimi(ovunque->cifre, a.decimali));
    }
}

void minoreDalMaggiore(const Risolta& op, Esiti& esiti) {
    sottrazionePrestito(op, Prestito::minoreDalMaggiore, esiti);
}
void prestitoNonRestituito(const Risolta& op, Esiti& esiti) {
    sottrazionePrestito(op, Prestito::nonRestituito, esiti);
}
void prestitoSulloZero(const Risolta& op, Esiti& esiti) {
    sottrazionePrestito(op, Prestito::sulloZero, esiti);
}
void zeroMenoN(const Risolta& op, Esiti& esiti) {
    sottrazionePrestito(op, Prestito::zeroMenoN, esiti);
}
void zeroMenoNZero(const Risolta& op, Esiti& esiti) {
    sottrazionePrestito(op, Prestito::zeroMenoNZero, esiti);
}
void nMenoZeroZero(const Risolta& op, Esiti& esiti) {
    sottrazionePrestito(op, Prestito::nMenoZeroZero, esiti);
}

// ---- Multiplying in column ----

struct Fattori {
    Scritto a;
    Scritto b;
    std::vector<int> cifreB;  // the multiplier's digits from the units
    int decimali() const { return a.decimali + b.decimali; }
};

// How many squares a number takes in column, its comma aside: 0,75 takes three.
int quadretti(Millesimi x) {
    return quanteCifre(x / kMille) + scritto(x).decimali;
}

// The factors as the grid lays them out: the one with more squares on top, so that the
// partial products named are those on the paper (69 on top in 5 x 69, one partial product).
Fattori fattori(const Operazione& op) {
    const bool scambiati = quadretti(op.termini[1]) > quadretti(op.termini[0]);
    Fattori f{scritto(op.termini[scambiati ? 1 : 0]), scritto(op.termini[scambiati ? 0 : 1]), {}};
    for (std::int64_t n = f.b.cifre;;) {
        f.cifreB.push_back(static_cast<int>(n % 10));
        n /= 10;
        if (n == 0) {
            break;
        }
    }
    return f;
}

// A slip in one partial product: at digit `dove` of the multiplicand (every digit for -1).
struct GuastoParziale {
    enum class Tipo : std::uint8_t {
        nessuno,
        riporto,       // the carry forgotten
        riportoPrima,  // the carry added to the digit before multiplying it
        tabellina,
    } tipo = Tipo::nessuno;
    int dove = -1;
    int sbaglioA = 0;  // tabellina: the fact taken is (a + sbaglioA) x (b + sbaglioB)
    int sbaglioB = 0;
    bool ultimoScritto = false;  // riporto everywhere: the last carry still written in front
};

// The multiplicand times one digit, from its units, as the pupil writes it; `fatto` tells
// whether the slip changed anything.
std::int64_t parziale(std::int64_t a, int b, const GuastoParziale& g, bool& fatto) {
    const int n = quanteCifre(a);
    std::int64_t esito = 0;
    int riporto = 0;
    for (int k = 0; k < n; ++k) {
        const int cifra = cifraDi(a, k);
        const bool qui = g.dove < 0 || g.dove == k;
        int prodotto = cifra * b;
        if (qui && g.tipo == GuastoParziale::Tipo::tabellina) {
            prodotto = (cifra + g.sbaglioA) * (b + g.sbaglioB);
            fatto = true;
        }
        if (qui && g.tipo == GuastoParziale::Tipo::riportoPrima && riporto > 0 && b > 1) {
            prodotto = (cifra + riporto) * b;
            fatto = true;
        } else {
            prodotto += riporto;
        }
        riporto = prodotto / 10;
        const bool ultimo = k == n - 1;
        if (qui && g.tipo == GuastoParziale::Tipo::riporto && riporto > 0 &&
            !(ultimo && g.dove < 0 && g.ultimoScritto)) {
            riporto = 0;
            fatto = true;
        }
        esito += (prodotto % 10) * potenza(k);
    }
    return esito + riporto * potenza(n);
}

// The partial products, partial `quale` (every one for -1) worked with slip `g`. Sets `fatto`
// when the slip changed anything.
std::vector<std::int64_t> parziali(const Fattori& f, int quale, const GuastoParziale& g,
                                   bool& fatto) {
    std::vector<std::int64_t> p;
    for (std::size_t i = 0; i < f.cifreB.size(); ++i) {
        const bool qui = quale < 0 || quale == static_cast<int>(i);
        p.push_back(parziale(f.a.cifre, f.cifreB[i], qui ? g : GuastoParziale{}, fatto));
    }
    return p;
}

std::vector<std::int64_t> parzialiGiusti(const Fattori& f) {
    bool fatto = false;
    return parziali(f, -1, {}, fatto);
}

// The first digit of the multiplicand (from the right) whose product with `b` gives a carry.
int primoRiporto(std::int64_t a, int b) {
    int riporto = 0;
    for (int k = 0; k < quanteCifre(a); ++k) {
        riporto = (cifraDi(a, k) * b + riporto) / 10;
        if (riporto > 0) {
            return k;
        }
    }
    return 0;
}

// Adds the partial products shifted by `spostamenti`, the final addition slipping as
// `guasto`/`dove` say; the result and the partials in millionths.
void aggiungiProdotto(const Fattori& f, const std::vector<std::int64_t>& parziali,
                      const std::vector<int>& spostamenti, Luogo luogo, int posto, Esiti& esiti,
                      Riporto guasto = Riporto::giusto, int dove = -1) {
    std::vector<std::int64_t> spostati;
    for (std::size_t i = 0; i < parziali.size(); ++i) {
        std::int64_t s = 0;
        if (__builtin_mul_overflow(parziali[i], potenza(spostamenti[i]), &s)) {
            return;
        }
        spostati.push_back(s);
    }
    const auto somma = sommaInColonna(spostati, guasto, dove);
    if (!somma || (guasto != Riporto::giusto && somma->primo < 0)) {
        return;
    }
    std::vector<std::int64_t> intermedi;
    if (parziali.size() > 1) {
        for (std::int64_t p : parziali) {
            std::int64_t valore = 0;
            if (__builtin_mul_overflow(p, kMilione, &valore)) {
                return;  // a faulty partial product of a term near the largest
            }
            intermedi.push_back(valore);
        }
    }
    aggiungi(esiti, luogo, posto, milionesimi(somma->cifre, f.decimali()), std::move(intermedi));
}

std::vector<int> spostamentiGiusti(const Fattori& f) {
    std::vector<int> s;
    for (std::size_t i = 0; i < f.cifreB.size(); ++i) {
        s.push_back(static_cast<int>(i));
    }
    return s;
}

// Where a slip in partial product `i` at digit `k` is shown: by one digit, the product's
// column; by several, the partial product.
Luogo luogoParziale(const Fattori& f, int i, int k) {
    if (f.cifreB.size() == 1) {
        return {Dove::colonna, k - f.decimali()};
    }
    return {Dove::prodottoParziale, i};
}

// The place of a slip at digit `k` of partial product `i`, or in partial product `i` wherever it
// can be made (`k` -1).
int postoParziale(int i, int k) {
    return k < 0 ? kOvunque : i * kCifreMassime + k;
}

void conGuasto(const Fattori& f, int quale, const GuastoParziale& g, Luogo luogo, Esiti& esiti) {
    bool fatto = false;
    const std::vector<std::int64_t> p = parziali(f, quale, g, fatto);
    if (fatto) {
        aggiungiProdotto(f, p, spostamentiGiusti(f), luogo, postoParziale(quale, g.dove), esiti);
    }
}

void riportoDimenticatoMolt(const Risolta& op, Esiti& esiti) {
    if (op.inRiga) {
        return;
    }
    const Fattori f = fattori(op);
    const int cifreA = quanteCifre(f.a.cifre);
    const int quanti = static_cast<int>(f.cifreB.size());
    for (int i = 0; i < quanti; ++i) {
        for (int k = 0; k < cifreA; ++k) {
            GuastoParziale g;
            g.tipo = GuastoParziale::Tipo::riporto;
            g.dove = k;
            conGuasto(f, i, g, luogoParziale(f, i, k + 1), esiti);
        }
        for (bool ultimoScritto : {true, false}) {
            GuastoParziale g;
            g.tipo = GuastoParziale::Tipo::riporto;
            g.ultimoScritto = ultimoScritto;
            const int b = f.cifreB[static_cast<std::size_t>(i)];
            conGuasto(f, i, g, luogoParziale(f, i, primoRiporto(f.a.cifre, b) + 1), esiti);
        }
    }
    // Carries forgotten while adding the partial products.
    if (quanti > 1) {
        const std::vector<std::int64_t> p = parzialiGiusti(f);
        const std::vector<int> s = spostamentiGiusti(f);
        const int colonne = quanteCifre(f.a.cifre) + static_cast<int>(f.cifreB.size());
        for (int dove = 0; dove < colonne; ++dove) {
            // After the places in the partial products.
            aggiungiProdotto(f, p, s, {Dove::colonna, dove + 1 - f.decimali()},
                             postoParziale(quanti, dove), esiti, Riporto::dimenticato, dove);
        }
    }
}

// The carry added to the next digit before multiplying it, (a + c) x b for a x b + c: at one
// digit of the multiplicand, then at every one.
void riportoMoltiplicato(const Risolta& op, Esiti& esiti) {
    if (op.inRiga) {
        return;
    }
    const Fattori f = fattori(op);
    const int cifreA = quanteCifre(f.a.cifre);
    for (int i = 0; i < static_cast<int>(f.cifreB.size()); ++i) {
        GuastoParziale g;
        g.tipo = GuastoParziale::Tipo::riportoPrima;
        for (int k = 1; k < cifreA; ++k) {
            g.dove = k;
            conGuasto(f, i, g, luogoParziale(f, i, k), esiti);
        }
        g.dove = -1;
        const int b = f.cifreB[static_cast<std::size_t>(i)];
        conGuasto(f, i, g, luogoParziale(f, i, primoRiporto(f.a.cifre, b) + 1), esiti);
    }
}

// A neighbouring table fact: one factor one more or one less, both still from 1 to 9.
void tabellina(const Risolta& op, Esiti& esiti) {
    if (op.inRiga) {
        return;
    }
    constexpr std::array<std::pair<int, int>, 4> kVicini = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    const Fattori f = fattori(op);
    const int cifreA = quanteCifre(f.a.cifre);
    for (int i = 0; i < static_cast<int>(f.cifreB.size()); ++i) {
        const int b = f.cifreB[static_cast<std::size_t>(i)];
        for (int k = 0; k < cifreA; ++k) {
            const int a = cifraDi(f.a.cifre, k);
            for (const auto& [da, db] : kVicini) {
                if (a == 0 || b == 0 || a + da < 1 || a + da > 9 || b + db < 1 || b + db > 9) {
                    continue;
                }
                GuastoParziale g;
                g.tipo = GuastoParziale::Tipo::tabellina;
                g.dove = k;
                g.sbaglioA = da;
                g.sbaglioB = db;
                conGuasto(f, i, g, luogoParziale(f, i, k), esiti);
            }
        }
    }
}

// One partial product, then all of them, written under the units.
void parzialeNonSpostato(const Risolta& op, Esiti& esiti) {
    const Fattori f = fattori(op);
    if (op.inRiga || f.cifreB.size() < 2) {
        return;
    }
    const std::vector<std::int64_t> p = parzialiGiusti(f);
    for (std::size_t i = 1; i < f.cifreB.size(); ++i) {
        std::vector<int> s = spostamentiGiusti(f);
        s[i] = 0;
        aggiungiProdotto(f, p, s, {Dove::prodottoParziale, static_cast<int>(i)},
                         static_cast<int>(i), esiti);
    }
    aggiungiProdotto(f, p, std::vector<int>(f.cifreB.size(), 0), {Dove::prodottoParziale, 1},
                     kOvunque, esiti);
}

// One partial product one place too far right or too far left.
void parzialeSpostato(const Risolta& op, Esiti& esiti) {
    const Fattori f = fattori(op);
    if (op.inRiga || f.cifreB.size() < 2) {
        return;
    }
    const std::vector<std::int64_t> p = parzialiGiusti(f);
    for (std::size_t i = 0; i < f.cifreB.size(); ++i) {
        for (int di : {-1, 1}) {
            std::vector<int> s = spostamentiGiusti(f);
            s[i] += di;
            if (s[i] >= 0) {
                aggiungiProdotto(f, p, s, {Dove::prodottoParziale, static_cast<int>(i)},
                                 static_cast<int>(i), esiti);
            }
        }
    }
}

// The product's digits right, the comma after the wrong count of decimals: one too many or too
// few, those of one factor only, or none at all.
void virgolaNelProdotto(const Risolta& op, Esiti& esiti) {
    if (op.inRiga) {
        return;
    }
    const Fattori f = fattori(op);
    const int d = f.decimali();
    if (d == 0) {
        return;
    }
    const std::int64_t cifre = f.a.cifre * f.b.cifre;
    for (int altri : {d - 1, d + 1, f.a.decimali, f.b.decimali, 0}) {
        if (altri != d) {
            aggiungi(esiti, {Dove::virgola, 0}, 0, milionesimi(cifre, altri));
        }
    }
}

// By 10, 100 or 1.000 in a row: the comma moved the wrong way or by the wrong number of places
// (also not at all). The places run from three left to three right.
void virgolaPerPotenza(const Risolta& op, Esiti& esiti) {
    if (!op.inRiga) {
        return;
    }
    Millesimi numero = op.termini[0];
    if (op.genere == Genere::moltiplicazione && perPotenzaDi10(op.termini[0])) {
        numero = op.termini[1];
    }
    const std::int64_t valore = numero * kPerMillesimo;
    for (int posti = -3; posti <= 3; ++posti) {
        std::int64_t spostato = 0;
        if (posti >= 0) {
            if (__builtin_mul_overflow(valore, potenza(posti), &spostato)) {
                continue;
            }
        } else if (valore % potenza(-posti) == 0) {
            spostato = valore / potenza(-posti);
        } else {
            continue;
        }
        aggiungi(esiti, {Dove::virgola, 0}, 0, spostato);
    }
}

// ---- Dividing in column ----

struct Divisione {
    std::int64_t dividendo = 0;
    std::int64_t divisore = 0;
    std::int64_t quoziente = 0;
    std::int64_t resto = 0;
};

std::optional<Divisione> divisione(const Risolta& op) {
    if (op.genere != Genere::divisione || op.inRiga) {
        return std::nullopt;
    }
    Divisione d;
    d.dividendo = op.termini[0] / kMille;
    d.divisore = op.termini[1] / kMille;
    d.quoziente = d.dividendo / d.divisore;
    d.resto = d.dividendo % d.divisore;
    return d;
}

void aggiungiDivisione(Esiti& esiti, Luogo luogo, int posto, std::int64_t quoziente,
                       std::int64_t resto) {
    std::int64_t q = 0;
    std::int64_t r = 0;
    if (quoziente < 0 || resto < 0 || __builtin_mul_overflow(quoziente, kMilione, &q) ||
        __builtin_mul_overflow(resto, kMilione, &r)) {
        return;
    }
    RisultatoEsatto risultato;
    risultato.milionesimi = q;
    risultato.resto = r;
    risultato.conResto = true;
    esiti.push_back({luogo, posto, risultato, {}});
}

// `n` without its digit at place `k`.
std::int64_t senzaCifra(std::int64_t n, int k) {
    return (n / potenza(k + 1)) * potenza(k) + n % potenza(k);
}

// `n` with a digit `c` put in at place `k` (the digits from `k` up move left).
std::int64_t conCifra(std::int64_t n, int k, int c) {
    return (n / potenza(k)) * potenza(k + 1) + c * potenza(k) + n % potenza(k);
}

// One zero of the quotient left out, then all of them.
void zeroNelQuoziente(const Risolta& op, Esiti& esiti) {
    const auto d = divisione(op);
    if (!d) {
        return;
    }
    const int n = quanteCifre(d->quoziente);
    std::int64_t senzaZeri = d->quoziente;
    for (int k = n - 1; k >= 0; --k) {
        if (cifraDi(d->quoziente, k) == 0 && k < n - 1) {
            aggiungiDivisione(esiti, {Dove::quoziente, 0}, k, senzaCifra(d->quoziente, k),
                              d->resto);
            senzaZeri = senzaCifra(senzaZeri, k);
        }
    }
    aggiungiDivisione(esiti, {Dove::quoziente, 0}, kOvunque, senzaZeri, d->resto);
}

// A digit of the dividend brought down twice, or not at all: the division goes on as that of
// the dividend with the digit written twice, or left out. Only the digits after the first group
// (as many as the divisor has, one more when those are not enough) come down; from the first.
void cifraAbbassata(const Risolta& op, bool dueVolte, Esiti& esiti) {
    const auto d = divisione(op);
    if (!d || d->quoziente == 0) {
        return;
    }
    const int n = quanteCifre(d->dividendo);
    int gruppo = quanteCifre(d->divisore);
    if (d->dividendo / potenza(n - gruppo) < d->divisore) {
        ++gruppo;
    }
    for (int k = n - gruppo - 1; k >= 0; --k) {
        const std::int64_t dividendo = dueVolte
                                           ? conCifra(d->dividendo, k, cifraDi(d->dividendo, k))
                                           : senzaCifra(d->dividendo, k);
        aggiungiDivisione(esiti, {Dove::operando, 0}, k, dividendo / d->divisore,
                          dividendo % d->divisore);
    }
}

void cifraAbbassataDueVolte(const Risolta& op, Esiti& esiti) {
    cifraAbbassata(op, true, esiti);
}
void cifraNonAbbassata(const Risolta& op, Esiti& esiti) {
    cifraAbbassata(op, false, esiti);
}

// A remainder that the divisor still fits in: the last quotient digit one short, or the
// division stopped before the last digits were brought down, which the pupil then writes
// after the remainder (457 : 8 as 5 resto 57).
void restoTroppoGrande(const Risolta& op, Esiti& esiti) {
    const auto d = divisione(op);
    if (!d) {
        return;
    }
    if (d->quoziente % 10 > 0) {
        aggiungiDivisione(esiti, {Dove::resto, 0}, 0, d->quoziente - 1, d->resto + d->divisore);
    }
    const int n = quanteCifre(d->quoziente);
    for (int k = 1; k < n; ++k) {
        const std::int64_t fatto = d->dividendo / potenza(k);
        const std::int64_t resto = (fatto % d->divisore) * potenza(k) + d->dividendo % potenza(k);
        if (resto >= d->divisore) {
            aggiungiDivisione(esiti, {Dove::resto, 0}, k, fatto / d->divisore, resto);
        }
    }
}

// One quotient digit one more or one less, the rest of the work right.
void cifraDelQuoziente(const Risolta& op, Esiti& esiti) {
    const auto d = divisione(op);
    if (!d) {
        return;
    }
    const int n = quanteCifre(d->quoziente);
    for (int k = 0; k < n; ++k) {
        const int c = cifraDi(d->quoziente, k);
        for (int di : {-1, 1}) {
            const int nuova = c + di;
            if (nuova < 0 || nuova > 9 || (nuova == 0 && k == n - 1 && n > 1)) {
                continue;
            }
            aggiungiDivisione(esiti, {Dove::quoziente, 0}, k, d->quoziente + di * potenza(k),
                              d->resto);
        }
    }
}

// A zero too many in the quotient: a digit brought down written as 0 although the divisor
// fitted, so the quotient's digits from there move one place left.
void zeroDiTroppo(const Risolta& op, Esiti& esiti) {
    const auto d = divisione(op);
    if (!d || d->quoziente == 0) {
        return;
    }
    const int n = quanteCifre(d->quoziente);
    for (int k = 0; k < n; ++k) {
        aggiungiDivisione(esiti, {Dove::quoziente, 0}, k, conCifra(d->quoziente, k, 0), d->resto);
    }
}

// ---- Writing the result ----

// Two neighbouring digits of a number swapped; `cifre` with `decimali` decimals. Swaps that
// would put a 0 in front of a number of several whole digits are left out: a pupil does not
// write those.
void scambi(std::int64_t cifre, int decimali, std::vector<std::pair<int, std::int64_t>>& esiti) {
    const int n = std::max(quanteCifre(cifre), decimali + 1);
    for (int k = 0; k + 1 < n; ++k) {
        const int destra = cifraDi(cifre, k);
        const int sinistra = cifraDi(cifre, k + 1);
        if (destra == sinistra || (k + 1 == n - 1 && destra == 0 && n - decimali > 1)) {
            continue;
        }
        const std::int64_t scambiato =
            cifre + (destra - sinistra) * potenza(k + 1) + (sinistra - destra) * potenza(k);
        esiti.emplace_back(k, scambiato);
    }
}

void cifreScambiate(const Risolta& op, Esiti& esiti) {
    std::vector<std::pair<int, std::int64_t>> s;
    if (op.giusto.conResto) {
        const std::int64_t q = op.giusto.milionesimi / kMilione;
        const std::int64_t r = op.giusto.resto / kMilione;
        scambi(q, 0, s);
        for (const auto& [k, valore] : s) {
            aggiungiDivisione(esiti, {Dove::quoziente, 0}, k, valore, r);
        }
        s.clear();
        scambi(r, 0, s);
        for (const auto& [k, valore] : s) {
            aggiungiDivisione(esiti, {Dove::resto, 0}, kCifreMassime + k, q, valore);
        }
        return;
    }
    Scritto risultato{op.giusto.milionesimi, kDecimaliMassimi};
    while (risultato.decimali > 0 && risultato.cifre % 10 == 0) {
        risultato.cifre /= 10;
        --risultato.decimali;
    }
    scambi(risultato.cifre, risultato.decimali, s);
    for (const auto& [k, valore] : s) {
        aggiungi(esiti, {Dove::coppia, k - risultato.decimali}, k,
                 milionesimi(valore, risultato.decimali));
    }
}

// The operation as the coach works it: the right partial products of a multiplication by
// several digits (the slips in writing the result leave them as they are), then the solver's
// right result.
std::optional<Risolta> risolta(const Operazione& operazione) {
    constexpr Millesimi kTermineMassimo = interi(1'000'000'000);
    if (operazione.termini.size() < 2 ||
        std::any_of(operazione.termini.begin(), operazione.termini.end(),
                    [](Millesimi t) { return t >= kTermineMassimo; })) {
        return std::nullopt;
    }
    Risolta op;
    static_cast<Operazione&>(op) = operazione;
    if (op.genere == Genere::moltiplicazione && !op.inRiga) {
        const Fattori f = fattori(op);
        if (f.cifreB.size() > 1) {
            for (std::int64_t p : parzialiGiusti(f)) {
                op.parziali.push_back(p * kMilione);
            }
        }
    }
    const auto giusto = risolvi(operazione);
    if (!giusto) {
        return std::nullopt;
    }
    op.giusto = *giusto;
    op.quozienteDecimale = numerello::quozienteDecimale(operazione);
    return op;
}

// An outcome of a slip that leaves the partial products alone has the right ones.
void completa(const Risolta& op, Esito& esito) {
    if (esito.intermedi.empty()) {
        esito.intermedi = op.parziali;
    }
}

// ---- The table of slips ----

using Procedura = void (*)(const Risolta&, Esiti&);

struct RigaSvista {
    Svista svista;
    Genere genere;
    Procedura procedura;       // the faulty procedure: every outcome it can give
    std::string_view domanda;  // what follows "Guarda <the place>: "
    std::string_view singolare;
    std::string_view plurale;
};

// In the order of preference: when two rows give the same answer, the first is named.
// The specific before the general: 0 - n = n comes before the smaller digit taken from the
// larger (in a column with a 0 on top both write n), and a borrow across a zero before a borrow
// not paid back (a 0 that lends and is not paid back is both) and before 0 - n = 0 (a 0 that
// lent, under a 9, gives 0 all three ways); a partial product not shifted comes before one
// shifted one place off, which it also is when the multiplier has two digits; a carry forgotten
// or added before multiplying comes before a wrong table fact that happens to give the same
// digits; a zero left out of the quotient comes before a 0 of the dividend never brought down,
// and a 0 brought down twice before a zero too many in the quotient, which give the same
// quotients.
constexpr std::array kRighe = std::to_array<RigaSvista>({
    // clang-format off
    {Svista::riportoDimenticato, Genere::addizione, riportoDimenticatoAdd,
     "forse hai dimenticato il riporto?", "riporto dimenticato", "riporti dimenticati"},
    {Svista::riportoDoppio, Genere::addizione, riportoDoppioAdd,
     "forse hai aggiunto il riporto due volte?", "riporto contato due volte",
     "riporti contati due volte"},
    {Svista::riportoScritto, Genere::addizione, riportoScrittoAdd,
     "forse hai scritto sotto il riporto e riportato l'altra cifra?",
     "riporto scritto al posto della cifra", "riporti scritti al posto della cifra"},
    {Svista::sommaTuttaSotto, Genere::addizione, sommaTuttaSotto,
     "forse hai scritto sotto tutta la somma della colonna invece di fare il riporto?",
     "somma della colonna scritta intera", "somme delle colonne scritte intere"},
    {Svista::zeroMenoN, Genere::sottrazione, zeroMenoN,
     "forse hai scritto che 0 meno un numero fa quel numero, invece di fare un prestito?",
     "sottrazione dallo zero sbagliata", "sottrazioni dallo zero sbagliate"},
    {Svista::prestitoSulloZero, Genere::sottrazione, prestitoSulloZero,
     "forse lo zero è diventato 9 ma non hai tolto 1 alla cifra alla sua sinistra?",
     "prestito sullo zero sbagliato", "prestiti sullo zero sbagliati"},
    {Svista::zeroFaZero, Genere::sottrazione, zeroMenoNZero,
     "forse hai scritto che 0 meno un numero fa 0, invece di fare un prestito?",
     "sottrazione con lo zero che dà zero", "sottrazioni con lo zero che danno zero"},
    {Svista::zeroFaZero, Genere::sottrazione, nMenoZeroZero,
     "forse hai scritto che un numero meno 0 fa 0?",
     "sottrazione con lo zero che dà zero", "sottrazioni con lo zero che danno zero"},
    {Svista::minoreDalMaggiore, Genere::sottrazione, minoreDalMaggiore,
     "forse hai tolto la cifra più piccola dalla più grande invece di fare un prestito?",
     "cifra minore tolta dalla maggiore", "cifre minori tolte dalle maggiori"},
    {Svista::prestitoNonRestituito, Genere::sottrazione, prestitoNonRestituito,
     "forse hai fatto il prestito ma non hai tolto 1 alla cifra a sinistra?",
     "prestito non restituito", "prestiti non restituiti"},
    {Svista::riportoDimenticato, Genere::moltiplicazione, riportoDimenticatoMolt,
     "forse hai dimenticato il riporto?", "riporto dimenticato", "riporti dimenticati"},
    {Svista::riportoMoltiplicato, Genere::moltiplicazione, riportoMoltiplicato,
     "forse hai aggiunto il riporto prima di moltiplicare?",
     "riporto aggiunto prima di moltiplicare", "riporti aggiunti prima di moltiplicare"},
    {Svista::tabellina, Genere::moltiplicazione, tabellina,
     "forse hai sbagliato una tabellina?", "tabellina sbagliata", "tabelline sbagliate"},
    {Svista::parzialeNonSpostato, Genere::moltiplicazione, parzialeNonSpostato,
     "forse non l'hai spostato di un posto a sinistra?", "prodotto parziale non spostato",
     "prodotti parziali non spostati"},
    {Svista::virgolaSpostata, Genere::moltiplicazione, virgolaNelProdotto,
     "forse hai contato male le cifre dopo la virgola nei due fattori?",
     "virgola al posto sbagliato", "virgole al posto sbagliato"},
    {Svista::virgolaSpostata, Genere::moltiplicazione, virgolaPerPotenza,
     "forse l'hai spostata dalla parte sbagliata o di troppi posti?",
     "virgola al posto sbagliato", "virgole al posto sbagliato"},
    {Svista::virgolaSpostata, Genere::divisione, virgolaPerPotenza,
     "forse l'hai spostata dalla parte sbagliata o di troppi posti?",
     "virgola al posto sbagliato", "virgole al posto sbagliato"},
    {Svista::zeroNelQuoziente, Genere::divisione, zeroNelQuoziente,
     "forse hai dimenticato uno zero quando il divisore non ci stava?",
     "zero dimenticato nel quoziente", "zeri dimenticati nel quoziente"},
    {Svista::cifraAbbassata, Genere::divisione, cifraAbbassataDueVolte,
     "forse hai abbassato due volte la stessa cifra?",
     "cifra abbassata due volte o saltata", "cifre abbassate due volte o saltate"},
    {Svista::cifraAbbassata, Genere::divisione, cifraNonAbbassata,
     "forse hai dimenticato di abbassare una cifra?",
     "cifra abbassata due volte o saltata", "cifre abbassate due volte o saltate"},
    {Svista::restoTroppoGrande, Genere::divisione, restoTroppoGrande,
     "forse è ancora più grande del divisore?",
     "resto troppo grande", "resti troppo grandi"},
    {Svista::cifraDelQuoziente, Genere::divisione, cifraDelQuoziente,
     "forse una cifra è di uno in più o in meno?",
     "cifra del quoziente sbagliata di uno", "cifre del quoziente sbagliate di uno"},
    {Svista::cifreScambiate, Genere::addizione, cifreScambiate,
     "forse hai scambiato due cifre?", "scambio di cifre", "scambi di cifre"},
    {Svista::cifreScambiate, Genere::sottrazione, cifreScambiate,
     "forse hai scambiato due cifre?", "scambio di cifre", "scambi di cifre"},
    {Svista::cifreScambiate, Genere::moltiplicazione, cifreScambiate,
     "forse hai scambiato due cifre?", "scambio di cifre", "scambi di cifre"},
    {Svista::cifreScambiate, Genere::divisione, cifreScambiate,
     "forse hai scambiato due cifre?", "scambio di cifre", "scambi di cifre"},
    {Svista::colonnaSpostata, Genere::addizione, terminePiuASinistra,
     "forse l'hai scritto spostato di una colonna?", "colonna spostata", "colonne spostate"},
    {Svista::colonnaSpostata, Genere::addizione, allineatiADestra,
     "forse non hai messo virgola sotto virgola?", "colonna spostata", "colonne spostate"},
    {Svista::colonnaSpostata, Genere::sottrazione, terminePiuASinistra,
     "forse l'hai scritto spostato di una colonna?", "colonna spostata", "colonne spostate"},
    {Svista::colonnaSpostata, Genere::sottrazione, allineatiADestra,
     "forse non hai messo virgola sotto virgola?", "colonna spostata", "colonne spostate"},
    {Svista::colonnaSpostata, Genere::moltiplicazione, parzialeSpostato,
     "forse l'hai spostato di un posto di troppo o di troppo poco?", "colonna spostata",
     "colonne spostate"},
    {Svista::colonnaSpostata, Genere::divisione, zeroDiTroppo,
     "forse hai scritto uno zero di troppo quando il divisore ci stava?", "colonna spostata",
     "colonne spostate"},
    // clang-format on
});

// Every slip has at least one row, all rows of one slip share its labels, and the slips first
// appear in the table in the order of `Svista` (the summary's order for ties).
constexpr bool righeCoerenti() {
    std::size_t primaRigaPrecedente = 0;
    for (int s = 0; s < kSviste; ++s) {
        const RigaSvista* prima = nullptr;
        std::size_t primaRiga = 0;
        for (std::size_t i = 0; i < kRighe.size(); ++i) {
            const RigaSvista& r = kRighe[i];
            if (static_cast<int>(r.svista) != s) {
                continue;
            }
            if (prima && (prima->singolare != r.singolare || prima->plurale != r.plurale)) {
                return false;
            }
            if (!prima) {
                prima = &r;
                primaRiga = i;
            }
        }
        if (!prima || (s > 0 && primaRiga <= primaRigaPrecedente)) {
            return false;
        }
        primaRigaPrecedente = primaRiga;
    }
    return true;
}
static_assert(righeCoerenti(), "every slip has rows in the order of Svista, sharing one label");
static_assert(static_cast<int>(Svista::colonnaSpostata) + 1 == kSviste);

// ---- Sentences ----

// The places from the millionths (-6) up.
constexpr int kPrimoPosto = -6;
constexpr std::array<std::string_view, 18> kPosti = {
    "i milionesimi",
    "i centomillesimi",
    "i decimillesimi",
    "i millesimi",
    "i centesimi",
    "i decimi",
    "le unità",
    "le decine",
    "le centinaia",
    "le migliaia",
    "le decine di migliaia",
    "le centinaia di migliaia",
    "i milioni",
    "le decine di milioni",
    "le centinaia di milioni",
    "i miliardi",
    "le decine di miliardi",
    "le centinaia di miliardi",
};

std::string_view posto(int esponente) {
    const int i = esponente - kPrimoPosto;
    if (i < 0 || i >= static_cast<int>(kPosti.size())) {
        return "le cifre più a sinistra";
    }
    return kPosti[static_cast<std::size_t>(i)];
}

constexpr std::array<std::string_view, 6> kOrdinali = {"primo",  "secondo", "terzo",
                                                       "quarto", "quinto",  "sesto"};

std::string ordinale(int i) {
    return i >= 0 && i < static_cast<int>(kOrdinali.size())
               ? std::string(kOrdinali[static_cast<std::size_t>(i)])
               : std::to_string(i + 1) + "°";
}

std::string nomeLuogo(Genere genere, Luogo luogo) {
    switch (luogo.dove) {
        case Dove::colonna:
            return std::string(posto(luogo.indice));
        case Dove::coppia:
            return std::string(posto(luogo.indice + 1)) + " e " + std::string(posto(luogo.indice));
        case Dove::operando:
            if (genere == Genere::sottrazione) {
                return luogo.indice == 0 ? "il minuendo" : "il sottraendo";
            }
            if (genere == Genere::divisione) {
                return luogo.indice == 0 ? "il dividendo" : "il divisore";
            }
            return "il " + ordinale(luogo.indice) + " addendo";
        case Dove::prodottoParziale:
            return "il " + ordinale(luogo.indice) + " prodotto parziale";
        case Dove::quoziente:
            return "il quoziente";
        case Dove::resto:
            return "il resto";
        case Dove::virgola:
            return "la virgola";
    }
    return {};
}

Diagnosi diagnosi(const RigaSvista& riga, Esito esito) {
    Diagnosi d;
    d.svista = riga.svista;
    d.luogo = esito.luogo;
    d.posto = esito.posto;
    d.risultato = esito.risultato;
    d.intermedi = std::move(esito.intermedi);
    d.frase = "Guarda " + nomeLuogo(riga.genere, esito.luogo) + ": " + std::string(riga.domanda);
    return d;
}

// ---- Comparing ----

// Whether `letto` answers the operation rightly, as the practice check decides it.
bool giusta(const Risolta& op, const RisultatoEsatto& letto) {
    const RisultatoEsatto& atteso = op.giusto;
    if (letto.conResto) {
        return atteso.conResto && letto.milionesimi == atteso.milionesimi &&
               letto.resto == atteso.resto;
    }
    if (letto.milionesimi == atteso.milionesimi && (!atteso.conResto || atteso.resto == 0)) {
        return true;
    }
    return atteso.conResto && op.quozienteDecimale && letto.milionesimi == *op.quozienteDecimale;
}

// Whether an outcome is what the pupil wrote, all of it: a quotient written without a remainder
// is explained only by an outcome whose remainder is 0. 4.215 : 7 = 62 is not the zero left out
// of the quotient, which gives 62 resto 1: the remainder is missing too, and no slip says why;
// 722 : 4 = 18 is a 2 never brought down, which leaves nothing (72 : 4 = 18).
bool spiega(const Risolta& op, const Esito& esito, const LavoroAlunno& lavoro) {
    const RisultatoEsatto& letto = lavoro.risultato;
    const RisultatoEsatto& r = esito.risultato;
    bool uguale = false;
    if (letto.conResto) {
        uguale = r.conResto && r.milionesimi == letto.milionesimi && r.resto == letto.resto;
    } else {
        uguale = r.milionesimi == letto.milionesimi && (!r.conResto || r.resto == 0);
    }
    if (!uguale) {
        return false;
    }
    // An outcome without partial products of its own has the right ones.
    const std::vector<std::int64_t>& intermedi =
        esito.intermedi.empty() ? op.parziali : esito.intermedi;
    for (std::size_t i = 0; i < lavoro.intermedi.size() && i < intermedi.size(); ++i) {
        if (lavoro.intermedi[i] && *lavoro.intermedi[i] != intermedi[i]) {
            return false;
        }
    }
    return true;
}

bool sbagliato(const Risolta& op, const Esito& esito) {
    return !(esito.risultato == op.giusto) &&
           !(op.giusto.conResto && op.giusto.resto == 0 && !esito.risultato.conResto &&
             esito.risultato.milionesimi == op.giusto.milionesimi);
}

}  // namespace

std::optional<Diagnosi> diagnostica(const Operazione& operazione, const LavoroAlunno& lavoro) {
    const auto op = risolta(operazione);
    if (!op || giusta(*op, lavoro.risultato)) {
        return std::nullopt;
    }
    Esiti esiti;
    for (const RigaSvista& riga : kRighe) {
        if (riga.genere != op->genere) {
            continue;
        }
        esiti.clear();
        riga.procedura(*op, esiti);
        for (Esito& esito : esiti) {
            if (sbagliato(*op, esito) && spiega(*op, esito, lavoro)) {
                completa(*op, esito);
                return diagnosi(riga, std::move(esito));
            }
        }
    }
    return std::nullopt;
}

std::optional<Diagnosi> diagnostica(const Operazione& operazione, std::string_view risposta) {
    const auto giusto = risolvi(operazione);
    if (!giusto ||
        giudica(*giusto, risposta, quozienteDecimale(operazione)) != Giudizio::sbagliato) {
        return std::nullopt;
    }
    const auto letta = leggiRisposta(risposta);
    if (!letta) {
        return std::nullopt;
    }
    return diagnostica(operazione, LavoroAlunno{*letta, {}});
}

std::optional<Diagnosi> diagnostica(std::string_view operazione, const LavoroAlunno& lavoro) {
    const auto op = leggiOperazione(operazione);
    return op ? diagnostica(*op, lavoro) : std::nullopt;
}

std::optional<Diagnosi> diagnostica(std::string_view operazione, std::string_view risposta) {
    const auto op = leggiOperazione(operazione);
    return op ? diagnostica(*op, risposta) : std::nullopt;
}

std::optional<LavoroAlunno> lavoroDallaGriglia(const Griglia& griglia) {
    const auto risultato = leggiRisultato(griglia);
    if (!risultato) {
        return std::nullopt;
    }
    LavoroAlunno lavoro{*risultato, {}};
    if (griglia.genere == Genere::moltiplicazione) {
        for (const Fila& fila : griglia.intermedi) {
            lavoro.intermedi.push_back(leggiFila(griglia, fila));
        }
    }
    return lavoro;
}

namespace {

std::vector<Diagnosi> esitiDelleSviste(const Operazione& operazione, std::optional<Svista> sola) {
    std::vector<Diagnosi> tutti;
    const auto op = risolta(operazione);
    if (!op) {
        return tutti;
    }
    Esiti esiti;
    for (const RigaSvista& riga : kRighe) {
        if (riga.genere != op->genere || (sola && riga.svista != *sola)) {
            continue;
        }
        esiti.clear();
        riga.procedura(*op, esiti);
        for (Esito& esito : esiti) {
            completa(*op, esito);
            if (sbagliato(*op, esito)) {
                tutti.push_back(diagnosi(riga, std::move(esito)));
            }
        }
    }
    return tutti;
}

}  // namespace

std::vector<Diagnosi> esitiSbagliati(std::string_view operazione) {
    const auto op = leggiOperazione(operazione);
    return op ? esitiDelleSviste(*op, std::nullopt) : std::vector<Diagnosi>{};
}

std::vector<Diagnosi> esitiSbagliati(const Operazione& operazione) {
    return esitiDelleSviste(operazione, std::nullopt);
}

std::vector<Diagnosi> esitiSbagliati(std::string_view operazione, Svista svista) {
    const auto op = leggiOperazione(operazione);
    return op ? esitiDelleSviste(*op, svista) : std::vector<Diagnosi>{};
}

namespace {

// The short names of the slips, as the command line takes them: one per slip, in the order of
// `Svista`, beside the labels of the table above.
struct NomeBreve {
    Svista svista;
    std::string_view nome;
};

constexpr std::array<NomeBreve, kSviste> kNomiBrevi = {{
    {Svista::riportoDimenticato, "riporto-dimenticato"},
    {Svista::riportoDoppio, "riporto-doppio"},
    {Svista::riportoScritto, "riporto-scritto"},
    {Svista::sommaTuttaSotto, "somma-tutta-sotto"},
    {Svista::zeroMenoN, "zero-meno-n"},
    {Svista::prestitoSulloZero, "prestito-sullo-zero"},
    {Svista::zeroFaZero, "zero-fa-zero"},
    {Svista::minoreDalMaggiore, "minore-dal-maggiore"},
    {Svista::prestitoNonRestituito, "prestito-non-restituito"},
    {Svista::riportoMoltiplicato, "riporto-moltiplicato"},
    {Svista::tabellina, "tabellina"},
    {Svista::parzialeNonSpostato, "parziale-non-spostato"},
    {Svista::virgolaSpostata, "virgola-spostata"},
    {Svista::zeroNelQuoziente, "zero-nel-quoziente"},
    {Svista::cifraAbbassata, "cifra-abbassata"},
    {Svista::restoTroppoGrande, "resto-troppo-grande"},
    {Svista::cifraDelQuoziente, "cifra-del-quoziente"},
    {Svista::cifreScambiate, "cifre-scambiate"},
    {Svista::colonnaSpostata, "colonna-spostata"},
}};

constexpr bool nomiBreviCoerenti() {
    for (std::size_t i = 0; i < kNomiBrevi.size(); ++i) {
        if (static_cast<std::size_t>(kNomiBrevi[i].svista) != i || kNomiBrevi[i].nome.empty()) {
            return false;
        }
        for (std::size_t j = i + 1; j < kNomiBrevi.size(); ++j) {
            if (kNomiBrevi[i].nome == kNomiBrevi[j].nome) {
                return false;
            }
        }
    }
    return true;
}
static_assert(nomiBreviCoerenti(), "one distinct short name per slip, in the order of Svista");

}  // namespace

std::string_view nomeBreve(Svista svista) {
    return kNomiBrevi[static_cast<std::size_t>(svista)].nome;
}

std::optional<Svista> svistaDaNome(std::string_view nome) {
    for (const NomeBreve& n : kNomiBrevi) {
        if (n.nome == nome) {
            return n.svista;
        }
    }
    return std::nullopt;
}

std::string_view etichetta(Svista svista, bool plurale) {
    for (const RigaSvista& r : kRighe) {
        if (r.svista == svista) {
            return plurale ? r.plurale : r.singolare;
        }
    }
    return {};
}

std::string riassunto(std::span<const Svista> sviste) {
    std::array<int, kSviste> quante{};
    for (Svista s : sviste) {
        ++quante[static_cast<std::size_t>(s)];
    }
    std::array<int, kSviste> ordine{};
    for (int i = 0; i < kSviste; ++i) {
        ordine[static_cast<std::size_t>(i)] = i;
    }
    std::stable_sort(ordine.begin(), ordine.end(), [&quante](int a, int b) {
        return quante[static_cast<std::size_t>(a)] > quante[static_cast<std::size_t>(b)];
    });
    std::string testo;
    for (int i : ordine) {
        const int n = quante[static_cast<std::size_t>(i)];
        if (n == 0) {
            continue;
        }
        if (!testo.empty()) {
            testo += ", ";
        }
        testo += std::to_string(n) + " " + std::string(etichetta(static_cast<Svista>(i), n > 1));
    }
    return testo;
}

}  // namespace numerello

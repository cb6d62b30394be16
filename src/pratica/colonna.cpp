// SPDX-License-Identifier: GPL-3.0-or-later
#include "colonna.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace numerello {

namespace {

// The most digits a number in a grid may have: its value stays within 64 bits.
constexpr std::size_t kCifreMassime = 18;

// The largest divisor: ten times a partial dividend below it stays within 64 bits.
constexpr std::int64_t kDivisoreMassimo = 100'000'000'000'000'000;

int cifra(char c) {
    return c - '0';
}

char carattere(std::int64_t cifraDecimale) {
    return static_cast<char>('0' + cifraDecimale);
}

int lunghezza(const std::string& testo) {
    return static_cast<int>(testo.size());
}

// A number as a pupil writes it in column: its digits without the comma, and how many of them
// are decimals ("52,661" is "52661" with 3; "0,75" is "075" with 2; "7" is "7" with 0).
struct Scritto {
    std::string cifre;
    int decimali = 0;
    int interi() const { return lunghezza(cifre) - decimali; }
};

// `x` with exactly `decimali` decimals (at least those it has): 2,5 with 2 is "250" with 2.
Scritto conDecimali(Millesimi x, int decimali) {
    Scritto s{std::to_string(x / kMille), decimali};
    std::int64_t parte = x % kMille;
    for (int i = 0; i < decimali; ++i) {
        parte *= 10;
        s.cifre.push_back(carattere(parte / kMille));
        parte %= kMille;
    }
    return s;
}

// `x` as it is written: its decimals without the trailing zeros.
Scritto scritto(Millesimi x) {
    int decimali = 0;
    for (std::int64_t parte = x % kMille; parte != 0; parte = (parte * 10) % kMille) {
        ++decimali;
    }
    return conDecimali(x, decimali);
}

Griglia nuova(Genere genere, int righe, int colonne) {
    Griglia g;
    g.genere = genere;
    g.righe = righe;
    g.colonne = colonne;
    g.quadretti.resize(static_cast<std::size_t>(righe * colonne));
    return g;
}

void scrivi(Griglia& g, int riga, int colonna, char c, Mano mano) {
    Quadretto& q = g(riga, colonna);
    q.carattere = c;
    q.mano = mano;
}

// Writes `testo` in row `riga` so that its last character falls in column `ultima`; returns
// where it was written.
Fila scriviFinoA(Griglia& g, int riga, int ultima, const std::string& testo, Mano mano) {
    const int prima = ultima - lunghezza(testo) + 1;
    for (int i = 0; i < lunghezza(testo); ++i) {
        scrivi(g, riga, prima + i, testo[static_cast<std::size_t>(i)], mano);
    }
    return {riga, prima, ultima + 1};
}

void metteVirgola(Griglia& g, int riga, int colonna, Mano mano) {
    Quadretto& q = g(riga, colonna);
    q.virgola = true;
    q.manoVirgola = mano;
}

// A rule under row `riga`, from column `da` to column `a - 1`.
void sottolinea(Griglia& g, int riga, int da, int a) {
    g.tratti.push_back({da, riga + 1, a, riga + 1});
}

void scriviPiccolo(Griglia& g, int riga, int colonna, char c) {
    scrivi(g, riga, colonna, c, Mano::alunno);
    g(riga, colonna).piccolo = true;
}

// The digit in a square, 0 for one without a digit.
int cifraIn(const Griglia& g, int riga, int colonna) {
    const char c = g(riga, colonna).carattere;
    return c >= '0' && c <= '9' ? cifra(c) : 0;
}

bool haCifra(const Griglia& g, int riga, int colonna) {
    const char c = g(riga, colonna).carattere;
    return c >= '0' && c <= '9';
}

// Writes a number of the addition or subtraction layout with its units in column `unita`:
// its own comma as printed, and filled with the pupil's zeros up to `decimali` when asked.
Fila scriviTermine(Griglia& g, int riga, int unita, const Scritto& s, int decimali, bool riempi) {
    Fila fila = scriviFinoA(g, riga, unita + s.decimali, s.cifre, Mano::stampa);
    if (s.decimali > 0) {
        metteVirgola(g, riga, unita, Mano::stampa);
    }
    if (riempi && decimali > s.decimali) {
        for (int c = unita + s.decimali + 1; c <= unita + decimali; ++c) {
            scrivi(g, riga, c, '0', Mano::alunno);
        }
        if (s.decimali == 0) {
            metteVirgola(g, riga, unita, Mano::alunno);
        }
        fila.a = unita + decimali + 1;
    }
    return fila;
}

// The result row of an addition or subtraction, in columns 0 to `cifre.size() - 1`: digits
// worked column by column, the zeros on the left of the units dropped.
void scriviRisultato(Griglia& g, int riga, int unita, int decimali, const std::vector<int>& cifre) {
    const int fine = static_cast<int>(cifre.size());
    int prima = 0;
    while (prima < unita && cifre[static_cast<std::size_t>(prima)] == 0) {
        ++prima;
    }
    for (int c = prima; c < fine; ++c) {
        scrivi(g, riga, c, carattere(cifre[static_cast<std::size_t>(c)]), Mano::alunno);
    }
    if (decimali > 0) {
        metteVirgola(g, riga, unita, Mano::alunno);
    }
    g.risultato = {riga, prima, fine};
}

// The place headings of the whole and decimal places, from the units and from the tenths.
constexpr std::array<std::string_view, 9> kTestateInteri = {"u",  "da", "h",   "k", "dak",
                                                            "hk", "M",  "daM", "hM"};
constexpr std::array<std::string_view, 3> kTestateDecimali = {"d", "c", "m"};

// Writes in row 0 the heading of each of columns 0 to `fine - 1`, the units in column `unita`.
void metteTestate(Griglia& g, int unita, int fine) {
    g.testate.assign(static_cast<std::size_t>(g.colonne), std::string());
    for (int c = 0; c < fine; ++c) {
        const int posto = unita - c;
        const auto i = static_cast<std::size_t>(posto >= 0 ? posto : -posto - 1);
        const bool c_e = posto >= 0 ? i < kTestateInteri.size() : i < kTestateDecimali.size();
        if (c_e) {
            g.testate[static_cast<std::size_t>(c)] =
                std::string(posto >= 0 ? kTestateInteri[i] : kTestateDecimali[i]);
        }
    }
}

bool negativo(std::span<const Millesimi> termini) {
    return std::any_of(termini.begin(), termini.end(), [](Millesimi x) { return x < 0; });
}

bool troppeCifre(const std::string& cifre) {
    return cifre.size() > kCifreMassime;
}

}  // namespace

// ---- Addition ----

std::optional<Griglia> addizioneInColonna(std::span<const Millesimi> addendi, ModoColonna modo) {
    if (addendi.size() < 2 || addendi.size() > 3 || negativo(addendi)) {
        return std::nullopt;
    }
    std::vector<Scritto> termini;
    int decimali = 0;
    int interiMassimi = 0;
    for (Millesimi x : addendi) {
        termini.push_back(scritto(x));
        if (troppeCifre(termini.back().cifre)) {
            return std::nullopt;
        }
        decimali = std::max(decimali, termini.back().decimali);
        interiMassimi = std::max(interiMassimi, termini.back().interi());
    }
    const int su = modo.hdau ? 1 : 0;
    const int quanti = static_cast<int>(termini.size());
    // The result may have one digit more than the widest addend: column 0 is kept for it.
    const int unita = interiMassimi;
    const int larghezza = 1 + interiMassimi + decimali;
    Griglia g = nuova(Genere::addizione, su + quanti + 2, larghezza + 1);
    for (int i = 0; i < quanti; ++i) {
        const int riga = su + 1 + i;
        g.operandi.push_back(
            scriviTermine(g, riga, unita, termini[static_cast<std::size_t>(i)], decimali, false));
        scrivi(g, riga, larghezza, i + 1 < quanti ? '+' : '=', Mano::stampa);
    }
    // Column by column from the right; a carry is written small above the next column when an
    // addend has a digit there, otherwise it goes straight into the result.
    std::vector<int> cifre(static_cast<std::size_t>(larghezza), 0);
    int riporto = 0;
    for (int c = larghezza - 1; c >= 0; --c) {
        int colonna = riporto;
        for (int i = 1; i <= quanti; ++i) {
            colonna += cifraIn(g, su + i, c);
        }
        cifre[static_cast<std::size_t>(c)] = colonna % 10;
        riporto = colonna / 10;
        bool cifraSopra = false;
        for (int i = 1; i <= quanti && c > 0; ++i) {
            cifraSopra = cifraSopra || haCifra(g, su + i, c - 1);
        }
        if (riporto > 0 && cifraSopra) {
            scriviPiccolo(g, su, c - 1, carattere(riporto));
        }
    }
    sottolinea(g, su + quanti, 0, larghezza);
    scriviRisultato(g, su + quanti + 1, unita, decimali, cifre);
    if (modo.hdau) {
        metteTestate(g, unita, larghezza);
    }
    return g;
}

// ---- Subtraction ----

std::optional<Griglia> sottrazioneInColonna(Millesimi minuendo, Millesimi sottraendo,
                                            ModoColonna modo) {
    if (minuendo < 0 || sottraendo < 0 || sottraendo > minuendo) {
        return std::nullopt;
    }
    const Scritto m = scritto(minuendo);
    const Scritto s = scritto(sottraendo);
    if (troppeCifre(m.cifre)) {
        return std::nullopt;
    }
    const int su = modo.hdau ? 1 : 0;
    const int decimali = std::max(m.decimali, s.decimali);
    const int unita = m.interi() - 1;  // the minuend has the longest whole part
    const int larghezza = m.interi() + decimali;
    Griglia g = nuova(Genere::sottrazione, su + 4, larghezza + 1);
    const int rigaM = su + 1;
    const int rigaS = su + 2;
    g.operandi.push_back(scriviTermine(g, rigaM, unita, m, decimali, true));
    g.operandi.push_back(scriviTermine(g, rigaS, unita, s, decimali, false));
    scrivi(g, rigaM, larghezza, '-', Mano::stampa);
    scrivi(g, rigaS, larghezza, '=', Mano::stampa);
    // Column by column from the right. A digit that lends one to its right is struck out and
    // what it becomes is written small above it (a 0 that lends has first received its ten,
    // so it becomes 9); a digit that receives ten gets a small 1 before it, or before the small
    // digit above it when it has also lent.
    std::vector<int> cifre(static_cast<std::size_t>(larghezza), 0);
    bool haPrestato = false;
    for (int c = larghezza - 1; c >= 0; --c) {
        const int cifraM = cifraIn(g, rigaM, c);
        const int cifraS = cifraIn(g, rigaS, c);
        int valore = cifraM - (haPrestato ? 1 : 0);
        const bool riceve = valore < cifraS;
        if (riceve) {
            valore += 10;
        }
        cifre[static_cast<std::size_t>(c)] = valore - cifraS;
        if (haPrestato) {
            g(rigaM, c).barrato = true;
            scriviPiccolo(g, su, c, carattere(cifraM == 0 ? 9 : cifraM - 1));
            g(su, c).unoDavanti = riceve && cifraM != 0;
        } else if (riceve) {
            g(rigaM, c).unoDavanti = true;
        }
        haPrestato = riceve;
    }
    sottolinea(g, rigaS, 0, larghezza);
    scriviRisultato(g, su + 3, unita, decimali, cifre);
    if (modo.hdau) {
        metteTestate(g, unita, larghezza);
    }
    return g;
}

// ---- Multiplication ----

std::optional<Griglia> moltiplicazioneInColonna(Millesimi moltiplicando, Millesimi moltiplicatore,
                                                ModoColonna modo) {
    if (moltiplicando < 0 || moltiplicatore < 0) {
        return std::nullopt;
    }
    Scritto a = scritto(moltiplicando);
    Scritto b = scritto(moltiplicatore);
    if (troppeCifre(a.cifre) || troppeCifre(b.cifre)) {
        return std::nullopt;
    }
    // The factor with more digits goes on top.
    if (lunghezza(b.cifre) > lunghezza(a.cifre)) {
        std::swap(a, b);
    }
    const std::int64_t valoreA = std::stoll(a.cifre);
    const std::int64_t valoreB = std::stoll(b.cifre);
    // The pupil multiplies by the digits of the lower factor from its first non-zero one.
    const std::string cifreB = std::to_string(valoreB);
    const int quante = lunghezza(cifreB);
    std::vector<std::string> parziali;
    std::int64_t prodotto = 0;
    for (int i = 0; i < quante; ++i) {
        const int c = cifra(cifreB[static_cast<std::size_t>(quante - 1 - i)]);
        std::int64_t parziale = 0;
        if (__builtin_mul_overflow(valoreA, c, &parziale)) {
            return std::nullopt;
        }
        // A digit 0 gives a row of zeros, one under each digit of the upper factor.
        parziali.push_back(parziale == 0 ? std::string(std::to_string(valoreA).size(), '0')
                                         : std::to_string(parziale));
        std::int64_t peso = 1;
        for (int k = 0; k < i; ++k) {
            peso *= 10;
        }
        std::int64_t spostato = 0;
        if (__builtin_mul_overflow(parziale, peso, &spostato) ||
            __builtin_add_overflow(prodotto, spostato, &prodotto)) {
            return std::nullopt;
        }
    }
    // The comma of the product: as many decimals as both factors have, zeros put in front
    // when the digits are too few ("0,003").
    const int decimali = a.decimali + b.decimali;
    std::string cifreP = std::to_string(prodotto);
    if (lunghezza(cifreP) <= decimali) {
        cifreP.insert(0, static_cast<std::size_t>(decimali + 1 - lunghezza(cifreP)), '0');
    }
    // Room for as many digits as both factors have, one partial product per digit of the
    // lower factor (from its first non-zero one): what the pupil may need, whatever the
    // product turns out to be.
    const int larghezza = lunghezza(a.cifre) + lunghezza(b.cifre);
    const int righeParziali = quante;
    const bool unaCifra = righeParziali == 1;
    // The places are the product's; with decimals the factors' commas do not stand under one
    // another, so headings would mislead: no headings, and no row for them.
    const bool testate = modo.hdau && decimali == 0;
    const int su = testate ? 1 : 0;
    const int rigaA = su + (unaCifra ? 1 : 0);  // by one digit, a row above for the carries
    const int rigaB = rigaA + 1;
    // By several digits, a row under the rule for the carries of adding the partial products.
    const int rigaRiporti = rigaB + 1;
    const int righe = rigaB + 2 + (unaCifra ? 0 : 1 + righeParziali);
    Griglia g = nuova(Genere::moltiplicazione, righe, larghezza + 1);
    const int ultima = larghezza - 1;
    g.operandi.push_back(scriviFinoA(g, rigaA, ultima, a.cifre, Mano::stampa));
    g.operandi.push_back(scriviFinoA(g, rigaB, ultima, b.cifre, Mano::stampa));
    if (a.decimali > 0) {
        metteVirgola(g, rigaA, ultima - a.decimali, Mano::stampa);
    }
    if (b.decimali > 0) {
        metteVirgola(g, rigaB, ultima - b.decimali, Mano::stampa);
    }
    scrivi(g, rigaA, larghezza, 'x', Mano::stampa);
    scrivi(g, rigaB, larghezza, '=', Mano::stampa);
    sottolinea(g, rigaB, 0, larghezza);
    if (unaCifra) {
        // The carries, small above the digit of the upper factor they are added to.
        const int c = cifra(cifreB[0]);
        int riporto = 0;
        for (int k = lunghezza(a.cifre) - 1; k > 0; --k) {
            riporto = (cifra(a.cifre[static_cast<std::size_t>(k)]) * c + riporto) / 10;
            if (riporto > 0) {
                scriviPiccolo(g, su, ultima - (lunghezza(a.cifre) - k), carattere(riporto));
            }
        }
    } else {
        for (int i = 0; i < quante; ++i) {
            const int riga = rigaRiporti + 1 + i;
            g.intermedi.push_back(scriviFinoA(g, riga, ultima - i,
                                              parziali[static_cast<std::size_t>(i)], Mano::alunno));
            for (int k = 0; k < i; ++k) {
                scrivi(g, riga, ultima - k, '-', Mano::alunno);
            }
        }
        // Adding the partial products column by column: a carry is written small above the next
        // column when a partial product has a digit there.
        int riporto = 0;
        for (int c = ultima; c > 0; --c) {
            int colonna = riporto;
            bool cifraAccanto = false;
            for (const Fila& p : g.intermedi) {
                colonna += cifraIn(g, p.riga, c);
                cifraAccanto = cifraAccanto || haCifra(g, p.riga, c - 1);
            }
            riporto = colonna / 10;
            if (riporto > 0 && cifraAccanto) {
                scriviPiccolo(g, rigaRiporti, c - 1, carattere(riporto));
            }
        }
        sottolinea(g, rigaRiporti + righeParziali, 0, larghezza);
    }
    const int rigaRisultato = righe - 1;
    g.risultato = scriviFinoA(g, rigaRisultato, ultima, cifreP, Mano::alunno);
    if (decimali > 0) {
        metteVirgola(g, rigaRisultato, ultima - decimali, Mano::alunno);
    }
    if (testate) {
        metteTestate(g, ultima, larghezza);
    }
    return g;
}

// ---- Division ----

std::optional<Griglia> divisioneInColonna(std::int64_t dividendo, std::int64_t divisore,
                                          ModoColonna modo) {
    if (dividendo < 0 || divisore <= 0 || divisore > kDivisoreMassimo) {
        return std::nullopt;
    }
    const std::string cifreA = std::to_string(dividendo);
    const std::string cifreD = std::to_string(divisore);
    const int n = lunghezza(cifreA);
    const int d = lunghezza(cifreD);

    // One step for each non-zero quotient digit: the partial dividend ending under digit
    // `fine` of the dividend, what the quotient digit times the divisor makes, the remainder,
    // and the digits brought down beside it.
    struct Passo {
        std::int64_t prodotto;
        std::int64_t resto;
        int fine;
        std::vector<int> abbassate;
    };
    std::vector<Passo> passiDivisione;
    std::string quoziente;

    // The first partial dividend: as few digits from the left as hold the divisor.
    std::int64_t parziale = 0;
    int c = 0;
    for (; c < n; ++c) {
        parziale = parziale * 10 + cifra(cifreA[static_cast<std::size_t>(c)]);
        if (parziale >= divisore || c == n - 1) {
            break;
        }
    }
    {
        const std::int64_t q = parziale / divisore;
        quoziente.push_back(carattere(q));
        parziale %= divisore;
        passiDivisione.push_back({q * divisore, parziale, c, {}});
    }
    for (++c; c < n; ++c) {
        passiDivisione.back().abbassate.push_back(c);
        parziale = parziale * 10 + cifra(cifreA[static_cast<std::size_t>(c)]);
        const std::int64_t q = parziale / divisore;
        quoziente.push_back(carattere(q));
        if (q > 0) {
            parziale %= divisore;
            passiDivisione.push_back({q * divisore, parziale, c, {}});
        }
    }
    const std::string resto = std::to_string(parziale);

    // The room the pupil may need, from the operands alone: a quotient of at most
    // n - d + 1 digits, a remainder below the divisor after the "r", and one step per
    // possible quotient digit under the dividend (two more rows each when the subtractions
    // are written).
    const int cifreQuoziente = std::max(1, n - d + 1);
    const int destra = std::max(cifreQuoziente, d + 1);
    const int perPasso = modo.divisioniScritte ? 2 : 1;
    const int su = modo.hdau ? 1 : 0;
    const int sotto = std::max(perPasso * cifreQuoziente, 2);
    Griglia g = nuova(Genere::divisione, su + 1 + sotto, n + destra);
    g.operandi.push_back(scriviFinoA(g, su, n - 1, cifreA, Mano::stampa));
    g.operandi.push_back(scriviFinoA(g, su, n + d - 1, cifreD, Mano::stampa));
    g.tratti.push_back({n, su, n, g.righe});
    sottolinea(g, su, n, g.colonne);
    const int quanti = static_cast<int>(passiDivisione.size());
    for (int k = 0; k < quanti; ++k) {
        const Passo& p = passiDivisione[static_cast<std::size_t>(k)];
        const int rigaResto = su + 1 + perPasso * k + (perPasso - 1);
        if (modo.divisioniScritte) {
            const Fila prodotto =
                scriviFinoA(g, rigaResto - 1, p.fine, std::to_string(p.prodotto), Mano::alunno);
            g.prodotti.push_back(prodotto);
            g.tratti.push_back({prodotto.da, rigaResto, prodotto.a, rigaResto, Mano::alunno});
        }
        g.intermedi.push_back(
            scriviFinoA(g, rigaResto, p.fine, std::to_string(p.resto), Mano::alunno));
        for (int abbassata : p.abbassate) {
            scrivi(g, rigaResto, abbassata, cifreA[static_cast<std::size_t>(abbassata)],
                   Mano::alunno);
        }
    }
    g.risultato = scriviFinoA(g, su + 1, n + lunghezza(quoziente) - 1, quoziente, Mano::alunno);
    scrivi(g, su + 2, n, 'r', Mano::stampa);
    g.resto = scriviFinoA(g, su + 2, n + lunghezza(resto), resto, Mano::alunno);
    if (modo.hdau) {
        metteTestate(g, n - 1, n);
    }
    return g;
}

// ---- Texts and reading ----

std::optional<Griglia> incolonna(const Operazione& op, ModoColonna modo) {
    if (op.inRiga || !risolvi(op)) {
        return std::nullopt;
    }
    const std::vector<Millesimi>& t = op.termini;
    switch (op.genere) {
        case Genere::addizione:
            return addizioneInColonna(t, modo);
        case Genere::sottrazione:
            return sottrazioneInColonna(t[0], t[1], modo);
        case Genere::moltiplicazione:
            return moltiplicazioneInColonna(t[0], t[1], modo);
        case Genere::divisione:
            return divisioneInColonna(t[0] / kMille, t[1] / kMille, modo);
    }
    return std::nullopt;
}

std::optional<Griglia> incolonna(std::string_view operazione, ModoColonna modo) {
    const auto op = leggiOperazione(operazione);
    return op ? incolonna(*op, modo) : std::nullopt;
}

std::optional<std::int64_t> leggiFila(const Griglia& griglia, const Fila& fila) {
    std::int64_t cifre = 0;
    int decimali = 0;
    bool dopoVirgola = false;
    bool trovata = false;
    for (int c = fila.da; c < fila.a; ++c) {
        const Quadretto& q = griglia(fila.riga, c);
        if (q.carattere >= '0' && q.carattere <= '9') {
            if (__builtin_mul_overflow(cifre, 10, &cifre)) {
                return std::nullopt;
            }
            cifre += cifra(q.carattere);
            trovata = true;
            decimali += dopoVirgola ? 1 : 0;
        }
        dopoVirgola = dopoVirgola || q.virgola;
    }
    std::int64_t scala = kMilione;
    for (int i = 0; i < decimali; ++i) {
        scala /= 10;
    }
    std::int64_t valore = 0;
    if (!trovata || decimali > 6 || __builtin_mul_overflow(cifre, scala, &valore)) {
        return std::nullopt;
    }
    return valore;
}

std::optional<RisultatoEsatto> leggiRisultato(const Griglia& griglia) {
    const auto valore = leggiFila(griglia, griglia.risultato);
    if (!valore) {
        return std::nullopt;
    }
    RisultatoEsatto r;
    r.milionesimi = *valore;
    if (griglia.resto) {
        const auto resto = leggiFila(griglia, *griglia.resto);
        if (!resto) {
            return std::nullopt;
        }
        r.resto = *resto;
        r.conResto = true;
    }
    return r;
}

std::vector<std::string> testoGriglia(const Griglia& griglia, bool soluzioni) {
    const auto visto = [soluzioni](const Tratto& t) { return soluzioni || t.mano == Mano::stampa; };
    const auto verticale = [&](int x, int riga) {
        return std::any_of(griglia.tratti.begin(), griglia.tratti.end(), [&](const Tratto& t) {
            return visto(t) && t.x0 == x && t.x1 == x && std::min(t.y0, t.y1) <= riga &&
                   riga < std::max(t.y0, t.y1);
        });
    };
    const auto orizzontale = [&](int y, int colonna) {
        return std::any_of(griglia.tratti.begin(), griglia.tratti.end(), [&](const Tratto& t) {
            return visto(t) && t.y0 == y && t.y1 == y && std::min(t.x0, t.x1) <= colonna &&
                   colonna < std::max(t.x0, t.x1);
        });
    };
    const auto senzaSpaziInFondo = [](std::string riga) {
        riga.erase(riga.find_last_not_of(' ') + 1);
        return riga;
    };
    std::vector<std::string> righe;
    for (int y = 0; y <= griglia.righe; ++y) {
        std::string regola(static_cast<std::size_t>(3 * griglia.colonne + 1), ' ');
        bool sottolineata = false;
        for (int c = 0; c < griglia.colonne; ++c) {
            if (orizzontale(y, c)) {
                regola.replace(static_cast<std::size_t>(3 * c), 4, "----");
                sottolineata = true;
            }
        }
        // A vertical rule crosses the line of the horizontal ones.
        for (int x = 0; x <= griglia.colonne && sottolineata; ++x) {
            if (y > 0 && verticale(x, y - 1) && verticale(x, y)) {
                regola[static_cast<std::size_t>(3 * x)] = '|';
            }
        }
        if (sottolineata) {
            righe.push_back(senzaSpaziInFondo(regola));
        }
        if (y == griglia.righe) {
            break;
        }
        if (y == 0 && !griglia.testate.empty()) {
            // The headings' row holds nothing else.
            std::string testate;
            for (const std::string& t : griglia.testate) {
                testate += std::string(3 - std::min<std::size_t>(3, t.size()), ' ') + t;
            }
            righe.push_back(senzaSpaziInFondo(testate));
            continue;
        }
        std::string riga;
        for (int c = 0; c <= griglia.colonne; ++c) {
            const bool virgolaPrima = c > 0 && griglia(y, c - 1).virgola &&
                                      (soluzioni || griglia(y, c - 1).manoVirgola == Mano::stampa);
            riga.push_back(verticale(c, y) ? '|' : virgolaPrima ? ',' : ' ');
            if (c == griglia.colonne) {
                break;
            }
            const Quadretto& q = griglia(y, c);
            riga.push_back(!soluzioni ? ' ' : q.unoDavanti ? '1' : q.barrato ? '/' : ' ');
            riga.push_back(soluzioni || q.mano == Mano::stampa ? q.carattere : ' ');
        }
        righe.push_back(senzaSpaziInFondo(riga));
    }
    return righe;
}

}  // namespace numerello

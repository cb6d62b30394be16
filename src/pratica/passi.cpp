// SPDX-License-Identifier: GPL-3.0-or-later
#include "passi.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "risolutore.h"

namespace numerello {

namespace {

// The names of the places, from the units up and from the tenths down, as a column's heading
// and after "prendo 1".
struct NomePosto {
    // nome heads the column; da names where a borrowed 1 comes from, after "prendo 1".
    std::string_view nome;
    std::string_view da;
};
// Nine places, from the units to the hundreds of millions. A place further left gets
// kPostoSenzaNome.
constexpr std::array<NomePosto, 9> kPostiInteri = {{
    {"Unità", "dalle unità"},
    {"Decine", "dalle decine"},
    {"Centinaia", "dalle centinaia"},
    {"Migliaia", "dalle migliaia"},
    {"Decine di migliaia", "dalle decine di migliaia"},
    {"Centinaia di migliaia", "dalle centinaia di migliaia"},
    {"Milioni", "dai milioni"},
    {"Decine di milioni", "dalle decine di milioni"},
    {"Centinaia di milioni", "dalle centinaia di milioni"},
}};
constexpr std::array<NomePosto, 3> kPostiDecimali = {{
    {"Decimi", "dai decimi"},
    {"Centesimi", "dai centesimi"},
    {"Millesimi", "dai millesimi"},
}};
// The fallback for any place beyond both tables.
constexpr NomePosto kPostoSenzaNome = {"Colonna", "dalla colonna a sinistra"};

// Place 0 is the units, 1 the tens, -1 the tenths.
const NomePosto& posto(int p) {
    // Turns the place into an index into its table: p = 2 gives index 2 (Centinaia), p = -1 gives
    // 0 (Decimi), and p = -4 gives 3, past the decimals, so "Colonna".
    const auto i = static_cast<std::size_t>(p >= 0 ? p : -p - 1);
    if (p >= 0) {
        return i < kPostiInteri.size() ? kPostiInteri[i] : kPostoSenzaNome;
    }
    return i < kPostiDecimali.size() ? kPostiDecimali[i] : kPostoSenzaNome;
}

std::string numero(std::int64_t n) {
    // Inserts the dots from the right, so the positions still to be visited stay valid. For
    // 1234567, i = 4 gives "1234.567", then i = 1 gives "1.234.567".
    std::string cifre = std::to_string(n);
    for (auto i = static_cast<std::ptrdiff_t>(cifre.size()) - 3; i > 0; i -= 3) {
        cifre.insert(static_cast<std::size_t>(i), 1, '.');
    }
    return cifre;
}

// "il 5", "l'8", "l'1", "lo 0", "l'11".
std::string colArticolo(std::int64_t n) {
    // Uses l' before numbers whose Italian name starts with a vowel: those that begin with 8
    // (otto, ottanta, ottocento), 1, 11, and the thousands from 11.000 ("undicimila"). Zero takes
    // lo.
    const std::string t = numero(n);
    if (n == 0) {
        return "lo 0";
    }
    if (t.front() == '8' || t == "1" || t == "11" || t.rfind("11.", 0) == 0) {
        return "l'" + t;
    }
    return "il " + t;
}

// "nel 45", "nell'8", "nello 0".
std::string nel(std::int64_t n) {
    // Builds the form with "nel" from the article: "il 45" gives "nel 45", "lo 0" gives "nello 0",
    // and "l'8" loses its "l'" to give "nell'8".
    const std::string a = colArticolo(n);
    return a.rfind("il ", 0) == 0   ? "nel " + a.substr(3)
           : a.rfind("lo ", 0) == 0 ? "nello " + a.substr(3)
                                    : "nell'" + a.substr(2);
}

bool eCifra(char c) {
    return c >= '0' && c <= '9';
}

// A column outside the grid counts as having no digit. Callers can therefore probe c - 1 freely,
// and a dash or empty square also reads as no digit.
bool haCifra(const Griglia& g, int riga, int colonna) {
    return colonna >= 0 && colonna < g.colonne && eCifra(g(riga, colonna).carattere);
}

// An empty square reads as 0, so a shorter row adds or subtracts as if padded with zeros.
int cifraIn(const Griglia& g, int riga, int colonna) {
    return haCifra(g, riga, colonna) ? g(riga, colonna).carattere - '0' : 0;
}

// The whole number written in a row of the grid, squares `da` to `a - 1`, commas aside.
std::int64_t valore(const Griglia& g, const Fila& f) {
    // The comma is a flag on a square, not a character, so the digits read straight through it: a
    // row holding 12,5 gives 125.
    std::int64_t v = 0;
    for (int c = f.da; c < f.a; ++c) {
        if (haCifra(g, f.riga, c)) {
            v = v * 10 + cifraIn(g, f.riga, c);
        }
    }
    return v;
}

// How many digits of a row stand right of its comma (0 without one).
int decimaliDi(const Griglia& g, const Fila& f) {
    // The comma flag sits on the square to the left of the comma. With da = 2, a = 6 and the comma
    // on square 4, the row has 6 - 1 - 4 = 1 decimal.
    for (int c = f.da; c < f.a; ++c) {
        if (g(f.riga, c).virgola) {
            return f.a - 1 - c;
        }
    }
    return 0;
}

// The column of the units in the result row: the one with the comma after it, else the last.
int colonnaUnita(const Griglia& g) {
    // The comma stands after the units square, so that square is the units column. Without a
    // comma, the result row's last square is the units.
    const Fila& r = g.risultato;
    for (int c = r.da; c < r.a; ++c) {
        if (g(r.riga, c).virgola) {
            return c;
        }
    }
    return r.a - 1;
}

// Joins {1, 7, 8} with " + " into "1 + 7 + 8".
std::string unisci(const std::vector<int>& termini, std::string_view segno) {
    std::string t;
    for (std::size_t i = 0; i < termini.size(); ++i) {
        t += (i > 0 ? std::string(segno) : std::string()) + std::to_string(termini[i]);
    }
    return t;
}

// Builds the steps, keeping track of the squares already given to one.
class Passi {
  public:
    // Keeps a reference to the grid, so a Passi must not outlive the grid it was built on.
    explicit Passi(const Griglia& g) : g_(g) {}

    // Adds the square to the step when it is the pupil's and no step has it yet.
    bool prendi(Passo& passo, int riga, int colonna) {
        // Refuses negative rows, columns outside the grid, and squares that are not a digit the
        // pupil wrote. A step therefore never claims a shown square or an empty one.
        if (riga < 0 || colonna < 0 || colonna >= g_.colonne || !dellAlunno(g_, riga, colonna)) {
            return false;
        }
        const Posto p{riga, colonna, false};
        // Each square goes to the first step that claims it, so later steps skip it. This is how
        // the comma step in multiplication finds only the leftover leading zeros.
        if (preso(p)) {
            return false;
        }
        passo.posti.push_back(p);
        return true;
    }
    void virgola(Passo& passo, int riga, int colonna) {
        // Commas are added without the ownership check that digits get.
        passo.posti.push_back({riga, colonna, true});
    }
    // What the step's squares hold, left to right: "scrivi 37".
    std::string scritto(const Passo& passo) const {
        // Leaves out commas and small squares (the carries and borrow marks), then sorts by
        // column, so the text is the big digits read left to right.
        std::vector<Posto> cifre;
        for (const Posto& p : passo.posti) {
            if (!p.virgola && !g_(p.riga, p.colonna).piccolo) {
                cifre.push_back(p);
            }
        }
        std::sort(cifre.begin(), cifre.end(),
                  [](const Posto& a, const Posto& b) { return a.colonna < b.colonna; });
        std::string t;
        for (const Posto& p : cifre) {
            t.push_back(g_(p.riga, p.colonna).carattere);
        }
        return t;
    }
    void aggiungi(Passo passo) { tutti_.push_back(std::move(passo)); }
    bool preso(const Posto& p) const {
        // A linear scan over every step so far. Its cost grows with the number of squares already
        // claimed.
        return std::any_of(tutti_.begin(), tutti_.end(), [&](const Passo& s) {
            return std::find(s.posti.begin(), s.posti.end(), p) != s.posti.end();
        });
    }
    // Hands the steps over by move, leaving this builder with no steps.
    std::vector<Passo> fine() { return std::move(tutti_); }

  private:
    const Griglia& g_;
    std::vector<Passo> tutti_;
};

std::string scrivi(const std::string& cifre) {
    // A step that claimed no square wrote nothing. Its sentence then says that the 0 in front is
    // not written, instead of "scrivi".
    return cifre.empty() ? std::string(": lo 0 davanti non si scrive") : ", scrivi " + cifre;
}

// The comma of an addition's or subtraction's result, when the pupil writes it.
void virgolaSottoLeVirgole(const Griglia& g, Passi& passi, int c, int unita) {
    const Fila& r = g.risultato;
    // Only at the units column, and only when the result has a comma there that the pupil is to
    // write. The comma step then comes just before that column's step.
    if (c == unita && g(r.riga, unita).virgola && g(r.riga, unita).manoVirgola == Mano::alunno) {
        Passo passo;
        passi.virgola(passo, r.riga, unita);
        passo.frase = "Metti la virgola sotto le altre virgole";
        passi.aggiungi(std::move(passo));
    }
}

// ---- Addition ----

/// What a column of additions adds up: the carry first, then the digit of each row of `file`
/// that has one in column `c`.
std::vector<int> termini(const Griglia& g, const std::vector<Fila>& file, int c, int riporto) {
    // The carry goes first, so the sentence reads "1 + 7 + 8 = 16".
    std::vector<int> t;
    if (riporto > 0) {
        t.push_back(riporto);
    }
    for (const Fila& f : file) {
        if (haCifra(g, f.riga, c)) {
            t.push_back(cifraIn(g, f.riga, c));
        }
    }
    return t;
}

/// One column of a sum, of the addends or of the partial products: its digit in the result
/// row, the carry small in `rigaRiporti` over the next column, and the sentence after `inizio`
/// ("7 + 8 = 15, scrivi 5 e riporti 1"). The new carry, or nullopt for a column with nothing
/// to add.
std::optional<int> passoDiSomma(const Griglia& g, Passi& passi, const std::vector<Fila>& file,
                                int rigaRiporti, int c, int riporto, std::string frase) {
    const std::vector<int> addendi = termini(g, file, c, riporto);
    // A column with no digits and no carry gives no step. The caller keeps the carry it had.
    if (addendi.empty()) {
        return std::nullopt;
    }
    const int somma = std::accumulate(addendi.begin(), addendi.end(), 0);
    Passo passo;
    passi.prendi(passo, g.risultato.riga, c);
    // The carry is the tens of the column sum: 7 + 8 = 15 gives 1, and 1 + 9 + 9 + 9 = 28 gives 2.
    const int nuovo = somma / 10;
    // Column 0 has no square to its left, so no carry is placed and the sentence leaves out "e
    // riporti".
    if (nuovo > 0 && c > 0) {
        passi.prendi(passo, rigaRiporti, c - 1);
    }
    // One term is either the carry alone (a column the addends do not reach) or a single digit.
    if (addendi.size() == 1) {
        frase += riporto > 0 ? "c'è solo il riporto " + std::to_string(riporto)
                             : "c'è solo " + colArticolo(somma);
    } else {
        frase += unisci(addendi, " + ") + " = " + std::to_string(somma);
    }
    frase += scrivi(passi.scritto(passo));
    if (nuovo > 0 && c > 0) {
        frase += " e riporti " + std::to_string(nuovo);
    }
    passo.frase = std::move(frase);
    passi.aggiungi(std::move(passo));
    return nuovo;
}

void addizione(const Griglia& g, Passi& passi) {
    // Carries go in the row just above the first addend.
    const int rigaRiporti = g.operandi.front().riga - 1;
    const int unita = colonnaUnita(g);
    int riporto = 0;
    // Columns are visited from the next-to-last leftwards, carrying as they go. The heading comes
    // from the distance to the units: unita - c = 0 gives Unità, 1 Decine, -1 Decimi.
    for (int c = g.colonne - 2; c >= 0; --c) {
        virgolaSottoLeVirgole(g, passi, c, unita);
        if (const auto nuovo = passoDiSomma(g, passi, g.operandi, rigaRiporti, c, riporto,
                                            std::string(posto(unita - c).nome) + ": ")) {
            riporto = *nuovo;
        }
    }
}

// ---- Subtraction ----

void sottrazione(const Griglia& g, Passi& passi) {
    const Fila& m = g.operandi[0];
    const Fila& s = g.operandi[1];
    // Borrow marks go in the row above the minuend.
    const int su = m.riga - 1;
    const int rr = g.risultato.riga;
    const int unita = colonnaUnita(g);
    // The zeros the minuend needs to have as many decimals as the subtrahend.
    Passo zeri;
    // prendi takes only digits the pupil wrote. Every minuend square it takes is therefore one the
    // pupil has to add, and all of them go into one step before the columns.
    for (int c = m.da; c < m.a; ++c) {
        passi.prendi(zeri, m.riga, c);
        const Quadretto& q = g(m.riga, c);
        if (q.virgola && q.manoVirgola == Mano::alunno) {
            passi.virgola(zeri, m.riga, c);
        }
    }
    if (!zeri.posti.empty()) {
        // Only digits are counted, not commas: one of them gives "Aggiungi uno zero".
        const bool uno = std::count_if(zeri.posti.begin(), zeri.posti.end(),
                                       [](const Posto& p) { return !p.virgola; }) == 1;
        zeri.frase = std::string(uno ? "Aggiungi uno zero" : "Aggiungi gli zeri") +
                     " al minuendo: così ha tanti decimali quanti il sottraendo";
        passi.aggiungi(std::move(zeri));
    }
    bool haPrestato = false;
    for (int c = g.colonne - 2; c >= 0; --c) {
        virgolaSottoLeVirgole(g, passi, c, unita);
        const int cm = cifraIn(g, m.riga, c);
        const bool conSottraendo = haCifra(g, s.riga, c);
        const int cs = cifraIn(g, s.riga, c);
        // A column that lent to its right neighbour works with one less. With 52 - 17, the units
        // take 12 - 7 = 5, then the tens do 5 - 1 - 1 = 3.
        int valoreM = cm - (haPrestato ? 1 : 0);
        const bool riceve = valoreM < cs;
        if (riceve) {
            valoreM += 10;
        }
        const int differenza = valoreM - cs;
        Passo passo;
        // The borrow mark is written above the column on the left, in row su.
        if (riceve && c > 0) {
            passi.prendi(passo, su, c - 1);
        }
        passi.prendi(passo, rr, c);
        std::string frase = std::string(posto(unita - c).nome) + ": ";
        const std::string da = std::string(posto(unita - c + 1).da);
        // A 0 that must lend first borrows itself. In 503 - 7, the tens get 0 - 1 < 0, so riceve
        // holds and valoreM is 9. The sentence tells that story, and the branch below then says
        // "c'è solo il 9".
        if (haPrestato && cm == 0) {
            frase += "lo 0 non ha niente da prestare: prendo 1 " + da + ", il 10 ne presta 1 e " +
                     "resta 9; ";
        } else if (haPrestato) {
            frase += colArticolo(cm) + " ha prestato 1 e diventa " + std::to_string(cm - 1) + "; ";
        }
        // prima is the digit before the 10 was added, as shown in "... non si può".
        const int prima = riceve && !(haPrestato && cm == 0) ? valoreM - 10 : valoreM;
        if (riceve && !(haPrestato && cm == 0)) {
            frase += std::to_string(prima) + " - " + std::to_string(cs) + " non si può: prendo 1 " +
                     da + ", " + std::to_string(valoreM) + " - " + std::to_string(cs) + " = " +
                     std::to_string(differenza);
        } else if (conSottraendo) {
            frase += std::to_string(valoreM) + " - " + std::to_string(cs) + " = " +
                     std::to_string(differenza);
        } else {
            frase += "c'è solo " + colArticolo(valoreM);
        }
        frase += scrivi(passi.scritto(passo));
        passo.frase = std::move(frase);
        passi.aggiungi(std::move(passo));
        // This column's borrow makes the next column to the left give 1.
        haPrestato = riceve;
    }
}

// ---- Multiplication ----

// One digit of the lower factor times the upper factor, written right-aligned in row `riga`
// from column `destra` leftwards (down to `sinistra`, where the last product goes whole), the
// carries small in row `rigaRiporti` when the grid has them there.
void perUnaCifra(Passi& passi, const std::string& sopra, int cifra, int riga, int destra,
                 int sinistra, int rigaRiporti, const std::string& inizio) {
    const int n = static_cast<int>(sopra.size());
    int riporto = 0;
    for (int k = n - 1; k >= 0; --k) {
        // The rightmost digit (k = n - 1) lines up with destra, and each step moves one column
        // left.
        const int col = destra - (n - 1 - k);
        const int a = sopra[static_cast<std::size_t>(k)] - '0';
        const int prodotto = a * cifra + riporto;
        Passo passo;
        if (k > 0) {
            passi.prendi(passo, riga, col);
        } else {
            // The last product goes down whole; zeros a decimal product needs in front of it
            // come with its comma.
            const int cifre = static_cast<int>(std::to_string(prodotto).size());
            // The last product goes down whole, taking as many squares as it has digits, but not
            // past sinistra. In 47 x 3, 7 x 3 = 21 writes 1 and carries 2, then 4 x 3 + 2 = 14
            // writes 14.
            for (int c = col; c >= sinistra && c > col - cifre; --c) {
                passi.prendi(passo, riga, c);
            }
        }
        const int nuovo = prodotto / 10;
        // A partial product gets rigaRiporti -1, so its carry goes only into the sentence, not
        // onto the grid.
        if (k > 0 && nuovo > 0 && rigaRiporti >= 0) {
            passi.prendi(passo, rigaRiporti, col - 1);
        }
        // The opening words (such as "Ora l'8, ...") go only on the first step of each digit.
        std::string frase = k == n - 1 ? inizio : std::string();
        frase +=
            std::to_string(a) + " x " + std::to_string(cifra) + " = " + std::to_string(a * cifra);
        if (riporto > 0) {
            frase +=
                ", più " + std::to_string(riporto) + " di riporto fa " + std::to_string(prodotto);
        }
        frase += scrivi(passi.scritto(passo));
        if (k > 0 && nuovo > 0) {
            frase += " e riporti " + std::to_string(nuovo);
        }
        passo.frase = std::move(frase);
        passi.aggiungi(std::move(passo));
        riporto = nuovo;
    }
}

void moltiplicazione(const Griglia& g, Passi& passi) {
    const Fila& fa = g.operandi[0];
    const Fila& fb = g.operandi[1];
    const Fila& r = g.risultato;
    const int ultima = g.colonne - 2;
    std::string sopra;
    for (int c = fa.da; c < fa.a; ++c) {
        sopra.push_back(g(fa.riga, c).carattere);
    }
    // With no partial-product rows, the single digit of the lower factor in column ultima
    // multiplies straight into the result row. Its carries go above the upper factor.
    if (g.intermedi.empty()) {
        perUnaCifra(passi, sopra, cifraIn(g, fb.riga, ultima), r.riga, ultima, r.da, fa.riga - 1,
                    "");
    } else {
        // Each partial product as its own multiplication by one digit of the upper factor
        // without its zeros in front.
        const std::string senzaZeri = std::to_string(valore(g, fa));
        for (std::size_t i = 0; i < g.intermedi.size(); ++i) {
            const Fila& f = g.intermedi[i];
            // Partial product i uses the i-th digit of the lower factor, counted from the right.
            const int cifra = cifraIn(g, fb.riga, ultima - static_cast<int>(i));
            std::string inizio;
            if (i > 0) {
                inizio = "Ora " + colArticolo(cifra) + ", una casella più a sinistra: ";
            }
            // A 0 digit fills its whole row in one step, instead of one step per digit.
            if (cifra == 0) {
                Passo passo;
                for (int c = f.a - 1; c >= f.da; --c) {
                    passi.prendi(passo, f.riga, c);
                }
                passo.frase = inizio + "per 0 fa sempre 0" + scrivi(passi.scritto(passo));
                passi.aggiungi(std::move(passo));
            } else {
                perUnaCifra(passi, senzaZeri, cifra, f.riga, f.a - 1, f.da, -1, inizio);
            }
        }
        // The sum of the partial products, column by column, carries small in the row above
        // them.
        const int rigaRiporti = g.intermedi.front().riga - 1;
        int riporto = 0;
        bool primo = true;
        // The first column with something to add opens with "Ora somma i prodotti parziali: ". The
        // columns after it open with "Somma: ".
        for (int c = ultima; c >= 0; --c) {
            if (const auto nuovo =
                    passoDiSomma(g, passi, g.intermedi, rigaRiporti, c, riporto,
                                 primo ? "Ora somma i prodotti parziali: " : "Somma: ")) {
                riporto = *nuovo;
                primo = false;
            }
        }
    }
    // The comma of the product, and the zeros in front of it when the digits are too few.
    const int decimali = decimaliDi(g, fa) + decimaliDi(g, fb);
    if (decimali > 0) {
        Passo passo;
        // Every earlier step has already claimed its squares, so the squares taken here are the
        // zeros the pupil writes in front of the digits.
        for (int c = r.a - 1; c >= r.da; --c) {
            passi.prendi(passo, r.riga, c);
        }
        const bool zeri = !passo.posti.empty();
        // The comma flag goes on the square left of the comma. With 2 decimals it sits on ultima -
        // 2, leaving two squares on its right.
        passi.virgola(passo, r.riga, ultima - decimali);
        const int da = decimaliDi(g, fa);
        const int db = decimaliDi(g, fb);
        std::string frase;
        // The sentence sums the decimals only when both factors have some. Otherwise it names the
        // total, in the singular for 1.
        if (da > 0 && db > 0) {
            frase = "I fattori hanno " + std::to_string(da) + " + " + std::to_string(db) + " = " +
                    std::to_string(decimali) + " decimali";
        } else if (decimali > 1) {
            frase = "I fattori hanno " + std::to_string(decimali) + " decimali";
        } else {
            frase = "I fattori hanno 1 decimale";
        }
        frase += decimali == 1 ? ": metti la virgola prima dell'ultima cifra"
                               : ": metti la virgola prima delle ultime " +
                                     std::to_string(decimali) + " cifre";
        if (zeri) {
            frase += ", con " + passi.scritto(passo) + " davanti";
        }
        passo.frase = std::move(frase);
        passi.aggiungi(std::move(passo));
    }
}

// ---- Division ----

void divisione(const Griglia& g, Passi& passi) {
    const Fila& fa = g.operandi[0];
    // The divisor is read as a whole number from its row.
    const std::int64_t divisore = valore(g, g.operandi[1]);
    const Fila& q = g.risultato;
    std::string cifre;
    for (int c = fa.da; c < fa.a; ++c) {
        cifre.push_back(g(fa.riga, c).carattere);
    }
    const int n = static_cast<int>(cifre.size());
    const auto cifraA = [&](int c) { return cifre[static_cast<std::size_t>(c)] - '0'; };
    // k moves to the next product and remainder rows, while qi moves along the quotient.
    // rigaCorrente is the row where the next digit is brought down, or -1 before any.
    std::size_t k = 0;  // the next remainder row
    int rigaCorrente = -1;
    int qi = 0;
    std::int64_t parziale = 0;
    int c = 0;
    // Builds the first partial dividend from the fewest leading digits that reach the divisor, or
    // all of them. For 457 : 8, 4 is too small and 45 stops at c = 1.
    for (; c < n; ++c) {
        parziale = parziale * 10 + cifraA(c);
        if (parziale >= divisore || c == n - 1) {
            break;
        }
    }
    // One quotient digit per remaining dividend digit. The first partial dividend is already
    // built, so it gets no extra digit.
    for (bool primo = true; c < n; ++c, primo = false) {
        if (!primo) {
            parziale = parziale * 10 + cifraA(c);
        }
        // 45 / 8 gives digit 5 and product 40.
        const std::int64_t cifra = parziale / divisore;
        const std::int64_t prodotto = cifra * divisore;
        Passo quoziente;
        passi.prendi(quoziente, q.riga, q.da + qi++);
        std::string frase = nel(parziale) + " " + colArticolo(divisore);
        // Capitalises the sentence's opening "nel", "nello" or "nell'".
        frase.front() = 'N';
        if (cifra > 0) {
            frase += " ci sta " + std::to_string(cifra) + (cifra == 1 ? " volta" : " volte") +
                     " (" + std::to_string(cifra) + " x " + numero(divisore) + " = " +
                     numero(prodotto) + ")";
        } else {
            frase += " non ci sta";
        }
        frase += ": scrivi " + std::to_string(cifra) + " nel quoziente";
        const bool abbassa = c + 1 < n;
        // A later digit 0 writes no product or remainder, because the remainder is still the
        // partial dividend. The next digit is brought down into the same row and k does not move.
        // In 816 : 8, 1 gives 0, "e abbassa anche il 6".
        if (cifra == 0 && !primo) {
            if (abbassa && rigaCorrente >= 0) {
                passi.prendi(quoziente, rigaCorrente, c + 1);
                frase += " e abbassa anche " + colArticolo(cifraA(c + 1));
            }
            quoziente.frase = std::move(frase);
            passi.aggiungi(std::move(quoziente));
            continue;
        }
        quoziente.frase = std::move(frase);
        passi.aggiungi(std::move(quoziente));
        // The remainder under the partial dividend, and the next digit brought down beside it.
        parziale -= prodotto;
        Passo resto;
        // The product row and the remainder row of this digit, where the grid has them, are filled
        // in one step.
        if (k < g.prodotti.size()) {
            const Fila& p = g.prodotti[k];
            for (int x = p.da; x < p.a; ++x) {
                passi.prendi(resto, p.riga, x);
            }
        }
        if (k < g.intermedi.size()) {
            const Fila& f = g.intermedi[k];
            for (int x = f.da; x < f.a; ++x) {
                passi.prendi(resto, f.riga, x);
            }
            rigaCorrente = f.riga;
        }
        ++k;
        // A 0 digit reaches here only as the first digit, when the dividend is smaller than the
        // divisor. Its remainder is the whole partial dividend.
        std::string dettaglio = cifra > 0
                                    ? numero(parziale + prodotto) + " - " + numero(prodotto) +
                                          " = " + numero(parziale) + ", scrivi " + numero(parziale)
                                    : "Resta " + numero(parziale) + ", scrivilo sotto";
        if (abbassa && rigaCorrente >= 0) {
            passi.prendi(resto, rigaCorrente, c + 1);
            dettaglio += " e abbassa " + colArticolo(cifraA(c + 1));
        }
        resto.frase = std::move(dettaglio);
        passi.aggiungi(std::move(resto));
    }
    // After the last digit, the partial dividend holds the final remainder: 457 : 8 ends with 57 -
    // 56 = 1.
    if (g.resto) {
        Passo fine;
        for (int x = g.resto->da; x < g.resto->a; ++x) {
            passi.prendi(fine, g.resto->riga, x);
        }
        fine.frase = "Il resto è " + numero(parziale) + ": scrivilo dopo la r";
        passi.aggiungi(std::move(fine));
    }
}

}  // namespace

// A square counts as the pupil's only when a digit is meant to go there and the pupil, not the
// program, writes it.
bool dellAlunno(const Griglia& griglia, int riga, int colonna) {
    const Quadretto& q = griglia(riga, colonna);
    return q.mano == Mano::alunno && eCifra(q.carattere);
}

// The steps come in the order the pupil works, each square in at most one step.
std::vector<Passo> passi(const Griglia& griglia) {
    Passi tutti(griglia);
    switch (griglia.genere) {
        case Genere::addizione:
            addizione(griglia, tutti);
            break;
        case Genere::sottrazione:
            sottrazione(griglia, tutti);
            break;
        case Genere::moltiplicazione:
            moltiplicazione(griglia, tutti);
            break;
        case Genere::divisione:
            divisione(griglia, tutti);
            break;
    }
    return tutti.fine();
}

// Only a multiplication or division whose last term is 10, 100 or 1.000 has a step. Any other
// operation, or one risolvi cannot solve, gives nullopt. "12,5 x 100 =" gives "Per 100 la virgola
// va 2 posti a destra: " and then the result.
std::optional<std::string> passoInRiga(const Operazione& operazione) {
    const auto risultato = risolvi(operazione);
    const bool perODiviso =
        operazione.genere == Genere::moltiplicazione || operazione.genere == Genere::divisione;
    if (!risultato || !perODiviso) {
        return std::nullopt;
    }
    // "12,5 x 100 =": the last term, and what it does to the comma.
    struct Potenza {
        Millesimi valore;
        std::string_view testo;
        int zeri;
    };
    constexpr std::array<Potenza, 3> kPotenze = {
        {{interi(10), "10", 1}, {interi(100), "100", 2}, {interi(1000), "1.000", 3}}};
    const Millesimi termine = operazione.termini.back();
    // Only the last term is checked, so 100 x 12,5 gives no step.
    const auto p = std::find_if(kPotenze.begin(), kPotenze.end(),
                                [&](const Potenza& x) { return x.valore == termine; });
    if (p == kPotenze.end()) {
        return std::nullopt;
    }
    const bool per = operazione.genere == Genere::moltiplicazione;
    const std::string posti = p->zeri == 1 ? "1 posto" : std::to_string(p->zeri) + " posti";
    return std::string(per ? "Per " : "Diviso ") + std::string(p->testo) + " la virgola va " +
           posti + (per ? " a destra" : " a sinistra") + ": " + testoRisultato(*risultato);
}

std::optional<std::string> passoInRiga(std::string_view operazione) {
    // A text leggiOperazione cannot read gives nullopt.
    const auto op = leggiOperazione(operazione);
    return op ? passoInRiga(*op) : std::nullopt;
}

}  // namespace numerello

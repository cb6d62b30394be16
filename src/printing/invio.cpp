// SPDX-License-Identifier: GPL-3.0-or-later
#include "invio.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <langinfo.h>
#include <unistd.h>
#include <QFile>
#include <QSize>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "interruzione.h"

namespace numerello {

QString inviaAllaStampante(const QString& stampante, const QString& file, const QString& titolo) {
    const QByteArray nome = stampante.toUtf8();
    const QByteArray percorso = QFile::encodeName(file);
    const QByteArray titoloUtf8 = titolo.toUtf8();
    const int lavoro =
        cupsPrintFile(nome.constData(), percorso.constData(), titoloUtf8.constData(), 0, nullptr);
    if (lavoro > 0) {
        return {};
    }
    const char* motivo = cupsLastErrorString();
    return motivo != nullptr && *motivo != '\0' ? QString::fromUtf8(motivo)
                                                : QStringLiteral("errore sconosciuto");
}

StatoCoda statoCoda(const QString& stampante) {
    StatoCoda stato;
    const QByteArray nome = stampante.toUtf8();
    cups_dest_t* coda = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.constData(), nullptr);
    if (coda == nullptr) {
        return stato;
    }
    const auto opzione = [coda](const char* chiave) {
        const char* valore = cupsGetOption(chiave, coda->num_options, coda->options);
        return valore != nullptr ? QString::fromUtf8(valore) : QString();
    };
    // IPP printer-state 5 is "stopped": CUPS holds the jobs until the queue is resumed.
    constexpr int kFerma = 5;
    stato.inPausa = opzione("printer-state").toInt() == kFerma;
    stato.accettaLavori = opzione("printer-is-accepting-jobs")
                              .compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0;
    stato.motivo = opzione("printer-state-message");
    cupsFreeDests(1, coda);
    return stato;
}

namespace {

/// A queue's name as Qt's print support names it: "coda", or "coda/istanza" for an instance.
QString nomeDi(const cups_dest_t& coda) {
    QString nome = QString::fromUtf8(coda.name);
    if (coda.instance != nullptr) {
        nome += u'/' + QString::fromUtf8(coda.instance);
    }
    return nome;
}

/// The queues the print system knows, freed when done.
class Code {
  public:
    Code() : numero_(cupsGetDests(&code_)) {}
    ~Code() { cupsFreeDests(numero_, code_); }
    Code(const Code&) = delete;
    Code& operator=(const Code&) = delete;
    std::span<const cups_dest_t> tutte() const {
        return {code_, static_cast<std::size_t>(std::max(numero_, 0))};
    }

  private:
    cups_dest_t* code_ = nullptr;
    int numero_ = 0;
};

}  // namespace

QStringList nomiCode() {
    QStringList nomi;
    const Code code;
    for (const cups_dest_t& coda : code.tutte()) {
        nomi.append(nomeDi(coda));
    }
    return nomi;
}

QString codaPredefinita() {
    const Code code;
    for (const cups_dest_t& coda : code.tutte()) {
        if (coda.is_default != 0) {
            return nomeDi(coda);
        }
    }
    return {};
}

namespace {

/// The queue named `coda` ("coda" or "coda/istanza"), freed when done; null when the print system
/// does not know it.
std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> destinazioneDi(const QString& coda) {
    const QByteArray nome = coda.section(u'/', 0, 0).toUtf8();
    const QByteArray istanza = coda.section(u'/', 1, 1).toUtf8();
    cups_dest_t* destinazione =
        coda.isEmpty() ? nullptr
                       : cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.constData(),
                                          istanza.isEmpty() ? nullptr : istanza.constData());
    return {destinazione, [](cups_dest_t* d) { cupsFreeDests(d != nullptr ? 1 : 0, d); }};
}

}  // namespace

bool codaEsiste(const QString& coda) {
    return destinazioneDi(coda) != nullptr;
}

namespace {

/// A queue's paper as its description names it: size in points and name, in plain types, so
/// that a question left unanswered on its own thread holds nothing of Qt.
struct Carta {
    int larghezza = 0;
    int altezza = 0;
    std::string nome;
};

QPageSize formatoDi(const std::optional<Carta>& carta) {
    if (!carta) {
        return {};
    }
    return QPageSize(QSize(carta->larghezza, carta->altezza), QString::fromStdString(carta->nome));
}

// The paper is read from the queue's PPD as Qt's printer dialog reads it, so that the command
// line and the windows print on the same paper. CUPS marks the PPD interface as deprecated in
// favour of cupsCopyDestInfo, which reads the paper of driverless queues differently.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
/// The default paper of the queue `destinazione` (named `nome`), as its PPD and the user's
/// options for it set it.
std::optional<Carta> cartaDi(const cups_dest_t& destinazione, const char* nome) {
    const char* ppd = cupsGetPPD(nome);
    if (ppd == nullptr) {
        return std::nullopt;
    }
    ppd_file_t* descrizione = ppdOpenFile(ppd);
    ::unlink(ppd);
    if (descrizione == nullptr) {
        return std::nullopt;
    }
    const std::unique_ptr<ppd_file_t, void (*)(ppd_file_t*)> chiudi(descrizione, ppdClose);
    ppdMarkDefaults(descrizione);
    cupsMarkOptions(descrizione, destinazione.num_options, destinazione.options);
    const ppd_choice_t* scelta = ppdFindMarkedChoice(descrizione, "PageSize");
    if (scelta == nullptr) {
        return std::nullopt;
    }
    const ppd_size_t* misura = ppdPageSize(descrizione, scelta->choice);
    if (misura == nullptr) {
        return std::nullopt;
    }
    // In points, as Qt rounds them.
    return Carta{qRound(misura->width), qRound(misura->length), scelta->text};
}
#pragma GCC diagnostic pop

/// The paper of the default queue; nullopt when there is none or it does not say.
std::optional<Carta> cartaPredefinita() {
    cups_dest_t* predefinita = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (predefinita == nullptr) {
        return std::nullopt;
    }
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> libera(
        predefinita, [](cups_dest_t* d) { cupsFreeDests(1, d); });
    return cartaDi(*predefinita, predefinita->name);
}

}  // namespace

QPageSize formatoCoda(const QString& coda) {
    const auto destinazione = destinazioneDi(coda);
    if (destinazione == nullptr) {
        return {};
    }
    const QByteArray nome = coda.section(u'/', 0, 0).toUtf8();
    return formatoDi(cartaDi(*destinazione, nome.constData()));
}

QPageSize formatoLocale() {
    // glibc gives the locale's paper in millimetres; a locale that does not say reads as A4.
    const auto millimetri = [](nl_item voce) {
        return static_cast<int>(reinterpret_cast<std::intptr_t>(::nl_langinfo(voce)));
    };
    const int larghezza = millimetri(_NL_PAPER_WIDTH);
    const int altezza = millimetri(_NL_PAPER_HEIGHT);
    if (larghezza <= 0 || altezza <= 0) {
        return QPageSize(QPageSize::A4);
    }
    const QPageSize::PageSizeId noto =
        QPageSize::id(QSizeF(larghezza, altezza), QPageSize::Millimeter, QPageSize::FuzzyMatch);
    return noto != QPageSize::Custom ? QPageSize(noto)
                                     : QPageSize(QSizeF(larghezza, altezza), QPageSize::Millimeter);
}

bool finitaEntro(std::chrono::milliseconds limite, std::function<void()> domanda) {
    struct Stato {
        std::mutex mutex;
        std::condition_variable finita;
        bool fatto = false;
    };
    const auto stato = std::make_shared<Stato>();
    try {
        std::thread([stato, domanda = std::move(domanda)] {
            domanda();
            const std::lock_guard chiuso(stato->mutex);
            stato->fatto = true;
            stato->finita.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    // In short steps, so that a signal stops the wait at once.
    constexpr auto kPasso = std::chrono::milliseconds(50);
    const auto fine = std::chrono::steady_clock::now() + limite;
    std::unique_lock chiuso(stato->mutex);
    while (!stato->fatto) {
        if (Interruzione::chiesta() || std::chrono::steady_clock::now() >= fine) {
            return false;
        }
        stato->finita.wait_for(chiuso, kPasso);
    }
    return true;
}

std::optional<QPageSize> formatoPredefinitoEntro(std::chrono::milliseconds limite) {
    const auto carta = chiediEntro<std::optional<Carta>>(limite, cartaPredefinita);
    if (!carta) {
        return std::nullopt;
    }
    const QPageSize formato = formatoDi(*carta);
    return formato.isValid() ? formato : formatoLocale();
}

GanciCoda& ganciCoda() {
    static GanciCoda g{inviaAllaStampante, statoCoda};
    return g;
}

void ripristinaGanciCoda() {
    ganciCoda() = GanciCoda{inviaAllaStampante, statoCoda};
}

}  // namespace numerello

// SPDX-License-Identifier: GPL-3.0-or-later
#include "invio.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>
#include <QFile>
#include <QSize>
#include <algorithm>
#include <memory>
#include <span>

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

// The paper is read from the queue's PPD as Qt's printer dialog reads it, so that the command
// line and the windows print on the same paper. CUPS marks the PPD interface as deprecated in
// favour of cupsCopyDestInfo, which reads the paper of driverless queues differently.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
QPageSize formatoCoda(const QString& coda) {
    const auto destinazione = destinazioneDi(coda);
    if (destinazione == nullptr) {
        return {};
    }
    const QByteArray nome = coda.section(u'/', 0, 0).toUtf8();
    const char* ppd = cupsGetPPD(nome.constData());
    if (ppd == nullptr) {
        return {};
    }
    ppd_file_t* descrizione = ppdOpenFile(ppd);
    ::unlink(ppd);
    if (descrizione == nullptr) {
        return {};
    }
    const std::unique_ptr<ppd_file_t, void (*)(ppd_file_t*)> chiudi(descrizione, ppdClose);
    ppdMarkDefaults(descrizione);
    cupsMarkOptions(descrizione, destinazione->num_options, destinazione->options);
    const ppd_choice_t* scelta = ppdFindMarkedChoice(descrizione, "PageSize");
    if (scelta == nullptr) {
        return {};
    }
    const ppd_size_t* misura = ppdPageSize(descrizione, scelta->choice);
    if (misura == nullptr) {
        return {};
    }
    // In points, as Qt rounds them.
    return QPageSize(QSize(qRound(misura->width), qRound(misura->length)),
                     QString::fromUtf8(scelta->text));
}
#pragma GCC diagnostic pop

GanciCoda& ganciCoda() {
    static GanciCoda g{inviaAllaStampante, statoCoda};
    return g;
}

void ripristinaGanciCoda() {
    ganciCoda() = GanciCoda{inviaAllaStampante, statoCoda};
}

}  // namespace numerello

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controllopdf.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

#include "motivi.h"
#include "nometemporaneo.h"
#include "utf8.h"

namespace numerello::rigacomando {

namespace fs = std::filesystem;

namespace {

/// The --pdf name that means standard output.
constexpr std::string_view kStandardOutput = "-";

/// A path without "." and empty names, its ".." taken back where a name comes before them
/// (above the root they go), without a '/' at the end: "a/./b/../c/" is "a/c".
std::string percorsoPulito(const fs::path& percorso) {
    std::string pulito = percorso.lexically_normal().native();
    while (pulito.size() > 1 && pulito.ends_with('/')) {
        pulito.pop_back();
    }
    return pulito.empty() ? "." : pulito;
}

/// The folder of a path as it is written: "." for a bare name, "/" for a name in the root.
fs::path cartellaDi(const fs::path& percorso) {
    const fs::path cartella = percorso.parent_path();
    return cartella.empty() ? fs::path(".") : cartella;
}

/// A path from the root: a relative one from the working folder, cleaned; a '/' at the end
/// stays, so that its folder is the path itself. None when the working folder cannot be known
/// (it was deleted).
std::optional<fs::path> assoluto(const fs::path& percorso) {
    std::error_code errore;
    const fs::path intero = percorso.is_absolute() ? percorso : fs::absolute(percorso, errore);
    if (errore) {
        return std::nullopt;
    }
    std::string pulito = percorsoPulito(intero);
    if (percorso.native().ends_with('/') && pulito != "/") {
        pulito += '/';
    }
    return fs::path(pulito);
}

/// A folder of the user's as the messages name it: from the root where that can be known, as
/// it was written otherwise; never an empty name.
std::string cartellaDetta(const fs::path& cartella) {
    const auto intera = assoluto(cartella);
    return citato(intera ? percorsoPulito(*intera) : percorsoPulito(cartella));
}

/// Where a symbolic link leads, from the root (as written when that cannot be known).
std::string destinazione(const fs::path& collegamento) {
    std::error_code errore;
    const fs::path meta = fs::read_symlink(collegamento, errore);
    if (errore || meta.empty()) {
        return {};
    }
    if (meta.is_absolute()) {
        return percorsoPulito(meta);
    }
    const auto da = assoluto(collegamento);
    return percorsoPulito(cartellaDi(da.value_or(collegamento)) / meta);
}

/// The kind of a file that is not a regular one, as the messages name it.
std::string_view specie(fs::file_type tipo) {
    switch (tipo) {
        case fs::file_type::fifo:
            return "una pipe con nome (FIFO)";
        case fs::file_type::character:
        case fs::file_type::block:
            return "un dispositivo";
        case fs::file_type::socket:
            return "un socket";
        default:
            return "un file speciale";
    }
}

std::string troppoLungo(const std::string& file) {
    return citato(file) + " ha un percorso troppo lungo: un percorso pu\u00f2 avere al massimo " +
           std::to_string(PATH_MAX - 1) + " byte";
}

/// Whether the working folder was deleted while the program stood in it.
bool cartellaDiLavoroCancellata() {
    std::error_code errore;
    [[maybe_unused]] const fs::path lavoro = fs::current_path(errore);
    return errore.value() == ENOENT;
}

/// Why the folder of a --pdf file cannot take it; none when it exists and may be written.
std::optional<std::string> controllaCartella(const fs::path& cartella) {
    std::error_code errore;
    const fs::file_status stato = fs::status(cartella, errore);
    if (!cartella.is_absolute() && cartellaDiLavoroCancellata()) {
        // The working folder was deleted while the shell stood in it: nothing can be made there.
        return std::string(
            "la cartella di lavoro non c'\u00e8 pi\u00f9 (\u00e8 stata cancellata); "
            "--pdf vuole un file in una cartella che c'\u00e8");
    }
    if (errore.value() == ENOENT || errore.value() == ENOTDIR ||
        (!errore && !fs::is_directory(stato))) {
        return "la cartella " + cartellaDetta(cartella) + " di --pdf non esiste";
    }
    if (errore) {
        return "la cartella " + cartellaDetta(cartella) +
               " di --pdf non si pu\u00f2 raggiungere: " + motivoDiSistema(errore.value());
    }
    if (::access(cartella.c_str(), W_OK | X_OK) != 0) {
        return "nella cartella " + cartellaDetta(cartella) +
               " non si pu\u00f2 scrivere: " + motivoDiSistema(errno);
    }
    return std::nullopt;
}

}  // namespace

std::variant<Uscita, std::string> uscitaPdf(const std::string& nome) {
    if (nome == kStandardOutput) {
        return Uscita{Uscita::Verso::standardOutput, nome};
    }
    if (auto problema = controllaPdf(nome)) {
        return std::move(*problema);
    }
    return Uscita{Uscita::Verso::pdf, nome};
}

std::optional<std::string> controllaPdf(const std::string& file) {
    if (file.empty()) {
        return "--pdf vuole il nome di un file";
    }
    if (!utf8Valido(file)) {
        // Decoded, such a name would name another file.
        return citato(file) +
               " ha byte che non sono UTF-8, la codifica dei nomi dei file qui; --pdf vuole un "
               "nome scritto in UTF-8";
    }
    const fs::path percorso(file);
    // The folder as given (a relative one from the working folder, whose name, read as text,
    // could name another folder); its absolute path only in the messages.
    const fs::path cartella = cartellaDi(percorso);
    const std::size_t lunghezzaNome = file.size() - (file.rfind('/') + 1);
    // A path longer than the system takes cannot even be looked at: said first, rather than as a
    // folder that is not there.
    if (cartella.native().size() >= PATH_MAX) {
        return troppoLungo(file);
    }
    std::error_code errore;
    const fs::file_status stato = fs::symlink_status(percorso, errore);
    const bool esiste = !errore && fs::exists(stato);
    if (fs::is_symlink(stato)) {
        return citato(file) +
               " \u00e8 un collegamento simbolico e --pdf non scrive attraverso i "
               "collegamenti; si pu\u00f2 indicare il file a cui porta, " +
               citato(destinazione(percorso));
    }
    if (fs::is_directory(stato)) {
        return citato(file) + " \u00e8 una cartella; --pdf vuole il nome di un file";
    }
    if (const auto problema = controllaCartella(cartella)) {
        return problema;
    }
    const long lunghezzaMassima = ::pathconf(cartella.c_str(), _PC_NAME_MAX);
    const auto nomeMassimo =
        static_cast<std::size_t>(lunghezzaMassima > 0 ? lunghezzaMassima : NAME_MAX);
    if (lunghezzaNome > nomeMassimo) {
        return citato(file) + " ha un nome troppo lungo: " + std::to_string(lunghezzaNome) +
               " byte, e qui un nome ne pu\u00f2 avere al massimo " + std::to_string(nomeMassimo);
    }
    // The temporary file made beside it must fit too: said now, not when the finished document
    // takes its name.
    const std::size_t lunghezzaTemporaneo = temporanei::modelloNome(::getpid()).size();
    if (cartella.native().size() + 1 + std::max(lunghezzaNome, lunghezzaTemporaneo) >= PATH_MAX) {
        return troppoLungo(file);
    }
    if (esiste && !fs::is_regular_file(stato)) {
        return citato(file) + " \u00e8 " + std::string(specie(stato.type())) +
               ", non un file; --pdf scrive solo file normali";
    }
    constexpr fs::perms kScrittura =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (esiste && ((stato.permissions() & kScrittura) == fs::perms::none ||
                   ::access(file.c_str(), W_OK) != 0)) {
        return citato(file) +
               " \u00e8 protetto dalla scrittura e --pdf non lo sostituisce; se va sostituito, "
               "prima lo si rende scrivibile (chmod u+w)";
    }
    // In a folder with the sticky bit (as /tmp) only the owner of a file, of the folder or the
    // administrator may replace it.
    struct stat statoFile {};
    struct stat statoCartella {};
    if (esiste && ::geteuid() != 0 && ::lstat(file.c_str(), &statoFile) == 0 &&
        ::stat(cartella.c_str(), &statoCartella) == 0 && (statoCartella.st_mode & S_ISVTX) != 0 &&
        statoFile.st_uid != ::geteuid() && statoCartella.st_uid != ::geteuid()) {
        return citato(file) +
               " \u00e8 di un altro utente, in una cartella dove ognuno sostituisce solo i "
               "propri file; si pu\u00f2 scegliere un altro nome";
    }
    return std::nullopt;
}

}  // namespace numerello::rigacomando

// Texts and files of the whole-presentation commands.
#include "addin/WorkTexts.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "addin/PelorinProject.h"
#include "automation/Error.h"
#include "platform/Platform.h"

namespace addin {
namespace {

// Turns results of the whole-presentation commands into messages in the stored interface language
// and writes the files those commands make. A message is picked from a table by text and language,
// then its markers are filled in. A whole file goes to a temporary neighbour first and takes the
// final name by a rename, while a report is appended to in place. Both ways of writing end a
// failure in the same automation error, which names the file the caller asked for and not the
// temporary one.
constexpr int32_t kPathFileAccessError = 75;

// English, French, German, Spanish.
using Texts = std::array<const char*, 4>;

// Each table is a local static, so the returned reference stays valid after the call. The order of
// its four texts is a contract with the numeric values of StoredLanguage(), which index it
// directly: a new language needs an entry in every table, at the same position.
const Texts& TextsOf(WorkText text) {
    static const Texts extracted{"%1 segments were written to %2.", "%1 segments ont été écrits dans %2.",
                                 "%1 Segmente wurden in %2 geschrieben.", "Se escribieron %1 segmentos en %2."};
    static const Texts cleaned{
        "The sources of %1 translated segments were removed. %2 segments are not translated yet and stay as they are.",
        "Les sources de %1 segments traduits ont été supprimées. %2 segments ne sont pas encore traduits et restent tels quels.",
        "Die Ausgangstexte von %1 übersetzten Segmenten wurden entfernt. %2 Segmente sind noch nicht übersetzt und bleiben unverändert.",
        "Se eliminaron los originales de %1 segmentos traducidos. %2 segmentos aún no están traducidos y quedan como están."};
    static const Texts statistics{"The statistics of this presentation were added to %1.",
                                  "Les statistiques de cette présentation ont été ajoutées à %1.",
                                  "Die Statistik dieser Präsentation wurde an %1 angefügt.",
                                  "Las estadísticas de esta presentación se añadieron a %1."};
    static const Texts analysis{"The report was written to %1.", "Le rapport a été écrit dans %1.",
                                "Der Bericht wurde in %1 geschrieben.", "El informe se escribió en %1."};
    static const Texts noMemory{"No translation memory is open: every segment counts as new.",
                                "Aucune mémoire de traduction n'est ouverte : chaque segment compte comme nouveau.",
                                "Kein Translation Memory ist geöffnet: jedes Segment zählt als neu.",
                                "No hay ninguna memoria de traducción abierta: cada segmento cuenta como nuevo."};
    static const Texts saveFirst{"Save the presentation first: its text is extracted to a file beside it.",
                                 "Enregistrez d'abord la présentation : son texte est extrait dans un fichier à côté d'elle.",
                                 "Speichern Sie die Präsentation zuerst: ihr Text wird in eine Datei neben ihr extrahiert.",
                                 "Guarde primero la presentación: su texto se extrae a un archivo junto a ella."};
    switch (text) {
    case WorkText::Extracted: return extracted;
    case WorkText::CleanedUp: return cleaned;
    case WorkText::StatisticsWritten: return statistics;
    case WorkText::AnalysisWritten: return analysis;
    case WorkText::NoMemory: return noMemory;
    // Leaves the switch for the return below it, so the function ends in a return on every path.
    case WorkText::SaveFirst: break;
    }
    return saveFirst;
}

// The search resumes behind the inserted value, so a value that itself holds the marker is not
// replaced again and the loop ends. The marker must not be empty: it would be found at every
// position without end.
void ReplaceAll(std::string& text, const std::string& marker, const std::string& value) {
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
}

// Error 75 stays the number callers rely on; the description says why, in the system's words.
[[noreturn]] void CannotWrite(const std::string& path, int systemError) {
    // A system error of 0 means no cause was recorded, and the sentence then ends after "written"
    // without a colon.
    const std::string reason = systemError ? ": " + std::string(std::strerror(systemError)) : std::string();
    throw automation::Error(kPathFileAccessError, kErrorSource, "The file " + path + " cannot be written" + reason + ".");
}

}  // namespace

std::string WorkMessage(WorkText text, const std::string& first, const std::string& second) {
    // Works on a copy, so the table keeps its markers. With "12" and "a.xlf" the English extract
    // text becomes "12 segments were written to a.xlf."
    std::string message = TextsOf(text)[static_cast<std::size_t>(StoredLanguage())];
    ReplaceAll(message, "%1", first);
    ReplaceAll(message, "%2", second);
    return message;
}

void Inform(const std::string& message) {
    platform::Current().dialogs().MessageBox({message, Text(AddInText::Title, StoredLanguage()), platform::MsgBoxButtons::OK,
                                              platform::MsgBoxIcon::Information});
}

void WriteWholeFile(const std::string& path, const std::string& content) {
    // Beside the target, so the rename stays within one directory and needs no copy between
    // volumes.
    const std::string temporary = path + ".partial";
    {
        // The streams do not clear errno; without this an older error could be reported as the
        // reason.
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        bool written = out && out.write(content.data(), static_cast<std::streamsize>(content.size())) && out.flush();
        if (written) {
            // Closing can still fail after a good flush, so the stream is asked once more before
            // the file counts as complete.
            out.close();
            written = !out.fail();
        }
        if (!written) {
            // Kept before the close and the removal, which may change errno themselves. The file
            // is closed first because Windows does not delete an open one.
            const int systemError = errno;
            out.close();
            std::remove(temporary.c_str());
            CannotWrite(path, systemError);
        }
    }
    std::error_code error;
    // Runs after the block above has ended and the stream is closed. Until this step succeeds a
    // file already at the path is untouched; a failure removes the temporary one.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        CannotWrite(path, error.value());
    }
}

void AppendToFile(const std::string& path, const std::string& content, bool clearFirst) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | (clearFirst ? std::ios::trunc : std::ios::app));
    // The flush brings out a full disk here; left to the destructor, the error would be lost. The
    // content goes straight into the file, so a failure may leave part of it there.
    if (!out || !out.write(content.data(), static_cast<std::streamsize>(content.size())) || !out.flush()) CannotWrite(path, errno);
}

std::string BesidePresentation(const std::string& fullName, const std::string& suffix) {
    std::filesystem::path path(fullName);
    // Takes off the last extension only: "talk.v2.pptx" with the suffix ".xlf" gives
    // "talk.v2.xlf". The suffix has to bring its own dot.
    path.replace_extension();
    return path.string() + suffix;
}

}  // namespace addin

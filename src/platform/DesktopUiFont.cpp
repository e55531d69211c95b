// Reading the desktop's configured interface font from its settings files.
#include "platform/DesktopUiFont.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ProfileReader.h"

// Finds the family name of the desktop's interface font by asking several sources in turn and
// taking the first answer that is not empty. KDE's settings come first, then gsettings for
// desktops with a known schema, then the GTK settings files. The raw text passes through one of
// two parsers: a Qt setting is cut at its first comma, a Pango description loses its size and
// style words from the end. A source that fails gives an empty string, which is what moves the
// search on to the next.
extern char** environ;

namespace platform {

namespace {

// Pango's style, weight, stretch and variant words, as they stand between family and size.
constexpr std::array<std::string_view, 30> kPangoStyleWords = {
    "Normal",    "Roman",       "Oblique",     "Italic",          "Small-Caps",  "Thin",
    "Ultra-Light", "Extra-Light", "Light",     "Semi-Light",      "Demi-Light",  "Book",
    "Regular",   "Medium",      "Semi-Bold",   "Demi-Bold",       "Bold",        "Ultra-Bold",
    "Extra-Bold", "Heavy",      "Black",       "Ultra-Heavy",     "Extra-Heavy", "Ultra-Condensed",
    "Extra-Condensed", "Condensed", "Semi-Condensed", "Semi-Expanded", "Expanded", "Extra-Expanded"};

// Returns a view into the caller's text, which must outlive it. Blanks and quotes form one set, so
// the printed "'Cantarell 11'" followed by a newline loses the newline and both quotes in one
// pass.
std::string_view Trimmed(std::string_view text) {
    static constexpr const char* kBlanksAndQuotes = " \t\r\n\"'";
    const auto first = text.find_first_not_of(kBlanksAndQuotes);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanksAndQuotes);
    return text.substr(first, last - first + 1);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// Accepts "11", "10.5" and "12px". A bare "px" is too short to lose its suffix and fails the digit
// test.
bool IsSize(std::string_view word) {
    if (word.size() > 2 && word.substr(word.size() - 2) == "px") word.remove_suffix(2);
    if (word.empty()) return false;
    for (char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    }
    return true;
}

bool IsStyleWord(std::string_view word) {
    for (std::string_view style : kPangoStyleWords) {
        if (EqualsNoCase(word, style)) return true;
    }
    return false;
}

std::string ConfigHome() {
    // An empty variable counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

// What `gsettings get <schema> font-name` prints ("'Cantarell 11'"), or "" when it cannot run.
// The key is read from the user's settings database; no shell sees the arguments.
std::string GsettingsFontName(const std::string& schema) {
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these actions in the order they were added: its standard output becomes
    // the pipe, the read end is closed and error messages are discarded.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    const char* argv[] = {"gsettings", "get", schema.c_str(), "font-name", nullptr};
    pid_t pid = 0;
    const bool started =
        ::posix_spawnp(&pid, "gsettings", &actions, nullptr, const_cast<char* const*>(argv), environ) == 0;
    // The parent closes its own write end next; while that stayed open, the read loop below would
    // never reach end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string printed;
    if (started) {
        // The pipe is drained before waiting, because a child blocked on a full pipe would never
        // exit.
        char buffer[256];
        ssize_t got = 0;
        while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) printed.append(buffer, static_cast<std::size_t>(got));
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Output of a run that failed or was killed is dropped, so a partial answer is not parsed
        // as a font.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) printed.clear();
    }
    ::close(out[0]);
    return printed;
}

}  // namespace

// For "ubuntu:GNOME" the first pass tests "ubuntu" and finds nothing, start moves to 7, and the
// second pass matches "GNOME". Names compare without regard to case.
std::string InterfaceFontSchemaOf(std::string_view currentDesktops) {
    // A colon-separated list, most specific first.
    std::size_t start = 0;
    while (start <= currentDesktops.size()) {
        const auto colon = currentDesktops.find(':', start);
        const std::string_view desktop =
            currentDesktops.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
        if (EqualsNoCase(desktop, "MATE")) return "org.mate.interface";
        if (EqualsNoCase(desktop, "X-Cinnamon") || EqualsNoCase(desktop, "Cinnamon")) {
            return "org.cinnamon.desktop.interface";
        }
        for (std::string_view gnome : {"GNOME", "Unity", "Budgie", "Pantheon", "GNOME-Flashback"}) {
            if (EqualsNoCase(desktop, gnome)) return "org.gnome.desktop.interface";
        }
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    return {};
}

// "DejaVu Sans Bold Italic 10" splits into five words; "10" goes as the size, then "Italic" and
// "Bold" as styles, which leaves "DejaVu Sans".
std::string FamilyOfPangoDescription(std::string_view description) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    description = Trimmed(description);
    while (start < description.size()) {
        const auto blank = description.find_first_of(" \t", start);
        const auto end = blank == std::string_view::npos ? description.size() : blank;
        // Skips the empty pieces that repeated blanks produce.
        if (end > start) words.push_back(description.substr(start, end - start));
        start = end + 1;
    }
    // The size and the style words come last; a family always keeps its first word.
    if (words.size() > 1 && IsSize(words.back())) words.pop_back();
    while (words.size() > 1 && IsStyleWord(words.back())) words.pop_back();
    // The words are joined again before the comma is sought, as a family may have several: "Noto
    // Sans, Cantarell 10" becomes "Noto Sans, Cantarell" and then "Noto Sans".
    std::string families;
    for (std::string_view word : words) {
        if (!families.empty()) families += ' ';
        families += word;
    }
    // A list of families: the first is the one asked for.
    const std::string_view first = Trimmed(std::string_view(families).substr(0, families.find(',')));
    return std::string(first);
}

// Without a comma find gives npos, and the whole setting is taken as the family.
std::string FamilyOfQtFontSetting(std::string_view setting) {
    return std::string(Trimmed(setting.substr(0, setting.find(','))));
}

std::string ConfiguredUiFontFamily() {
    const std::string config = ConfigHome();
    if (std::string kde = FamilyOfQtFontSetting(ReadProfileString(config + "/kdeglobals", "General", "font")); !kde.empty()) {
        return kde;
    }
    const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
    // An unset variable is passed as "", which yields no schema, so gsettings is not started.
    if (const std::string schema = InterfaceFontSchemaOf(desktops ? desktops : ""); !schema.empty()) {
        if (std::string gnome = FamilyOfPangoDescription(GsettingsFontName(schema)); !gnome.empty()) return gnome;
    }
    // The user's files come before the system's, and GTK 4 before GTK 3 within each pair.
    for (const std::string& file : {config + "/gtk-4.0/settings.ini", config + "/gtk-3.0/settings.ini",
                                    std::string("/etc/gtk-4.0/settings.ini"), std::string("/etc/gtk-3.0/settings.ini")}) {
        if (std::string gtk = FamilyOfPangoDescription(ReadProfileString(file, "Settings", "gtk-font-name")); !gtk.empty()) {
            return gtk;
        }
    }
    return {};
}

}  // namespace platform

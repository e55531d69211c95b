// corvane: the command-line tool for translation memories. Argument parsing and dispatch only.
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "Commands.h"

namespace {

constexpr const char* kUsageText =
    "usage: corvane COMMAND ...\n"
    "  create FILE --source LANG --target LANG   make a new, empty memory\n"
    "  import FILE DATA.tmx|DATA.tbx|DATA.csv|DATA.tsv\n"
    "                                           add units (TMX) or terms (TBX, CSV, TSV), all or nothing\n"
    "  export FILE OUT.tmx                      write every unit as TMX 1.4b\n"
    "  info FILE                                languages, counts, write protection\n"
    "  search FILE TEXT                         ranked matches with their values\n"
    "  concordance FILE PHRASE                  units whose source or target holds the phrase\n"
    "  terms FILE TEXT                          terms of the glossary found in the text\n"
    "      search, concordance and terms take --json (a JSON array) and --queries LIST\n"
    "      (one query per line of LIST, one JSON array per line of output);\n"
    "      search also takes --min N (minimum value, default the setting) and --max N\n"
    "  protect FILE on|off                      set or clear the memory's write protection\n"
    "  copy SRC DST                             every unit and term of SRC into DST (made when missing)\n"
    "      FILE, SRC and DST are memory files or server memories (postgresql://... or host=... dbname=...)\n"
    "  register | unregister                    (un)register the segment-lookup control in the class store\n"
    "  typelib [--json]                         print Corvane's interfaces\n";

// Options that take a value; every other "--x" is a flag.
const std::set<std::string> kValued = {"--source", "--target", "--queries", "--min", "--max"};

bool Parse(int argc, char** argv, corvanetool::CommandLine& line) {
    if (argc < 2) return false;
    line.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
            if (kValued.count(arg)) {
                if (i + 1 >= argc) {
                    std::fprintf(stderr, "corvane: %s needs a value\n", arg.c_str());
                    return false;
                }
                line.options[arg] = argv[++i];
            } else {
                line.options[arg] = "";
            }
        } else {
            line.positional.push_back(std::move(arg));
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    corvanetool::CommandLine line;
    if (!Parse(argc, argv, line)) {
        std::fputs(kUsageText, stderr);
        return corvanetool::kUsage;
    }
    static const std::map<std::string, std::function<int(const corvanetool::CommandLine&)>> commands = {
        {"create", corvanetool::Create},          {"import", corvanetool::Import},
        {"export", corvanetool::Export},          {"info", corvanetool::Info},
        {"search", corvanetool::Search},          {"concordance", corvanetool::Concordance},
        {"terms", corvanetool::Terms},            {"protect", corvanetool::Protect},
        {"register", corvanetool::Register},      {"unregister", corvanetool::Register},
        {"typelib", corvanetool::TypeLibrary},    {"copy", corvanetool::Copy},
    };
    if (line.command == "help" || line.command == "--help" || line.command == "-h") {
        std::fputs(kUsageText, stdout);
        return corvanetool::kOk;
    }
    auto it = commands.find(line.command);
    if (it == commands.end()) {
        std::fprintf(stderr, "corvane: unknown command '%s'\n", line.command.c_str());
        std::fputs(kUsageText, stderr);
        return corvanetool::kUsage;
    }
    return it->second(line);
}

// corvane: the command-line tool for translation memories. The commands register themselves
// (Commands.cpp and its siblings); this file only starts the shared command line.
#include "Commands.h"

int main(int argc, char** argv) {
    return cli::Run({corvanetool::kProgram, "Create, fill, export, inspect and search translation memories.",
                     "FILE, SRC and DST are memory files or server memories (postgresql://... or host=... dbname=...).\n"
                     "A data file or query list that is read may be - for standard input.\n"
                     "Exit status: 0 done, 1 bad input or a file that cannot be read or written, 2 a wrong command line.\n"},
                    argc, argv);
}

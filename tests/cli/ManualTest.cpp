// Manual pages and shell completions written from a command table: every command and option is
// there, and text that roff or zsh would read as markup is escaped.
#include <gtest/gtest.h>

#include "cli/Manual.h"

namespace {

// Builds one small command table and passes it to the manual page, bash and zsh writers, then
// searches the returned text for exact fragments. The strings here and in the table carry the
// characters that need care: a leading dot, backslashes, brackets, colons and an apostrophe. Since
// the fragments include line breaks and quoting, a change of layout in a writer shows up here as
// well.
const cli::Program kProgram{"tool", "Does things.", "Exit status: 0 done.\n.hidden is a file\n"};

// One option is required and takes a file, one is a plain flag and one takes a number, so each
// writer has to tell these kinds apart.
std::vector<cli::Command> Table() {
    cli::Option memory = cli::TextOption("--memory", "FILE", "the memory [a file: C:\\x] it's");
    memory.required = true;
    return {{"open", "DECK", "open a deck", 1, 1, {memory, cli::Flag("--json", "as JSON")}, nullptr,
             "\\par stays.\n"},
            {"list", "", "list them", 0, 0, {cli::NumberOption("--max", "at most N", 1, 9)}, nullptr, ""}};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ManualPageTest, DescribesEveryCommandAndOption) {
    const std::string page = cli::ManualPage(kProgram, Table());
    EXPECT_TRUE(Has(page, ".TH TOOL 1 "));
    EXPECT_TRUE(Has(page, ".SH NAME\ntool \\- Does things.\n"));
    // The required option stands bare, while the optional flag is put in square brackets.
    EXPECT_TRUE(Has(page, ".SS open\n.B tool open\n\\fB\\-\\-memory\\fR \\fIFILE\\fR\n[\\fB\\-\\-json\\fR]\nDECK\n"));
    EXPECT_TRUE(Has(page, ".SS list\n"));
    EXPECT_TRUE(Has(page, "\\fB\\-\\-max\\fR \\fIN\\fR\nat most N\n"));
}

TEST(ManualPageTest, EscapesWhatRoffWouldRead) {
    const std::string page = cli::ManualPage(kProgram, Table());
    EXPECT_TRUE(Has(page, "\n\\&.hidden is a file\n"));  // a line starting with a dot is no request
    EXPECT_TRUE(Has(page, "\n\\epar stays.\n"));           // a backslash is printed, not an escape
    EXPECT_TRUE(Has(page, "C:\\ex"));
}

TEST(ManualPageTest, ProgramWithoutCommandsListsItsOptions) {
    // A command with an empty name stands for the program itself: its options go under OPTIONS and
    // no command list is written.
    cli::Command self{"", "[DECK]", "the deck", 0, 1, {cli::Flag("--quick", "be quick")}, nullptr, ""};
    const std::string page = cli::ManualPage(kProgram, {self});
    EXPECT_TRUE(Has(page, ".SH SYNOPSIS\n.B tool\n[\\fB\\-\\-quick\\fR]\n[DECK]\n"));
    EXPECT_TRUE(Has(page, ".SH OPTIONS\n.TP\n\\fB\\-\\-quick\\fR\nbe quick\n"));
    EXPECT_FALSE(Has(page, ".SH COMMANDS"));
}

TEST(CompletionTest, BashOffersCommandsAndEachCommandsOptions) {
    const std::string script = cli::BashCompletion(kProgram, Table());
    EXPECT_TRUE(Has(script, "compgen -W 'open list help --help'"));
    // Options that take a value are kept apart from flags. The --help entry is added by the
    // writer, as the table does not have it.
    EXPECT_TRUE(Has(script, "open) flags='--json --help' valued='--memory' ;;"));
    EXPECT_TRUE(Has(script, "list) flags='--help' valued='--max' ;;"));
    EXPECT_TRUE(Has(script, "complete -o filenames -F _tool tool\n"));
}

TEST(CompletionTest, ZshEscapesBracketsColonsAndQuotes) {
    const std::string script = cli::ZshCompletion(kProgram, Table());
    EXPECT_TRUE(Has(script, "#compdef tool\n"));
    EXPECT_TRUE(Has(script, "'open:open a deck'"));
    // Inside zsh's bracketed description the inner brackets become parentheses, colons get a
    // backslash, and the apostrophe closes the quoted string, adds an escaped quote and opens it
    // again.
    EXPECT_TRUE(Has(script, "'--memory=[the memory (a file\\: C\\:\\x) it'\\''s]:FILE:_files'"));
    // The FILE value is completed with file names, while N gets a blank action and so no
    // suggestions.
    EXPECT_TRUE(Has(script, "'--max=[at most N]:N: '"));
}

}  // namespace

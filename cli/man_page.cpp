/*
 * Builds a manual page as one roff string from a program's reference data. ManPage writes the
 * sections in order and passes the variable text through helpers: Literal for what a reader types,
 * Roff for prose, OptionItem for one tagged paragraph per option. The closing sections are roff
 * already and are appended without escaping, since Roff would turn their backslashes into printed
 * ones.
 */
#include "cli/man_page.h"

#include <cctype>

namespace tavrim::cli {

namespace {

// Text as roff reads it: backslashes escaped, and a line never starting
// with a control character.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\\' ? std::string("\\e") : std::string(1, c);
    // \& prints nothing but takes the first column, so ".5 wide" becomes "\&.5 wide" and is read
    // as text, not as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// An option name or a command line: hyphens as \- so that they print as
// hyphens and can be searched for.
std::string Literal(const std::string& text) {
    std::string out;
    // Roff sees one character at a time here, so each point counts as a leading one: "a.png" gives
    // "a\&.png", which prints the same.
    for (char c : text) out += c == '-' ? std::string("\\-") : Roff(std::string(1, c));
    return out;
}

// .TP takes the next line as the tag and what follows as the indented body, so the names and
// placeholder must stay on one line. Names "-f" and "--file" with placeholder "PATH" give
// "\fB\-f\fR, \fB\-\-file\fR \fIPATH\fR".
std::string OptionItem(const OptionReference& option) {
    std::string head = ".TP\n";
    for (std::size_t i = 0; i < option.names.size(); ++i) {
        head += (i ? ", " : "") + std::string("\\fB") + Literal(option.names[i]) + "\\fR";
    }
    if (!option.placeholder.empty()) head += " \\fI" + Roff(option.placeholder) + "\\fR";
    return head + "\n" + Roff(option.description) + "\n";
}

std::string Options(const CommandReference& command) {
    std::string out;
    for (const OptionReference& option : command.options) out += OptionItem(option);
    return out;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "Computes ... triangles." -> "computes ... triangles": the NAME line's summary.
std::string Summary(std::string description) {
    if (!description.empty() && description.back() == '.') description.pop_back();
    // Tested again because a description of just "." is empty by now.
    if (!description.empty()) description[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(description[0])));
    return description;
}

// What the definitions do not hold: the exit statuses, the files, examples.
const char kClosingSections[] = R"(.SH EXIT STATUS
.TP
.B 0
Done.
.TP
.B 1
A floating-point fault, a search that did not converge, a check over its limit, or a
certificate that could not be given.
.TP
.B 2
Bad arguments; nothing was done.
.TP
.B 3
A file that could not be read or written.
.TP
.B 129, 130, 143
Stopped by SIGHUP, SIGINT or SIGTERM (128 + the signal); files written are whole.
.SH FILES
.TP
.I tav.bin
The sweep file in the current directory: headerless 1300-byte records of 80-bit reals,
one per Star (see
.IR /usr/share/doc/tavrim/docs/file-format.md ).
.SH EXAMPLES
.nf
tavrim\-cli star \-\-degrees 30 \-\-json
tavrim\-cli star \-\-degrees 60 \-\-png star60.png \-\-scale 500
tavrim\-cli sweep \-\-gif sweep.gif
tavrim\-cli check \-\-file tav.bin
tavrim\-cli export \-\-file tav.bin \-\-csv family.csv
.fi
.SH SEE ALSO
.BR tavrim (1);
.IR /usr/share/doc/tavrim/README.md
and the documents beside it in
.IR /usr/share/doc/tavrim/docs/ .
)";

}  // namespace

std::string ManPage(const ProgramReference& program, const std::string& version) {
    // The third argument of .TH is the date; it is passed empty to keep the version in the fourth
    // place.
    std::string page = ".TH " + Upper(program.name) + " 1 \"\" \"tavrim " + Roff(version) + "\" \"User Commands\"\n";
    page += ".SH NAME\n" + Literal(program.name) + " \\- " + Roff(Summary(program.program.description)) + "\n";
    page += ".SH SYNOPSIS\n.B " + Literal(program.name) + "\n.I command\n.RI [ options ]\n.br\n.B " +
            Literal(program.name) + "\n.BR \\-\\-version \" | \" \\-\\-help\n";
    page += ".SH DESCRIPTION\n" + Roff(program.program.description) + "\n";
    page += "Each command prints its own options with\n.BR \\-\\-help .\n";
    page += ".SH OPTIONS\n" + Options(program.program);
    page += ".SH COMMANDS\n";
    for (const CommandReference& command : program.commands) {
        // The full stop is added here, so a command's description comes without one, while the
        // program's own is printed as given.
        page += ".SS " + Literal(command.name) + "\n" + Roff(command.description) + ".\n" + Options(command);
    }
    return page + kClosingSections;
}

}  // namespace tavrim::cli

/*
 * One constant table of command descriptions feeds the usage text, the help of a single command,
 * the manual page and the bash completion script, so a command added to the table appears in all
 * four. The argument string of a row is used in two ways: it is printed as the synopsis, and the
 * completion code splits it into words and tells from the shape of each word what the shell should
 * offer. Strings for the manual page are escaped first, while the shell script takes them
 * unchanged. Only constant data is kept between calls, so the functions can be called in any
 * order.
 */
#include "toolhelp.h"

#include <QRegularExpression>

#include <array>

namespace Rlg::Tool {

namespace {

// Each row gives the name, the argument synopsis, whether --catalogue is shown, the options
// completion offers, and the description. The option words have to be repeated in the fourth value
// because positionalArguments() drops the bracketed groups. The names and options end up between
// single quotes in the shell script, so they must not contain one. The spelling of an argument
// word matters too, since completionOf() chooses by it. The array's size is deduced from the rows.
constexpr std::array Commands{
    ToolCommand{"seal",
                "[--cp1251] INPUT OUTPUT",
                false,
                "--cp1251",
                "Write INPUT followed by its CRC-16/KERMIT trailer to OUTPUT. With --cp1251, INPUT "
                "is UTF-8 text, written as Windows-1251 (the catalogue is sealed so)."},
    ToolCommand{"verify",
                "FILE",
                false,
                "",
                "Check the CRC-16/KERMIT trailer of FILE (a catalogue or a project file); exit 0 "
                "when it verifies, 1 otherwise."},
    ToolCommand{"models", "", true, "", "List the catalogue's models and their outputs."},
    ToolCommand{"resave",
                "PROJECT.RLG OUTPUT.RLG",
                true,
                "",
                "Read a project file and write it again."},
    ToolCommand{"show",
                "[--json] PROJECT.RLG",
                true,
                "--json",
                "Print a project: controllers and wiring, directions and timings, conflicts, "
                "steps, cycles, plans, scheme. With --json, print the whole project as JSON "
                "(UTF-8, stable key order), for diffs, scripts and review."},
    ToolCommand{"build",
                "PROJECT.json OUTPUT.RLG",
                true,
                "",
                "Build a project file from JSON; build of show --json gives the same file byte "
                "for byte. Bad JSON is refused with a message that names the place first, and "
                "nothing is written."},
    ToolCommand{"flash",
                "[--no-check] [--norm FILE] PROJECT.RLG OUTPUT.k0",
                true,
                "--no-check --norm",
                "Write every controller's flash file (OUTPUT.k0, OUTPUT.k1, ..., 1024 bytes "
                "each) as one set, and remove OUTPUT.k<n> files past the controller count; an "
                "image too large for a file is reported and leaves no file of the set. The "
                "images are checked first (see check): with an error nothing is written, "
                "warnings go to standard error; --no-check skips the check."},
    ToolCommand{"image",
                "PROJECT.RLG INDEX OUTPUT",
                true,
                "",
                "Write the raw flash image of controller INDEX (from 0), unchecked."},
    ToolCommand{"export",
                "[--no-check] [--norm FILE] PROJECT.RLG INDEX",
                true,
                "--no-check --norm",
                "Hand the flash image of controller INDEX (from 0) to the export plug-in "
                "DataExp.so, through rlg-export-host, checked first as flash does; exit 1 when "
                "the plug-in fails, crashes or takes over 30 s."},
    ToolCommand{"check",
                "[--norm FILE] PROJECT.RLG...",
                true,
                "--norm",
                "Check the signal program of each project as its controllers would run their "
                "images: conflicting heads released together, vehicle heads closing without "
                "yellow, signal times outside the norm profile, damaged records and links. Many "
                "files are checked in parallel. Exit 0: nothing found, 1: errors, 3: warnings "
                "only."},
    ToolCommand{"decode",
                "IMAGE",
                false,
                "",
                "List a flash image (raw or a 1024-byte flash file): header, records, plans, "
                "channel table; exit 1 when a checksum, length or link is wrong."},
    ToolCommand{"passport",
                "[--norm FILE] PROJECT.RLG OUTPUT.chm|OUTPUT.pdf",
                true,
                "--norm",
                "Build the passport: a compiled help file with the template HtmlHelp.template "
                "(its HHC runs chmcmd), or a PDF document on A4 pages."},
    ToolCommand{"report-data",
                "[--norm FILE] PROJECT.RLG FOLDER",
                true,
                "--norm",
                "Write the passport's data into FOLDER: General.js, Scheme.gif and "
                "Phase_<n>.gif."},
    ToolCommand{"diagram",
                "[--cycle N] PROJECT.RLG OUTPUT.svg|OUTPUT.png",
                true,
                "--cycle",
                "Draw the timing diagram of cycle N (from 1; without --cycle, the minimum "
                "durations): a bar per signal head over the cycle's seconds."},
    ToolCommand{"calendar",
                "[--year N] PROJECT.RLG OUTPUT.svg|OUTPUT.png",
                true,
                "--year",
                "Draw the calendar of year N (the current year without --year): each day "
                "coloured by the day plan that runs on it; days no plan covers are marked."},
    ToolCommand{"help",
                "[COMMAND]",
                false,
                "--man --bash-completion",
                "Print the usage of every command, or the help of one command. With --man, "
                "print this manual page; with --bash-completion, the bash completion script "
                "(the build writes the installed ones so)."},
};

// Builds the one-line form that usage() and commandHelp() share: "rlgtool verify FILE" for verify,
// "rlgtool [--catalogue FILE] show [--json] PROJECT.RLG" for show. The manual page sets its own
// synopsis because it needs font markup between the parts.
QString synopsis(const ToolCommand &command)
{
    QString line = command.usesCatalogue ? QStringLiteral("rlgtool [--catalogue FILE] ")
                                         : QStringLiteral("rlgtool ");
    line += QString::fromLatin1(command.name);
    // Without this test a command that takes no arguments, such as models, would get a line ending
    // in a space. The first character is read directly, so a row must use an empty string here and
    // not a null pointer.
    if (*command.arguments != '\0') {
        line += u' ' + QString::fromLatin1(command.arguments);
    }
    return line;
}

// Text in the man macros: a backslash is written twice, a hyphen that is a
// minus sign (every one here: options, names) as \-, and a line must not
// start with a dot or an apostrophe.
QString roff(QString text)
{
    // Backslashes must be replaced first, because the hyphen step adds backslashes of its own. In
    // the other order "--json" would come out as \e-\e-json instead of \-\-json.
    text.replace(u'\\', QStringLiteral("\\e"));
    text.replace(u'-', QStringLiteral("\\-"));
    // Only the start of the whole text is tested, which is enough for text without line breaks,
    // like the strings of the table. The prefix \& prints nothing, and it is added last so that
    // its own backslash is not escaped.
    if (text.startsWith(u'.') || text.startsWith(u'\'')) {
        text.prepend(QStringLiteral("\\&"));
    }
    return text;
}

// The completion words of a command's arguments, in order: the
// non-option words of the argument list. An option group such as
// "[--norm FILE]" is skipped whole; "PROJECT.RLG..." completes as
// PROJECT.RLG.
QStringList positionalArguments(const ToolCommand &command)
{
    QStringList words;
    const QStringList all = QString::fromLatin1(command.arguments).split(u' ', Qt::SkipEmptyParts);
    // Splitting at spaces tears "[--norm FILE]" into "[--norm" and "FILE]", so this flag carries
    // the open group over to the following words until one ends in a bracket. For flash,
    // "[--no-check]" opens and closes in one word, "[--norm" sets the flag, "FILE]" clears it, and
    // PROJECT.RLG and OUTPUT.k0 remain.
    bool inOption = false;
    for (QString word : all) {
        // The test is for "[-" and not just "[" so that the optional argument "[COMMAND]" of help
        // is kept, with its brackets, which is the form completionOf() compares with.
        if (word.startsWith(QLatin1String("[-"))) {
            inOption = !word.endsWith(u']');
            continue;
        }
        if (inOption) {
            inOption = !word.endsWith(u']');
            continue;
        }
        // With the dots left on, the word would not fit the NAME.EXT pattern in completionOf() and
        // would complete as any file instead of as a project file.
        if (word.endsWith(QLatin1String("..."))) {
            word.chop(3);
        }
        words.append(word);
    }
    return words;
}

} // namespace

// The span refers to the static table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const ToolCommand> ToolHelp::commands()
{
    return Commands;
}

// Compares names exactly, including case, and returns a pointer into the static table, or null
// when no row has that name. Callers must test for null before using the result.
const ToolCommand *ToolHelp::command(const QString &name)
{
    for (const ToolCommand &command : Commands) {
        if (name == QLatin1String(command.name)) {
            return &command;
        }
    }
    return nullptr;
}

QString ToolHelp::usage()
{
    QString text;
    for (const ToolCommand &command : Commands) {
        // The text is empty only before the first row, which gets the label. The seven spaces
        // before the later rows are as wide as "usage: ", so the synopses line up in one column.
        text += (text.isEmpty() ? QStringLiteral("usage: ") : QStringLiteral("       "))
                + synopsis(command) + u'\n';
    }
    text += QStringLiteral("       rlgtool --version\n");
    return text;
}

// Takes a row and not a name, so an unknown command has to be caught at the lookup by command()
// before this is called.
QString ToolHelp::commandHelp(const ToolCommand &command)
{
    return QStringLiteral("usage: ") + synopsis(command) + QStringLiteral("\n\n")
           + QString::fromLatin1(command.description) + u'\n';
}

QString ToolHelp::manPage(const QString &version)
{
    // The fixed parts of the page are already written as roff, with \- for hyphens, and must not
    // pass through roff() again, which would turn their markup into printed text. Only the version
    // and the table's strings are escaped.
    QString page = QStringLiteral(".TH RLGTOOL 1 \"\" \"rlgtool %1\" \"User Commands\"\n"
                                  ".SH NAME\n"
                                  "rlgtool \\- the command\\-line tool of the RLG\\-3 controller "
                                  "configurator\n"
                                  ".SH SYNOPSIS\n")
                       .arg(roff(version));
    // The .B macro sets just its own line in bold, so the program name, the catalogue option, the
    // command name and the arguments go on separate lines. roff joins them again when it fills the
    // text, and .br ends the synopsis of each command.
    for (const ToolCommand &command : Commands) {
        page += QStringLiteral(".B rlgtool\n");
        if (command.usesCatalogue) {
            page += QStringLiteral("[\\fB\\-\\-catalogue\\fR \\fIFILE\\fR]\n");
        }
        page += QStringLiteral(".B %1\n").arg(roff(QString::fromLatin1(command.name)));
        if (*command.arguments != '\0') {
            page += roff(QString::fromLatin1(command.arguments)) + u'\n';
        }
        page += QStringLiteral(".br\n");
    }
    page += QStringLiteral(
        ".B rlgtool \\-\\-help\n"
        ".br\n"
        ".B rlgtool \\-\\-version\n"
        ".SH DESCRIPTION\n"
        "rlgtool seals and checks the files of the configurator of the RLG\\-3 traffic\\-signal "
        "controllers, prints and converts projects, and writes the controllers' flash images "
        "and the passport without the window.\n"
        ".SH COMMANDS\n");
    for (const ToolCommand &command : Commands) {
        // .TP takes the next line as the tag and what follows as the indented body. The name and
        // its arguments must therefore stay on one line, and the description must start on a new
        // one.
        page += QStringLiteral(".TP\n\\fB%1\\fR").arg(roff(QString::fromLatin1(command.name)));
        if (*command.arguments != '\0') {
            page += u' ' + roff(QString::fromLatin1(command.arguments));
        }
        page += u'\n' + roff(QString::fromLatin1(command.description)) + u'\n';
    }
    page += QStringLiteral(
        ".SH OPTIONS\n"
        ".TP\n"
        "\\fB\\-\\-catalogue\\fR \\fIFILE\\fR\n"
        "The controller\\-model catalogue to read, before the command name or right after it. "
        "Without it, RLG\\-3.cfg is looked up beside the program, then in the installed data "
        "folder.\n"
        ".TP\n"
        "\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n"
        "Print the usage to standard output and exit 0.\n"
        ".TP\n"
        "\\fB\\-\\-version\\fR\n"
        "Print the version and exit 0.\n"
        ".SH EXIT STATUS\n"
        "0 success, 1 failure (the message goes to standard error), 2 wrong usage.\n"
        ".SH FILES\n"
        ".TP\n"
        ".I /usr/share/rlg\\-configurator/RLG\\-3.cfg\n"
        "The bundled controller\\-model catalogue.\n"
        ".TP\n"
        ".I /usr/share/rlg\\-configurator/HtmlHelp.template\n"
        "The passport's help project and its compiler wrapper HHC.\n"
        ".SH SEE ALSO\n"
        ".BR rlg\\-configurator (1),\n"
        ".BR chmcmd (1)\n");
    return page;
}

// Returns the kind that _rlgtool_complete_kind in the generated script branches on: "dir",
// "command", "file", an empty string for no suggestion, or globs separated by '|'. The fixed words
// are tested first because none of them fits NAME.EXT, and they would otherwise end up as "file".
QString ToolHelp::completionOf(const QString &argument)
{
    if (argument == QLatin1String("FOLDER")) {
        return QStringLiteral("dir");
    }
    if (argument == QLatin1String("[COMMAND]")) {
        return QStringLiteral("command");
    }
    if (argument == QLatin1String("INDEX")) {
        return {};
    }
    // NAME.EXT or NAME.EXT|NAME.EXT: a glob per extension, letters in
    // either case (project files are often "*.rlg"). A numbered extension
    // such as ".k0" is a name made from OUTPUT, so any file completes.
    static const QRegularExpression named(QStringLiteral("^[A-Z]+\\.([A-Za-z]+)$"));
    QStringList globs;
    // For diagram's "OUTPUT.svg|OUTPUT.png" the two rounds give "*.[Ss][Vv][Gg]|*.[Pp][Nn][Gg]".
    // An argument without a '|' is a single alternative.
    for (const QString &alternative : argument.split(u'|')) {
        const QRegularExpressionMatch match = named.match(alternative);
        if (!match.hasMatch()) {
            // One alternative that does not fit decides for the whole argument, and globs
            // collected so far are dropped. INPUT has no dot and OUTPUT.k0 has a digit in its
            // extension, so both end here.
            return QStringLiteral("file");
        }
        QString glob = QStringLiteral("*.");
        for (QChar c : match.captured(1)) {
            glob += u'[' + QString(c.toUpper()) + QString(c.toLower()) + u']';
        }
        globs.append(glob);
    }
    return globs.join(u'|');
}

QString ToolHelp::bashCompletion()
{
    // The names are inserted in the script twice, as completions for the argument of help and for
    // the command word itself. The cases become the branches that are chosen by the command found
    // on the line.
    QString names;
    QString cases;
    for (const ToolCommand &command : Commands) {
        const QString name = QString::fromLatin1(command.name);
        names += (names.isEmpty() ? QString() : QStringLiteral(" ")) + name;
        QString positions;
        const QStringList arguments = positionalArguments(command);
        // The index is compared with the script's $position, which is 0 for the first argument
        // after the command name. For diagram, 0 selects the project glob and 1 the picture globs.
        // A command without arguments leaves the inner case without branches, which bash accepts.
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            positions += QStringLiteral("            %1) kind='%2' ;;\n")
                             .arg(i)
                             .arg(completionOf(arguments[i]));
        }
        // All three values go into one arg() call, which fills the placeholders together, so a
        // percent sign inside an inserted value is not taken for another placeholder.
        cases += QStringLiteral("        %1)\n"
                                "            options='%2'\n"
                                "            case $position in\n"
                                "%3"
                                "            esac\n"
                                "            ;;\n")
                     .arg(name, QString::fromLatin1(command.options), positions);
    }

    // After --catalogue the script completes a .cfg file. Otherwise it walks the words before the
    // cursor: --catalogue is skipped with its value, other options are skipped alone, the first
    // remaining word is the command and later ones raise position. Without a command it offers the
    // names and global options. The command's branch then sets options and kind, and a word
    // starting with '-' completes from the former, others by the latter. Right after "rlgtool
    // show", position is 0 and kind is *.[Rr][Ll][Gg]. Shell text added here must not contain %1
    // or %2, which arg() would replace.
    return QStringLiteral(
               "# bash completion for rlgtool -*- shell-script -*-\n"
               "\n"
               "_rlgtool_complete_kind()\n"
               "{\n"
               "    local kind=$1 cur=$2 glob\n"
               "    case $kind in\n"
               "        '') ;;\n"
               "        command) COMPREPLY+=($(compgen -W '%1' -- \"$cur\")) ;;\n"
               "        dir) compopt -o filenames; COMPREPLY+=($(compgen -d -- \"$cur\")) ;;\n"
               "        file) compopt -o filenames; COMPREPLY+=($(compgen -f -- \"$cur\")) ;;\n"
               "        *)\n"
               "            compopt -o filenames\n"
               "            COMPREPLY+=($(compgen -d -- \"$cur\"))\n"
               "            local IFS='|'\n"
               "            for glob in $kind; do\n"
               "                COMPREPLY+=($(compgen -f -X \"!$glob\" -- \"$cur\"))\n"
               "            done\n"
               "            ;;\n"
               "    esac\n"
               "}\n"
               "\n"
               "_rlgtool()\n"
               "{\n"
               "    local cur=${COMP_WORDS[COMP_CWORD]}\n"
               "    local prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
               "    local command='' position=0 options='' kind='' i\n"
               "    COMPREPLY=()\n"
               "    if [[ $prev == --catalogue ]]; then\n"
               "        _rlgtool_complete_kind '*.[Cc][Ff][Gg]' \"$cur\"\n"
               "        return\n"
               "    fi\n"
               "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
               "        case ${COMP_WORDS[i]} in\n"
               "            --catalogue) ((i++)) ;;\n"
               "            -*) ;;\n"
               "            *)\n"
               "                if [[ -z $command ]]; then\n"
               "                    command=${COMP_WORDS[i]}\n"
               "                else\n"
               "                    ((position++))\n"
               "                fi\n"
               "                ;;\n"
               "        esac\n"
               "    done\n"
               "    if [[ -z $command ]]; then\n"
               "        COMPREPLY=($(compgen -W '%1 --catalogue --help --version' -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    case $command in\n"
               "%2"
               "    esac\n"
               "    if [[ $cur == -* ]]; then\n"
               "        COMPREPLY=($(compgen -W \"$options --catalogue\" -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    _rlgtool_complete_kind \"$kind\" \"$cur\"\n"
               "} &&\n"
               "    complete -F _rlgtool rlgtool\n")
        .arg(names, cases);
}

} // namespace Rlg::Tool

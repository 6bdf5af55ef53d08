#pragma once

// ToolHelp: rlgtool's command table and everything written from it: the
// usage text, the help of one command, the manual page and the bash
// completion. The tool's own help, its manual page and the completion the
// package installs therefore always name the same commands and arguments.

#include <QString>
#include <QStringList>

#include <span>

namespace Rlg::Tool {

struct ToolCommand
{
    const char *name;
    // The arguments as the usage shows them. A name ending in an extension
    // (PROJECT.RLG, PROJECT.json) completes files of that extension, FOLDER
    // folders, [COMMAND] the command names, INDEX nothing; any other name
    // any file.
    const char *arguments;
    bool usesCatalogue;
    // Options the command takes besides --catalogue.
    const char *options;
    // One or more sentences; the manual page and "help COMMAND" show them.
    const char *description;
};

class ToolHelp
{
public:
    static std::span<const ToolCommand> commands();
    static const ToolCommand *command(const QString &name);

    // "usage: rlgtool …", one line per command.
    static QString usage();
    // The usage line and the description of one command.
    static QString commandHelp(const ToolCommand &command);
    // The manual page rlgtool(1) in the man macros.
    static QString manPage(const QString &version);
    // A bash completion script for rlgtool.
    static QString bashCompletion();

    // How an argument of the table completes: "" nothing, "file" any file,
    // "dir" a folder, "command" a command name, else the globs of the files
    // it names, split by "|" ("*.[Rr][Ll][Gg]").
    static QString completionOf(const QString &argument);
};

} // namespace Rlg::Tool

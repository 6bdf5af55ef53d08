#pragma once

// ExportPlugin: where the optional export library "DataExp.so", which writes
// a flash image into a controller, and the export host that calls it are.
// The library is looked for only in the program's own folder, then in the
// installed plug-in folder (never on the library search path or in the
// current folder); the host "rlg-export-host", a helper no user runs, is
// looked for the same way (an installed one lies in the plug-in folder, not
// on the PATH). ExportProcess runs one export.
//
// The library's entry point, with C linkage:
//     void ExportData(const uint8_t *image, int32_t size);
// The image is valid only during the call.

#include <QString>

namespace Rlg {

class ProgramFolder;

class ExportPlugin
{
public:
    static QString libraryFileName();
    static QString entryPointName();

    // The library beside the program in programDir; the host hostProgram,
    // or in the running program's folders when empty.
    explicit ExportPlugin(QString programDir, QString hostProgram = {});
    // The library where the program's folders hold it: beside the program,
    // else in the installed folders.
    static ExportPlugin inProgramFolder(const ProgramFolder &folder);

    QString libraryPath() const;
    // The library file exists (whether it loads is found out on use).
    bool exists() const;

    const QString &programDir() const { return m_programDir; }
    const QString &hostProgram() const { return m_hostProgram; }

private:
    QString m_programDir;
    QString m_hostProgram;
};

} // namespace Rlg

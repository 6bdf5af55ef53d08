#pragma once

// ExportPlugin: the optional export library "DataExp.so" that writes a flash
// image into a controller. It is looked for only in the program's own folder,
// then in the installed plug-in folder (never on the library search path or
// in the current folder), loaded for one
// call and unloaded right after it, also when building the image fails. A
// missing library, one that cannot be loaded, or one without the entry point
// is not an error: the export then does nothing.
//
// The entry point, with C linkage:
//     void ExportData(const uint8_t *image, int32_t size);
// The image is valid only during the call.

#include <QByteArray>
#include <QString>

#include <functional>

namespace Rlg {

class ProgramFolder;

class ExportPlugin
{
public:
    static QString libraryFileName() { return QStringLiteral("DataExp.so"); }
    static constexpr char EntryPointName[] = "ExportData";

    // The library beside the program in programDir.
    explicit ExportPlugin(QString programDir);
    // The library where the program's folders hold it: beside the program,
    // else in the installed folders.
    static ExportPlugin inProgramFolder(const ProgramFolder &folder);

    QString libraryPath() const;
    // The library file exists (whether it loads is found out on use).
    bool exists() const;

    // Loads the library and looks up its entry point; only then asks
    // buildImage for the image and hands it over in one call. Returns whether
    // the entry point was called. Exceptions from buildImage pass through
    // after the library is unloaded.
    bool exportImage(const std::function<QByteArray()> &buildImage) const;

private:
    QString m_programDir;
};

} // namespace Rlg

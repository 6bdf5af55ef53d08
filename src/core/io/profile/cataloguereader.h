#pragma once

// Reads the controller-model catalogue "RLG-3.cfg": the CRC check over the
// whole file, then section "General" and the model sections "Model#0" to
// "Model#255". Every failure is an RlgError with the program's message naming
// the file.

#include <QByteArray>
#include <QString>

#include <memory>

namespace Rlg {

class Catalogue;

class CatalogueReader
{
public:
    static constexpr const char *FileName = "RLG-3.cfg";
    // A larger file is not a catalogue.
    static constexpr qint64 MaxSize = 8 * 1024 * 1024;

    // Reads the file; its name (without folder) goes into the messages.
    static std::unique_ptr<Catalogue> readFile(const QString &path);

    // Reads catalogue bytes; displayName goes into the messages.
    static std::unique_ptr<Catalogue> read(const QByteArray &data, const QString &displayName);

    static QString notFoundMessage(const QString &displayName);
    static QString badFormatMessage(const QString &displayName);
};

} // namespace Rlg

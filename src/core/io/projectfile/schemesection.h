#pragma once

// SchemeSection: the scheme section of the project file. It holds the row
// count, then per row its position, its object count and its objects in row
// order, each object as its class code (int16: 100 trajectory, 200 label)
// followed by the object's own record. Objects in no row are not stored.
// All integers are little-endian.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <memory>

class QIODevice;

namespace Rlg {

class BinaryReader;
class Scheme;

class SchemeSection
{
public:
    // The message of a class code other than 100 and 200.
    static QString unknownObjectMessage();
    // The message of a damaged project file.
    static QString damagedFileMessage(const QString &displayName);

    // Writes the section at the device's position; returns whether every
    // byte was written. withView: the objects' view bits as they are, or
    // (false) as a newly installed scheme has them.
    static bool WriteScheme(QIODevice &device, const Scheme &scheme, bool withView = true);

    // Reads a section from the device's position up to the absolute position
    // end into a new scheme of rowCount rows: the i-th row entry of the
    // section goes to row i. The stored row count and positions are not
    // compared (the rows were rebuilt from the directions section of the
    // same file); entries beyond rowCount are ignored. Throws RlgError with
    // unknownObjectMessage() for an unknown class code and with
    // damagedFileMessage(displayName) for a section that ends early or holds
    // an impossible count; no scheme is returned then.
    static std::unique_ptr<Scheme> ReadScheme(QIODevice &device,
                                              qint64 end,
                                              int rowCount,
                                              const QString &displayName);
    // The same for the section at offset in data, up to the position end;
    // faster than a buffer device over data.
    static std::unique_ptr<Scheme> ReadScheme(
        QByteArrayView data, qint64 offset, qint64 end, int rowCount, const QString &displayName);

private:
    static std::unique_ptr<Scheme> readScheme(BinaryReader &reader, int rowCount);
};

} // namespace Rlg

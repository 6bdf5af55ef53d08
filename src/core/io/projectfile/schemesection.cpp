/*
 * Stores a scheme as a run of integers and object records and rebuilds it from them. Both
 * directions walk the rows in order and leave each object's record to the object itself, so its
 * saving and loading must handle the same fields in the same sequence. The two public readers
 * differ only in their source and share one private loop; the reader they build carries the end
 * position and the damage message.
 */
#include "core/io/projectfile/schemesection.h"

#include "core/bytes/binaryreader.h"
#include "core/bytes/binarywriter.h"
#include "core/rlgerror.h"
#include "core/scheme/scheme.h"
#include "core/scheme/tvxschemeobject.h"

namespace Rlg {

namespace {

// The shortest object record: a label with an empty text.
constexpr qint64 MinObjectRecord = 2 + 4 + 4 + 1;

} // namespace

QString SchemeSection::unknownObjectMessage()
{
    return QStringLiteral("Unknown Scheme Object");
}

QString SchemeSection::damagedFileMessage(const QString &displayName)
{
    return QStringLiteral("Файл %1 поврежден или имеет неправильный формат").arg(displayName);
}

bool SchemeSection::WriteScheme(QIODevice &device, const Scheme &scheme, bool withView)
{
    BinaryWriter writer(device);
    writer.writeInt32(scheme.rowCount());
    for (int row = 0; row < scheme.rowCount(); ++row) {
        const auto &objects = scheme.rowObjects(row);
        writer.writeInt32(row);
        writer.writeInt32(qint32(objects.size()));
        for (const TvxSchemeObject *object : objects) {
            writer.writeInt16(qint16(object->ClassCode()));
            object->SaveToStream(writer, withView);
        }
    }
    // The writes above are not checked one by one; the writer's state is asked once for the whole
    // section.
    return writer.ok();
}

std::unique_ptr<Scheme> SchemeSection::ReadScheme(QIODevice &device,
                                                  qint64 end,
                                                  int rowCount,
                                                  const QString &displayName)
{
    BinaryReader reader(device, end, damagedFileMessage(displayName));
    return readScheme(reader, rowCount);
}

std::unique_ptr<Scheme> SchemeSection::ReadScheme(
    QByteArrayView data, qint64 offset, qint64 end, int rowCount, const QString &displayName)
{
    BinaryReader reader(data, offset, end, damagedFileMessage(displayName));
    return readScheme(reader, rowCount);
}

std::unique_ptr<Scheme> SchemeSection::readScheme(BinaryReader &reader, int rowCount)
{
    // A negative row count makes an empty scheme.
    auto scheme = std::make_unique<Scheme>(qMax(rowCount, 0));
    reader.readInt32(); // the stored row count
    for (int row = 0; row < scheme->rowCount(); ++row) {
        reader.readInt32(); // the stored row position
        const qint32 count = reader.readInt32();
        // Checked before the loop so that a damaged count is refused at once: with 100 bytes left,
        // 10 objects need at least 110 and fail. The product is taken in 64 bits because a large
        // count times 11 would overflow 32.
        if (count < 0 || qint64(count) * MinObjectRecord > reader.remaining()) {
            reader.fail(QStringLiteral("row %1 with %2 objects").arg(row).arg(count));
        }
        for (qint32 i = 0; i < count; ++i) {
            const qint16 classCode = reader.readInt16();
            std::unique_ptr<TvxSchemeObject> object = TvxSchemeObject::CreateByClassCode(classCode);
            if (!object) {
                throw RlgError(unknownObjectMessage(),
                               QStringLiteral("row %1, object %2, class code %3")
                                   .arg(row)
                                   .arg(i)
                                   .arg(classCode));
            }
            object->LoadFromStream(reader);
            // The scheme takes ownership, so the objects added so far are released with it if a
            // later one throws.
            scheme->addObject(std::move(object), row);
        }
    }
    return scheme;
}

} // namespace Rlg

/*
 * Builds a Catalogue from the bytes of a profile text. readFile turns a path into bytes and read
 * does the rest, so bytes from elsewhere pass the same size and CRC checks. The CRC is taken over
 * the raw bytes, before they are decoded from Windows-1251 and split into sections by ProfileFile.
 * Model sections lacking a required key are passed over, and only a catalogue left with no model
 * at all is refused.
 */
#include "core/io/profile/cataloguereader.h"

#include "core/bytes/cp1251.h"
#include "core/bytes/crc.h"
#include "core/io/profile/profilefile.h"
#include "core/model/catalogue.h"
#include "core/rlgerror.h"

#include <QFile>
#include <QFileInfo>

namespace Rlg {

namespace {

const QString General = QStringLiteral("General");

// A comma-separated list of hexadecimal codes, each item trimmed.
TIntegerList readCodeList(const ProfileFile &profile, const QString &section, const QString &key)
{
    TIntegerList codes;
    QString rest = profile.readString(section, key, QString());
    // "1A, 2b,,3" gives 26, 43, 0 and 3: an empty or malformed item counts as 0 and keeps its
    // place. A comma at the very end adds nothing, since the rest is then empty.
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) {
            codes.Add(int(parseHexCode(rest.trimmed())));
            break;
        }
        codes.Add(int(parseHexCode(rest.left(comma).trimmed())));
        rest = rest.mid(comma + 1).trimmed();
    }
    return codes;
}

} // namespace

QString CatalogueReader::notFoundMessage(const QString &displayName)
{
    return QStringLiteral("Файл %1 не найден").arg(displayName);
}

QString CatalogueReader::badFormatMessage(const QString &displayName)
{
    return QStringLiteral("Файл %1 имеет неправильный формат\r\nили поврежден").arg(displayName);
}

std::unique_ptr<Catalogue> CatalogueReader::readFile(const QString &path)
{
    const QString displayName = QFileInfo(path).fileName();
    QFile file(path);
    // A missing path or a folder gets the "not found" message; a file that exists but cannot be
    // opened is reported as damaged.
    if (!QFileInfo(path).isFile()) {
        throw RlgError(notFoundMessage(displayName), path);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw RlgError(badFormatMessage(displayName), file.errorString());
    }
    if (file.size() > MaxSize) {
        throw RlgError(badFormatMessage(displayName), path);
    }
    // One byte more than allowed is asked for, so that a file that has grown since the size check
    // is still refused by read().
    const QByteArray data = file.read(MaxSize + 1);
    if (file.error() != QFileDevice::NoError) {
        throw RlgError(badFormatMessage(displayName), file.errorString());
    }
    return read(data, displayName);
}

std::unique_ptr<Catalogue> CatalogueReader::read(const QByteArray &data, const QString &displayName)
{
    if (data.size() > MaxSize || !VerifyCrc(data)) {
        throw RlgError(badFormatMessage(displayName), displayName);
    }
    const ProfileFile profile(fromCp1251(data));
    auto catalogue = std::make_unique<Catalogue>();
    AppSettings &settings = catalogue->Settings;

    // These switches go by the key's presence alone: "UseYearPlan=0" turns the setting on as well.
    settings.MultiCascade = profile.hasKey(General, QStringLiteral("MultiCascade"));
    settings.UseYearPlan = profile.hasKey(General, QStringLiteral("UseYearPlan"));
    settings.UseCollisions = profile.hasKey(General, QStringLiteral("UseCollisions"));
    // The default is the value the new catalogue already holds, so a missing or malformed number
    // changes nothing.
    settings.AllRedTime = quint8(
        profile.readInteger(General, QStringLiteral("AllRedTime"), settings.AllRedTime));
    settings.YBTime = quint8(
        profile.readInteger(General, QStringLiteral("YBTime"), settings.YBTime));

    static const char *const RequiredKeys[] = {"RedOrder",
                                               "GreenOrder",
                                               "YellowOrder",
                                               "Caption",
                                               "ID"};
    // Gaps in the numbering are allowed. With only sections 0 and 2 usable, section 2 becomes the
    // second model, so the section number is not a position in the list.
    for (int number = 0; number <= 255; ++number) {
        const QString section = QStringLiteral("Model#%1").arg(number);
        bool qualifies = profile.hasSection(section);
        for (const char *key : RequiredKeys) {
            qualifies = qualifies && profile.hasKey(section, QString::fromLatin1(key));
        }
        if (!qualifies) {
            continue;
        }
        const TIntegerList red = readCodeList(profile, section, QStringLiteral("RedOrder"));
        const TIntegerList green = readCodeList(profile, section, QStringLiteral("GreenOrder"));
        const TIntegerList yellow = readCodeList(profile, section, QStringLiteral("YellowOrder"));
        const quint32 powerMask = parseHexCode(
            profile.readString(section, QStringLiteral("PowerMask"), QStringLiteral("0")));
        // The key is known to be present, so -1 stands for an ID that is not an integer; the model
        // is added all the same.
        const int id = profile.readInteger(section, QStringLiteral("ID"), -1);
        const quint8 controllerId = quint8(
            profile.readInteger(section, QStringLiteral("ControllerID"), 3));
        const QString caption = profile.readString(section, QStringLiteral("Caption"), QString());
        catalogue->Models.Add(
            std::make_unique<TModel>(caption, powerMask, red, green, yellow, id, controllerId));
    }

    if (catalogue->Models.isEmpty()) {
        throw RlgError(badFormatMessage(displayName), displayName);
    }
    return catalogue;
}

} // namespace Rlg

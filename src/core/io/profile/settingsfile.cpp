#include "core/io/profile/settingsfile.h"

#include "core/bytes/cp1251.h"
#include "core/io/filesetwriter.h"
#include "core/io/profile/profilefile.h"
#include "core/io/wholefile.h"
#include "core/model/recentfiles.h"
#include "core/rlgerror.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Rlg {

namespace {

const QString Recent = QStringLiteral("Recent");
// Settings files are a few hundred bytes; anything far larger is not ours.
constexpr qint64 MaxSize = 1024 * 1024;

// The file's bytes; empty when it is missing, unreadable or too large.
QByteArray readBytes(const QString &path)
{
    try {
        return ReadWholeFile(path, MaxSize);
    } catch (const RlgError &) {
        return {};
    }
}

const QString FileScheme = QStringLiteral("file:");

// A path the single-byte file cannot give back as it is: a character outside
// Windows-1251 (it would come back as "?"), a line break, blanks at either
// end (values are read trimmed).
bool needsFileUrl(const QString &path)
{
    return fromCp1251(toCp1251(path)) != path || path.trimmed() != path || path.contains(u'\n')
           || path.contains(u'\r') || path.startsWith(FileScheme);
}

} // namespace

QString SettingsFile::storedPath(const QString &path)
{
    return needsFileUrl(path) ? QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) : path;
}

QString SettingsFile::pathFromStored(const QString &value)
{
    if (!value.startsWith(FileScheme)) {
        return value;
    }
    const QUrl url(value, QUrl::StrictMode);
    return url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
}

void SettingsFile::loadRecent(const QString &path,
                              RecentFiles &recent,
                              const std::function<bool(const QString &)> &exists)
{
    const ProfileFile profile(fromCp1251(readBytes(path)));
    if (!profile.hasSection(Recent)) {
        return;
    }
    for (int key = 1; key <= RecentFiles::MaxCount; ++key) {
        const auto value = profile.value(Recent, QString::number(key));
        if (!value) {
            continue;
        }
        const QString path = pathFromStored(*value);
        if (!path.isEmpty() && exists(path)) {
            recent.AddRecent(path);
        }
    }
}

void SettingsFile::SaveRecent(const QString &path, const RecentFiles &recent)
{
    const QByteArray existing = readBytes(path);
    ProfileFile profile(fromCp1251(existing));
    const QStringList &files = recent.files();
    for (int i = 0; i < files.size(); ++i) {
        profile.writeString(Recent, QString::number(files.size() - i), storedPath(files[i]));
    }
    const QByteArray bytes = toCp1251(profile.toText());
    // Most sessions leave the list as it was: the file is not rewritten (and
    // synced to disk) for nothing, nor made to hold nothing.
    if (bytes == existing && (QFileInfo::exists(path) || bytes.isEmpty())) {
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteWholeFile(path, bytes);
}

} // namespace Rlg

#include "core/io/profile/settingsfile.h"

#include "core/bytes/cp1251.h"
#include "core/io/filesetwriter.h"
#include "core/io/profile/profilefile.h"
#include "core/io/wholefile.h"
#include "core/model/recentfiles.h"
#include "core/rlgerror.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace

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
        if (value && !value->isEmpty() && exists(*value)) {
            recent.AddRecent(*value);
        }
    }
}

void SettingsFile::SaveRecent(const QString &path, const RecentFiles &recent)
{
    const QByteArray existing = readBytes(path);
    ProfileFile profile(fromCp1251(existing));
    const QStringList &files = recent.files();
    for (int i = 0; i < files.size(); ++i) {
        profile.writeString(Recent, QString::number(files.size() - i), files[i]);
    }
    const QByteArray bytes = toCp1251(profile.toText());
    // Most sessions leave the list as it was: the file is not rewritten (and
    // synced to disk) for nothing.
    if (!existing.isEmpty() && bytes == existing) {
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteWholeFile(path, bytes);
}

} // namespace Rlg

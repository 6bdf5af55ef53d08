/*
 * Checks how the program registers its project file type for the user: the Exec line, the MIME
 * type XML, the desktop entry and the default in mimeapps.list. A FileAssociation takes the
 * program path, a data folder and a config folder; the registering tests pass temporary folders
 * and then read back the files. RegisterFileType returns an empty string on success and a message
 * on failure, so the tests look at that string instead of catching exceptions.
 */
#include "core/io/fileassociation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Rlg {
namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(FileAssociation, ExecLineQuotesReservedCharacters)
{
    EXPECT_EQ(FileAssociation::execLine(QStringLiteral("/opt/rlg/rlg-configurator")),
              QStringLiteral("\"/opt/rlg/rlg-configurator\" %f"));
    // Two rounds of escaping meet here. Quoting puts a backslash before $, `, " and \, then the
    // string value doubles each backslash: $ ends up behind two backslashes, and a single
    // backslash becomes four. A literal % is doubled, because a single one starts a field code
    // such as the closing %f.
    EXPECT_EQ(FileAssociation::execLine(QStringLiteral("/a b/$x`y\"z\\w 100%")),
              QStringLiteral("\"/a b/\\\\$x\\\\`y\\\\\"z\\\\\\\\w 100%%\" %f"));
}

// A program run from its build folder registers the type the package
// installs, so that both name the same type, globs and comments.
TEST(FileAssociation, RegistersTheInstalledMimeType)
{
    EXPECT_EQ(FileAssociation(QString(), QString(), QString()).mimeXml(),
              readText(QStringLiteral(INSTALLED_MIME_TYPE)));
}

TEST(FileAssociation, RegistersMimeTypeDesktopEntryAndDefault)
{
    QTemporaryDir data, config;
    QFile existing(config.filePath(QStringLiteral("mimeapps.list")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // Another type's default stands in the file beforehand; the exact comparison below shows that
    // it is kept and the new line is added after it.
    existing.write("[Default Applications]\ntext/plain=editor.desktop\n");
    // Closing flushes the text to disk before RegisterFileType reads the file.
    existing.close();

    const FileAssociation association(QStringLiteral("/opt/rlg/rlg-configurator"),
                                      data.path(),
                                      config.path());
    EXPECT_EQ(association.RegisterFileType(false), QString());

    const QString mime = readText(
        data.filePath(QStringLiteral("mime/packages/rlg-configurator.xml")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.RLG\"")));
    EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.rlg\"")));
    const QString desktop = readText(
        data.filePath(QStringLiteral("applications/rlg-configurator.desktop")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("Exec=\"/opt/rlg/rlg-configurator\" %f\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("MimeType=application/x-rlg-project;\n")));
    const QString list = readText(config.filePath(QStringLiteral("mimeapps.list")));
    EXPECT_EQ(list,
              QStringLiteral("[Default Applications]\ntext/plain=editor.desktop\n"
                             "application/x-rlg-project=rlg-configurator.desktop\n"));

    // A second start finds everything in place and changes nothing.
    const QDateTime written = QFileInfo(data.filePath(
                                            QStringLiteral("mime/packages/rlg-configurator.xml")))
                                  .lastModified();
    EXPECT_EQ(association.RegisterFileType(false), QString());
    EXPECT_EQ(QFileInfo(data.filePath(QStringLiteral("mime/packages/rlg-configurator.xml")))
                  .lastModified(),
              written);
    EXPECT_EQ(readText(config.filePath(QStringLiteral("mimeapps.list"))), list);
}

TEST(FileAssociation, FailureIsReportedNotThrown)
{
    QTemporaryDir dir;
    // A file stands where the data folder should be.
    const QString blocked = dir.filePath(QStringLiteral("data"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. No
    // folder can then be made below that path.
    QFile(blocked).open(QIODevice::WriteOnly);
    const FileAssociation association(QStringLiteral("/opt/rlg/rlg-configurator"),
                                      blocked,
                                      dir.filePath(QStringLiteral("config")));
    EXPECT_FALSE(association.RegisterFileType(false).isEmpty());
    // The folders are usable here, so it is the line break in the program path that has to be
    // refused.
    EXPECT_FALSE(FileAssociation(QStringLiteral("/bad\npath"), dir.path(), dir.path())
                     .RegisterFileType(false)
                     .isEmpty());
}

} // namespace
} // namespace Rlg

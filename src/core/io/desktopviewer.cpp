/*
 * Opens files through two replaceable callbacks: open() consults the check only for names ending
 * in .chm, then either returns the install message or calls the opener and returns an empty
 * string.
 */
#include "core/io/desktopviewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Rlg {

DesktopViewer::DesktopViewer()
    : m_check(&DesktopViewer::hasViewerFor)
    , m_opener([](const QString &file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); })
{}

bool DesktopViewer::hasViewerFor(const QString &mimeType)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) {
        return true;
    }
    QProcess query;
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A query that cannot start or runs past 5 seconds counts as a yes. The kill and the second
    // wait end the child before the QProcess goes out of scope.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

QString DesktopViewer::noHelpViewerMessage()
{
    return QStringLiteral("Для просмотра файлов .chm нужна программа просмотра.\n"
                          "Установите пакет %1 и повторите команду.")
        .arg(QString::fromLatin1(HelpViewerPackage));
}

QString DesktopViewer::open(const QString &file) const
{
    // suffix() is the part after the last dot, so "guide.v2.CHM" gives "CHM" and still counts as
    // help.
    const bool help = QFileInfo(file).suffix().compare(QStringLiteral("chm"), Qt::CaseInsensitive)
                      == 0;
    if (help && !m_check(QString::fromLatin1(HelpMimeType))) {
        return noHelpViewerMessage();
    }
    m_opener(file);
    return {};
}

} // namespace Rlg

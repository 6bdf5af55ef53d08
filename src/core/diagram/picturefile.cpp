/*
 * Renders a picture through the caller's paint function into a memory buffer, as SVG or PNG by the
 * path's suffix, and hands the finished bytes to WriteWholeFile. The paint function works in the
 * same logical coordinates for both formats.
 */
#include "core/diagram/picturefile.h"

#include "core/io/filesetwriter.h"
#include "core/rlgerror.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace Rlg::PictureFile {

namespace {

QString suffixOf(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}

[[noreturn]] void cannotWrite(const QString &path, const QString &reason)
{
    throw RlgError(QStringLiteral("Не удалось записать рисунок %1: %2").arg(path, reason));
}

} // namespace

bool isSupported(const QString &path)
{
    const QString suffix = suffixOf(path);
    return suffix == QStringLiteral("svg") || suffix == QStringLiteral("png");
}

void write(const QString &path,
           QSizeF size,
           const QString &title,
           const std::function<void(QPainter &)> &paint,
           qreal scale)
{
    if (!isSupported(path)) {
        throw RlgError(
            QStringLiteral("Рисунок сохраняется в файл .svg или .png, а не %1").arg(path));
    }
    // Painted into memory first, then written whole: a failed write leaves
    // the previous file as it was.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // Rounded up so that a fractional size loses no edge: a width of 100.2 becomes 101.
    const QSize pixels(int(std::ceil(size.width())), int(std::ceil(size.height())));
    if (suffixOf(path) == QStringLiteral("svg")) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(pixels);
        // The view box equals the size, so one painter unit is one SVG unit; scale has no effect
        // on this branch.
        generator.setViewBox(QRect(QPoint(0, 0), pixels));
        generator.setTitle(title);
        QPainter painter(&generator);
        paint(painter);
        // Ending the painter makes the generator write out its document, so it must come before
        // the buffer is read.
        painter.end();
    } else {
        QImage image(pixels * scale, QImage::Format_ARGB32_Premultiplied);
        // The ratio lets paint keep logical coordinates: 300 by 200 at scale 2 is an image of 600
        // by 400 pixels, still painted as 300 by 200.
        image.setDevicePixelRatio(scale);
        // A new QImage has undefined pixels, so it is filled before painting.
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter);
        painter.end();
        if (!image.save(&file, "PNG")) {
            cannotWrite(path, QStringLiteral("PNG не записан"));
        }
    }
    file.close();
    WriteWholeFile(path, file.data());
}

} // namespace Rlg::PictureFile

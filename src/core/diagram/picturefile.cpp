#include "core/diagram/picturefile.h"

#include "core/rlgerror.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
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

QFont pictureFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        cannotWrite(path, file.errorString());
    }
    const QSize pixels(int(std::ceil(size.width())), int(std::ceil(size.height())));
    if (suffixOf(path) == QStringLiteral("svg")) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(pixels);
        generator.setViewBox(QRect(QPoint(0, 0), pixels));
        generator.setTitle(title);
        QPainter painter(&generator);
        paint(painter);
        painter.end();
    } else {
        QImage image(pixels * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter);
        painter.end();
        if (!image.save(&file, "PNG")) {
            cannotWrite(path, QStringLiteral("PNG не записан"));
        }
    }
    if (!file.commit()) {
        cannotWrite(path, file.errorString());
    }
}

} // namespace Rlg::PictureFile

#pragma once

// Writes a picture painted by a function to a file, by the file's extension:
// ".svg" through Qt's SVG generator, ".png" as an image at scale times the
// logical size. The file is replaced only when the whole picture was written.

#include <QFont>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace Rlg::PictureFile {

// The font of the pictures written to files: the same size on every machine.
// Defined apart (picturefont.cpp), so that a program that only paints with it
// does not link Qt SVG.
QFont pictureFont();

// Whether path ends in ".svg" or ".png" (any case).
bool isSupported(const QString &path);

// Throws RlgError, in the program's words, for another extension or a file
// that cannot be written.
void write(const QString &path,
           QSizeF size,
           const QString &title,
           const std::function<void(QPainter &)> &paint,
           qreal scale = 1);

} // namespace Rlg::PictureFile

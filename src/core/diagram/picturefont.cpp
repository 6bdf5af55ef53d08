// The pictures' font apart from the writing of picture files: the window
// paints the passport's pictures with it and writes no SVG file, so it does
// not link Qt SVG (the programs are linked with --as-needed).

#include "core/diagram/picturefile.h"

namespace Rlg::PictureFile {

QFont pictureFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

} // namespace Rlg::PictureFile

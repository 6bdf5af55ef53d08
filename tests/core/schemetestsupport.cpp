/*
 * Builds the objects and images the scheme tests work on and compares the results pixel by pixel.
 * Whatever could vary between runs is fixed here: the font's pixel size and the random seed. The
 * printers at the end give GoogleTest readable coordinates when a comparison fails.
 */
#include "schemetestsupport.h"

#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxtrendlabel.h"

#include <QRandomGenerator>

namespace Rlg {

std::unique_ptr<TvxArrow> makeArrow(std::initializer_list<PointSpec> points,
                                    bool startHead,
                                    bool endHead,
                                    QColor color)
{
    auto arrow = std::make_unique<TvxArrow>();
    for (const PointSpec &p : points) {
        arrow->Points().Add(QPoint(p.x, p.y), p.radius);
    }
    // A false flag leaves the head as the new arrow has it; nothing is switched off explicitly.
    if (startHead) {
        arrow->Points().SetStartHead(true);
    }
    arrow->Points().SetLineColor(color);
    if (endHead) {
        arrow->Points().SetEndHead(true);
    }
    return arrow;
}

std::unique_ptr<TvxTrendLabel> makeLabel(const QString &text, int left, int top)
{
    auto label = std::make_unique<TvxTrendLabel>();
    label->SetText(text);
    // Right equals left and bottom equals top, so the label has a position but no size until it is
    // fitted or drawn.
    label->SetBounds({left, top, left, top});
    return label;
}

QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels, unlike one in points, does not depend on the screen's resolution.
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QImage noiseImage(QSize size, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The low 24 bits give the colour; the top byte must be 0xff in Format_RGB32.
            line[x] = 0xff000000 | (random.generate() & 0xffffff);
        }
    }
    return image;
}

// The loops follow the size of a, so b must be at least as large.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return count;
}

void PrintTo(const SchemeRect &rect, std::ostream *os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

} // namespace Rlg

QT_BEGIN_NAMESPACE
void PrintTo(const QPoint &point, std::ostream *os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}
QT_END_NAMESPACE

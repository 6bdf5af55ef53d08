#pragma once

// Helpers shared by the scheme tests.

#include "core/scheme/schemerect.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

#include <initializer_list>
#include <memory>
#include <ostream>

namespace Rlg {

class TvxArrow;
class TvxTrendLabel;

struct PointSpec
{
    int x;
    int y;
    int radius = 0;
};

// A trajectory built the way the editor builds one: points added in order,
// then the heads switched on.
std::unique_ptr<TvxArrow> makeArrow(std::initializer_list<PointSpec> points,
                                    bool startHead = false,
                                    bool endHead = false,
                                    QColor color = QColor(0xff00ff00));

std::unique_ptr<TvxTrendLabel> makeLabel(const QString &text, int left, int top);

// The same font on every machine the tests run on.
QFont testFont();

// Pixels of pseudo-random colours, the same for the same seed.
QImage noiseImage(QSize size, quint32 seed);

// Number of pixels that differ between two images of the same size.
int differingPixels(const QImage &a, const QImage &b);

void PrintTo(const SchemeRect &rect, std::ostream *os);

} // namespace Rlg

QT_BEGIN_NAMESPACE
void PrintTo(const QPoint &point, std::ostream *os);
QT_END_NAMESPACE

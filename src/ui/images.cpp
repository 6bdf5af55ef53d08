/*
 * Paints the window's pictures with QPainter in small fixed coordinate systems and keeps the
 * results in Qt's pixmap cache. Data takes one of two routes. The pixmap functions return a
 * finished picture at the application's pixel ratio through cachedCellPicture. The icon functions
 * pack a drawing function and one number into a PictureEngine, which draws nothing until the icon
 * is painted or asked for a pixmap. Both routes share drawing helpers and the one cache, so a
 * cache key must hold whatever changes the picture: its kind, its number and its size or ratio.
 */
#include "ui/images.h"

#include "core/model/headtypes.h"
#include "core/model/ttrendgroup.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <iterator>

namespace Rlg {

namespace {

const QColor Outline(60, 60, 60);

// A transparent square of size device-independent pixels, with as many
// device pixels as the screen has, so that the picture painted on it in
// device-independent coordinates stays sharp at any scaling.
QPixmap blank(int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The product is rounded to whole device pixels: 11 at a ratio of 1.5 gives 16.5, so 17.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, so it has to be cleared before anything is painted
    // over part of it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A cell picture at the screen's scaling, drawn by draw on first use and kept
// in Qt's pixmap cache: trees and menus ask for their pictures on every
// paint.
template<typename Draw>
QPixmap cachedCellPicture(const QString &key, Draw draw)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString fullKey = QStringLiteral("rlg:%1@%2").arg(key).arg(ratio);
    QPixmap pixmap;
    if (!QPixmapCache::find(fullKey, &pixmap)) {
        pixmap = blank(Images::CellImageSize);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        // The painter has to let go of the pixmap before the cache takes a copy that shares its
        // data.
        painter.end();
        QPixmapCache::insert(fullKey, pixmap);
    }
    return pixmap;
}

void drawPage(QPainter &p)
{
    // Five corners instead of four: the top right one is cut off between (14, 2.5) and (19.5, 8),
    // and the grey triangle drawn afterwards fills in the folded corner below that cut.
    QPainterPath page;
    page.moveTo(5, 2.5);
    page.lineTo(14, 2.5);
    page.lineTo(19.5, 8);
    page.lineTo(19.5, 21.5);
    page.lineTo(5, 21.5);
    page.closeSubpath();
    p.setPen(QPen(Outline, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(220, 220, 220));
    QPainterPath fold;
    fold.moveTo(14, 2.5);
    fold.lineTo(14, 8);
    fold.lineTo(19.5, 8);
    fold.closeSubpath();
    p.drawPath(fold);
}

void drawFloppy(QPainter &p, const QRectF &r)
{
    // The parts follow the rectangle's size, so one drawing serves both save commands. For a side
    // of 17 the upper label starts 3.4 from the left and is 10.2 wide.
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(QColor(50, 90, 190));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRect(
        QRectF(r.left() + r.width() * 0.2, r.top() + 1.5, r.width() * 0.6, r.height() * 0.38));
    p.setBrush(QColor(200, 200, 210));
    // The height is one unit less than the distance to the bottom edge, which leaves a strip of
    // the blue body below. With the bottom at 20.5 and a height of 17 this part runs from 14.89 to
    // 19.5.
    p.drawRect(QRectF(r.left() + r.width() * 0.28,
                      r.bottom() - r.height() * 0.33,
                      r.width() * 0.44,
                      r.height() * 0.33 - 1));
}

void drawCommand(QPainter &p, Command command)
{
    using C = Command;
    // Coordinates are those of a box of CommandSize, 24 by 24. A value without a case draws
    // nothing, so its picture stays transparent.
    switch (command) {
    case C::New:
        drawPage(p);
        p.setPen(QPen(QColor(240, 170, 0), 2));
        p.drawLine(QPointF(16, 14), QPointF(16, 22));
        p.drawLine(QPointF(12, 18), QPointF(20, 18));
        break;
    case C::Open: {
        p.setPen(QPen(QColor(150, 100, 0), 1));
        p.setBrush(QColor(240, 190, 60));
        p.drawRect(QRectF(2.5, 6.5, 17, 14));
        p.drawRect(QRectF(2.5, 4.5, 7, 2));
        QPainterPath front;
        front.moveTo(5.5, 10.5);
        front.lineTo(22.5, 10.5);
        front.lineTo(19.5, 20.5);
        front.lineTo(2.5, 20.5);
        front.closeSubpath();
        p.setBrush(QColor(255, 215, 100));
        // The front flap comes last because it has to cover the lower part of the folder's back.
        p.drawPath(front);
        break;
    }
    case C::Save:
        drawFloppy(p, QRectF(3.5, 3.5, 17, 17));
        break;
    case C::SaveAs:
        // Two units smaller than the plain save picture, which leaves room at the lower right for
        // the pencil.
        drawFloppy(p, QRectF(2.5, 2.5, 15, 15));
        p.setPen(QPen(QColor(120, 70, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 21), QPointF(21, 13));
        // The same line again, thinner and lighter: of the 3 units below, 0.75 stays visible on
        // each side as the pencil's outline.
        p.setPen(QPen(QColor(240, 200, 120), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 21), QPointF(21, 13));
        break;
    case C::Export:
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        // Four pins, at x 6, 10, 14 and 18. They run from 10 to 22 and the chip's body, painted
        // over them, covers 12 to 20, so 2 units stick out at either end.
        for (int x = 6; x <= 18; x += 4) {
            p.drawLine(QPointF(x, 10), QPointF(x, 22));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(4, 12, 16, 8));
        p.setBrush(QColor(20, 160, 40));
        {
            QPainterPath arrow;
            arrow.moveTo(10, 1);
            arrow.lineTo(14, 1);
            arrow.lineTo(14, 6);
            arrow.lineTo(17, 6);
            arrow.lineTo(12, 11);
            arrow.lineTo(7, 6);
            arrow.lineTo(10, 6);
            arrow.closeSubpath();
            p.drawPath(arrow);
        }
        break;
    case C::Print:
        drawPage(p);
        p.setPen(QPen(QColor(90, 90, 140), 1));
        // Three text lines, at y 11, 14 and 17; the shorter blue line above them is the heading.
        for (int y = 11; y <= 18; y += 3) {
            p.drawLine(QPointF(8, y), QPointF(17, y));
        }
        p.setPen(QPen(QColor(0, 90, 170), 1.5));
        p.drawLine(QPointF(8, 7), QPointF(12, 7));
        break;
    case C::Undo:
    case C::Redo: {
        // A hooked arrow turning back (undo) or, mirrored, forward (redo).
        p.save();
        if (command == C::Redo) {
            // Together these two steps map x to 24 - x, so the arrow's tip at 2 lands on 22. The
            // translation must come first; the other way round the picture would leave its box.
            // The save and restore around the case keep the mirroring from whatever is drawn next.
            p.translate(Images::CommandSize, 0);
            p.scale(-1, 1);
        }
        p.setPen(QPen(QColor(30, 80, 160), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath hook;
        hook.moveTo(7, 9);
        hook.lineTo(15, 9);
        hook.cubicTo(22, 9, 22, 19, 15, 19);
        hook.lineTo(10, 19);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 80, 160));
        QPainterPath head;
        head.moveTo(2, 9);
        head.lineTo(9, 3);
        head.lineTo(9, 15);
        head.closeSubpath();
        // Drawn after the hook, whose start at x 7 lies under the head that reaches to x 9, so the
        // two join without a gap.
        p.drawPath(head);
        p.restore();
        break;
    }
    case C::Plus:
        p.setPen(QPen(QColor(20, 110, 30), 1));
        p.setBrush(QColor(40, 180, 60));
        p.drawRect(QRectF(9.5, 3.5, 5, 17));
        p.drawRect(QRectF(3.5, 9.5, 17, 5));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(10, 10, 4, 4));
        break;
    case C::Minus:
        p.setPen(QPen(QColor(140, 20, 20), 1));
        p.setBrush(QColor(220, 50, 50));
        p.drawRect(QRectF(3.5, 9.5, 17, 5));
        break;
    case C::Scheme:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(QRectF(9, 1, 6, 22));
        p.drawRect(QRectF(1, 9, 22, 6));
        p.setPen(QPen(Qt::white, 1, Qt::DashLine));
        p.drawLine(QPointF(12, 1), QPointF(12, 23));
        p.drawLine(QPointF(1, 12), QPointF(23, 12));
        p.setPen(QPen(QColor(20, 160, 40), 2));
        p.drawLine(QPointF(4, 20), QPointF(4, 14));
        p.drawLine(QPointF(4, 14), QPointF(8, 14));
        break;
    case C::Help:
    case C::About: {
        p.setPen(QPen(QColor(20, 60, 150), 1));
        p.setBrush(QColor(50, 110, 220));
        p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        // The mark is drawn, not written: no font to load for a picture.
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        if (command == C::Help) {
            QPainterPath mark;
            mark.moveTo(8.75, 9.25);
            // The arc begins at 180 degrees, the box's left edge at (8.75, 9.25), which is where
            // the path already stands, so no extra line appears. The negative span runs clockwise
            // over the top and ends at -60 degrees, on the lower right, from where the line leads
            // back to the middle.
            mark.arcTo(QRectF(8.75, 6, 6.5, 6.5), 180, -240);
            mark.lineTo(12, 13);
            mark.lineTo(12, 14.25);
            p.drawPath(mark);
            // With a round cap a point becomes a filled dot as wide as the pen, here 2.5 units.
            p.drawPoint(QPointF(12, 17.5));
        } else {
            p.drawPoint(QPointF(12, 7.5));
            p.drawLine(QPointF(12, 11), QPointF(12, 17));
        }
        break;
    }
    case C::Exit:
        p.setPen(QPen(QColor(90, 60, 30), 1));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(3.5, 2.5, 11, 19));
        p.setBrush(QColor(240, 200, 80));
        p.drawEllipse(QRectF(11, 11, 2, 2));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 40, 40));
        {
            QPainterPath arrow;
            // The arrow starts inside the door, whose right edge is at 14.5, and is painted over
            // it, so it seems to come out of it.
            arrow.moveTo(13, 10);
            arrow.lineTo(18, 10);
            arrow.lineTo(18, 7);
            arrow.lineTo(23, 12);
            arrow.lineTo(18, 17);
            arrow.lineTo(18, 14);
            arrow.lineTo(13, 14);
            arrow.closeSubpath();
            p.drawPath(arrow);
        }
        break;
    }
}

// Draws a glossy disc in the 11 unit box. The gradient's centre at (4, 4) lies up and left of the
// disc's middle at 5.5, which puts the highlight there; the plain colour is reached at 0.6 of the
// radius, 6.6 units away.
void drawLamp(QPainter &painter, const QColor &color)
{
    QRadialGradient gradient(QPointF(4, 4), Images::CellImageSize);
    gradient.setColorAt(0, color.lighter(160));
    gradient.setColorAt(0.6, color);
    painter.setBrush(gradient);
    painter.setPen(QPen(color.darker(170), 1));
    // The inset of half a unit keeps the 1 unit outline within the box: it covers 0 to 1 and 10 to
    // 11, where a rectangle from 0 to 11 would have half of it cut off.
    painter.drawEllipse(QRectF(0.5, 0.5, Images::CellImageSize - 1, Images::CellImageSize - 1));
}

// Shared by the pixmap of a kind code and the icon of a head type. A code without a case,
// including the -1 that drawHeadType passes when it finds no kind, gets the call panel.
void drawDirectionKind(QPainter &p, int kindCode)
{
    p.setPen(QPen(Outline, 1));
    switch (kindCode) {
    case 0: // vehicle: a car seen from the side
        p.setBrush(QColor(60, 110, 200));
        p.drawRoundedRect(QRectF(0.5, 3.5, 10, 4.5), 1, 1);
        p.drawRect(QRectF(2.5, 1.5, 5, 2));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(1.5, 7.5, 2.5, 2.5));
        p.drawEllipse(QRectF(7, 7.5, 2.5, 2.5));
        break;
    case 10:
    case 20: // pedestrian, with a sound mark for the audible kind
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QRectF(4, 0.5, 2.5, 2.5));
        p.drawLine(QPointF(5.25, 3), QPointF(5.25, 7));
        p.drawLine(QPointF(5.25, 7), QPointF(3, 10.5));
        p.drawLine(QPointF(5.25, 7), QPointF(7.5, 10.5));
        p.drawLine(QPointF(2.5, 5), QPointF(8, 5));
        if (kindCode == 20) {
            p.setPen(QPen(QColor(200, 40, 40), 1));
            // QPainter counts arc angles in sixteenths of a degree, counter-clockwise from the
            // right. This arc spans -60 to 60 degrees and so bulges to the right, away from the
            // figure.
            p.drawArc(QRectF(6.5, 1, 4, 5), -60 * 16, 120 * 16);
        }
        break;
    case 30:
    case 35: { // arrow, with a sound mark for the audible kind
        p.setBrush(QColor(20, 150, 40));
        QPainterPath arrow;
        arrow.moveTo(0.5, 4);
        arrow.lineTo(5.5, 4);
        arrow.lineTo(5.5, 1);
        arrow.lineTo(10.5, 5.5);
        arrow.lineTo(5.5, 10);
        arrow.lineTo(5.5, 7);
        arrow.lineTo(0.5, 7);
        arrow.closeSubpath();
        p.drawPath(arrow);
        if (kindCode == 35) {
            p.setPen(QPen(QColor(200, 40, 40), 1.5));
            // Drawn as a point, so the mark is a small dot of the pen's width below the arrow's
            // tail.
            p.drawPoint(QPointF(2, 9.5));
        }
        break;
    }
    case 40: // tram: a car with its pantograph
        p.setBrush(QColor(230, 120, 20));
        p.drawRect(QRectF(0.5, 3.5, 10, 5.5));
        p.drawLine(QPointF(3, 3.5), QPointF(5.5, 0.5));
        p.drawLine(QPointF(5.5, 0.5), QPointF(8, 3.5));
        break;
    default: // call panel: a push button
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(0.5, 0.5, 10, 10));
        p.setBrush(QColor(210, 40, 40));
        p.drawEllipse(QRectF(3, 3, 5, 5));
        break;
    }
}

} // namespace

QPixmap Images::lamp(const QColor &color)
{
    // The key holds the colour's 32-bit value with its alpha, so equal colours share one cached
    // picture. Capturing by reference is fine here because the drawing, if needed at all, is done
    // before the call returns.
    return cachedCellPicture(QStringLiteral("lamp%1").arg(color.rgba()),
                             [&](QPainter &painter) { drawLamp(painter, color); });
}

QPixmap Images::lockMarker()
{
    return cachedCellPicture(QStringLiteral("lock"), [](QPainter &painter) {
        painter.setPen(QPen(QColor(90, 90, 90), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The upper half of an ellipse, ending at y 4.25 on both sides. The two short lines carry
        // the shackle down to the body's top edge at 5.
        painter.drawArc(QRectF(2.5, 0.75, 6, 7), 0, 180 * 16);
        painter.drawLine(QPointF(2.5, 4.25), QPointF(2.5, 5));
        painter.drawLine(QPointF(8.5, 4.25), QPointF(8.5, 5));
        painter.setPen(QPen(QColor(120, 80, 0), 1));
        painter.setBrush(QColor(230, 170, 30));
        painter.drawRect(QRectF(1.5, 5, 8, 5.5));
    });
}

QPixmap Images::directionKind(int kindCode)
{
    // Codes that fall back to the call panel are still cached one by one, since the key is built
    // from the code and not from the picture chosen.
    return cachedCellPicture(QStringLiteral("kind%1").arg(kindCode),
                             [&](QPainter &painter) { drawDirectionKind(painter, kindCode); });
}

// Gives plain lamps only: slots 3 to 5 all come out as the same white lamp, whereas slotIcon draws
// their tram bars. Any number outside 0 to 2, negative ones too, counts as a tram lamp.
QPixmap Images::slotLamp(int slot)
{
    switch (slot) {
    case 0:
        return lamp(redLamp());
    case 1:
        return lamp(yellowLamp());
    case 2:
        return lamp(greenLamp());
    default:
        return lamp(tramLamp());
    }
}

namespace {

// The picture functions draw into a box of their design size (device-
// independent pixels); the engine scales them to what is asked for.
using PictureFunction = void (*)(QPainter &painter, int which);

// An icon drawn by a picture function at any size and device pixel ratio.
// Rendered pixmaps are kept in the application's pixmap cache.
class PictureEngine : public QIconEngine
{
public:
    // The cache key must be unique to the drawing function and its number, because render adds
    // nothing to it but the size. The design size is the coordinate box the function draws in and
    // must not be empty, as render divides by it.
    PictureEngine(PictureFunction draw, int which, QSize designSize, QString cacheKey)
        : m_draw(draw)
        , m_which(which)
        , m_designSize(designSize)
        , m_cacheKey(std::move(cacheKey))
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // The device transform holds the device pixel ratio; asking the
        // device (a widget) would look its screen up for every cell.
        const qreal scale = painter->deviceTransform().m11();
        // The horizontal scale is zero or negative when the painter is turned by a right angle or
        // mirrored; a ratio of 1 is used then.
        const qreal ratio = scale > 0 ? scale : 1.0;
        // Rounded to whole pixels: a 24 by 11 rectangle at a ratio of 1.5 asks for 36 by 17.
        QPixmap pixmap = render((QSizeF(rect.size()) * ratio).toSize());
        // This changes only the local copy, which detaches from the shared data. The pixmaps in
        // the cache and in m_last keep a ratio of 1 and can serve any later request for the same
        // number of pixels.
        pixmap.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pixmap);
    }

    // Exactly the size asked for: the picture is stretched to it. A disabled
    // command's picture is the style's grey form of it.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap pixmap = render(size);
        // Generating the grey form needs a widget style, which exists only under a QApplication,
        // not under a plain QGuiApplication. Without one the normal picture is returned.
        if (mode == QIcon::Disabled && !pixmap.isNull() && qobject_cast<QApplication *>(qApp)) {
            const QStyleOption option;
            return QApplication::style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
        }
        return pixmap;
    }

    // The design size, or less when that does not fit.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // An 11 by 11 picture offered 24 by 24 stays at 11 by 11; offered 8 by 20 it shrinks to 8
        // by 8. The reported size is thus never enlarged, though paint and pixmap do stretch to a
        // larger one.
        if (m_designSize.width() <= size.width() && m_designSize.height() <= size.height()) {
            return m_designSize;
        }
        return m_designSize.scaled(size, Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_designSize}; }
    // QIcon calls this when it needs an engine of its own. The copy takes m_last along, so it can
    // go on without rendering again.
    QIconEngine *clone() const override { return new PictureEngine(*this); }
    // Names the type of engine, the same for every picture; it has nothing to do with the pixmap
    // cache's keys.
    QString key() const override { return QStringLiteral("RlgPicture"); }

private:
    // Returns the picture at exactly this many device pixels, looking first in m_last, then in the
    // application's cache, and drawing it only when both fail. It is const because painting must
    // not change what the icon shows; only the mutable m_last is updated.
    QPixmap render(QSize pixels) const
    {
        // Must come before the comparison below: m_last starts out null with a size of 0 by 0, and
        // an empty request would match it. Zero or negative sizes yield a null pixmap.
        if (pixels.isEmpty()) {
            return {};
        }
        // A grid paints one picture at one size over and over.
        if (m_last.size() == pixels) {
            return m_last;
        }
        // Head type 4 at 11 by 11 pixels is kept as "rlg:head4:11x11". The layout differs from the
        // "@" keys of cachedCellPicture, whose pixmaps carry a device pixel ratio and must not be
        // mixed with these.
        const QString key = QStringLiteral("rlg:%1:%2x%3")
                                .arg(m_cacheKey)
                                .arg(pixels.width())
                                .arg(pixels.height());
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap)) {
            m_last = pixmap;
            return pixmap;
        }
        pixmap = QPixmap(pixels);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Each axis has its own factor, so the proportions may change: a 24 by 11 bar rendered at
        // 48 by 33 is scaled by 2 across and by 3 down. The drawing function goes on using design
        // units.
        painter.scale(qreal(pixels.width()) / m_designSize.width(),
                      qreal(pixels.height()) / m_designSize.height());
        m_draw(painter, m_which);
        // Painting has to be finished before the pixmap is shared with the cache and m_last.
        painter.end();
        QPixmapCache::insert(key, pixmap);
        m_last = pixmap;
        return pixmap;
    }

    // A plain function pointer carries no state, so all that varies between pictures of one
    // function must be in m_which.
    PictureFunction m_draw;
    int m_which;
    QSize m_designSize;
    QString m_cacheKey;
    // The picture rendered last, for an icon kept and painted many times.
    mutable QPixmap m_last;
};

QIcon pictureIcon(PictureFunction draw, int which, QSize designSize, const char *name)
{
    // The QIcon takes ownership of the engine. The number is appended to the name, so each drawing
    // function needs a name of its own, or two pictures would share cache entries.
    return QIcon(new PictureEngine(draw,
                                   which,
                                   designSize,
                                   QString::fromLatin1(name) + QString::number(which)));
}

const QSize CellPictureSize(Images::CellImageSize, Images::CellImageSize);
// A state picture is a lamp bar, wider than high.
const QSize StatePictureSize(24, 11);

// The tram's signal: a dark housing with one white bar lit, by its lamp
// slot: 3 leaning left, 4 upright, 5 leaning right; the forbidding signal
// lights all three, shown as one lying bar.
enum class TramBar { Left = 3, Straight = 4, Right = 5, Forbidding = 6 };

void drawTramSignal(QPainter &p, TramBar bar)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(QColor(50, 50, 55));
    p.drawEllipse(QRectF(0.5, 0.5, 10, 10));
    p.setPen(QPen(Images::tramLamp(), 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(5.5, 5.5);
    switch (bar) {
    case TramBar::Left:
        // Since y grows downwards, this runs from (3, 3) at the upper left to (8, 8), a bar whose
        // top leans left.
        p.drawLine(centre + QPointF(-2.5, -2.5), centre + QPointF(2.5, 2.5));
        break;
    case TramBar::Straight:
        p.drawLine(centre + QPointF(0, -3.5), centre + QPointF(0, 3.5));
        break;
    case TramBar::Right:
        p.drawLine(centre + QPointF(2.5, -2.5), centre + QPointF(-2.5, 2.5));
        break;
    case TramBar::Forbidding:
        p.drawLine(centre + QPointF(-3.5, 0), centre + QPointF(3.5, 0));
        break;
    }
}

void drawHeadType(QPainter &p, int headType)
{
    // The tram's heads, types 4 to 7, show the bars of slots 3 to 5 and the
    // forbidding bar.
    if (headType >= 4 && headType <= TramForbiddingHeadType) {
        // Head types are one above the bar numbers: type 5 becomes 4, the upright bar. The range
        // check above keeps the cast to values the switch knows.
        drawTramSignal(p, TramBar(headType - 1));
        return;
    }
    const TDirectionKind *kind = KindByHeadType(headType);
    // A head type without a direction kind has no code to pass; -1 matches no case and leads to
    // the call panel.
    drawDirectionKind(p, kind ? kind->KindCode : -1);
}

void drawSlot(QPainter &p, int slot)
{
    const QColor lamps[] = {Images::redLamp(), Images::yellowLamp(), Images::greenLamp()};
    // The bounds guard the array index. Numbers 3 to 5 go to the tram bars, and whatever is left,
    // such as 6 or a negative slot, gets the plain white lamp.
    if (slot >= 0 && slot < 3) {
        drawLamp(p, lamps[slot]);
    } else if (slot >= int(TramBar::Left) && slot <= int(TramBar::Right)) {
        drawTramSignal(p, TramBar(slot));
    } else {
        drawLamp(p, Images::tramLamp());
    }
}

void drawMonitoring(QPainter &p, int slot)
{
    // Only slot 0 is told apart; any other number gives the green lamp.
    drawLamp(p, slot == 0 ? Images::redLamp() : Images::greenLamp());
    QPainterPath mark;
    mark.moveTo(2.5, 5.5);
    mark.lineTo(4.75, 8);
    mark.lineTo(8.5, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
}

// The number is unused and unnamed; it is there so that the signature fits PictureFunction.
void drawLampPower(QPainter &p, int)
{
    QPainterPath bolt;
    bolt.moveTo(6.5, 0.5);
    bolt.lineTo(2, 6);
    bolt.lineTo(5.25, 6);
    bolt.lineTo(4, 10.5);
    bolt.lineTo(9, 4.5);
    bolt.lineTo(5.75, 4.5);
    bolt.closeSubpath();
    p.setPen(QPen(QColor(150, 100, 0), 0.75));
    p.setBrush(QColor(250, 200, 0));
    p.drawPath(bolt);
}

// Paints the rounded bar the state pictures start from. It leaves the outline pen and the fill set
// in the painter, so code that draws on top has to choose its own.
void drawBar(QPainter &p, const QBrush &fill)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, StatePictureSize.width() - 1, StatePictureSize.height() - 1),
                      2,
                      2);
}

void drawState(QPainter &p, int stateCode)
{
    const qreal width = StatePictureSize.width();
    const qreal height = StatePictureSize.height();
    switch (stateCode) {
    case TrendState::Green:
    case TrendState::AdvanceGreen:
        drawBar(p, Images::greenLamp());
        break;
    case TrendState::GreenFlashing: {
        drawBar(p, Images::greenLamp());
        // Gaps in the bar: the lamp goes on and off.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // With a width of 24 the gaps start at 4, 12 and 20 and are 3 wide. The last one ends at
        // 23, just where the outline begins.
        for (qreal x = width / 6; x < width - 1; x += width / 3) {
            p.drawRect(QRectF(x, 1.5, width / 8, height - 3));
        }
        break;
    }
    case TrendState::Yellow:
        drawBar(p, Images::yellowLamp());
        break;
    case TrendState::AdvanceRed:
    case TrendState::Red:
        drawBar(p, Images::redLamp());
        break;
    case TrendState::RedYellow: {
        QLinearGradient split(0, 0, 0, height);
        split.setColorAt(0, Images::redLamp());
        split.setColorAt(0.5, Images::redLamp());
        // Two stops almost at the same place make a hard edge instead of a blend: red down to the
        // middle, yellow below it.
        split.setColorAt(0.5001, Images::yellowLamp());
        split.setColorAt(1, Images::yellowLamp());
        drawBar(p, split);
        break;
    }
    case TrendState::Closing:
    case TrendState::Opening: {
        const bool closing = stateCode == TrendState::Closing;
        QLinearGradient change(0, 0, width, 0);
        // The colours run from left to right in the order of time, with yellow in the middle:
        // green to red when closing, red to green when opening.
        change.setColorAt(0, closing ? Images::greenLamp() : Images::redLamp());
        change.setColorAt(0.5, Images::yellowLamp());
        change.setColorAt(1, closing ? Images::redLamp() : Images::greenLamp());
        drawBar(p, change);
        break;
    }
    default:
        break;
    }
}

void drawConflict(QPainter &p, int)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QColor(220, 0, 0));
    p.drawEllipse(QRectF(0.5, 0.5, 10, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The stroke is centred on 5.5, from 4.6 to 6.4, and ends at 6.8; the dot below starts at
    // 7.45, which leaves a gap between them.
    p.drawRoundedRect(QRectF(4.6, 2.2, 1.8, 4.6), 0.8, 0.8);
    p.drawEllipse(QPointF(5.5, 8.4), 0.95, 0.95);
}

bool hasStatePicture(int stateCode)
{
    // Must list the same codes as the cases of drawState. A code missing here gets no icon even if
    // it can be drawn, and one listed without a case would give an icon that is entirely
    // transparent.
    static constexpr int Pictured[] = {TrendState::Green,
                                       TrendState::GreenFlashing,
                                       TrendState::Yellow,
                                       TrendState::AdvanceRed,
                                       TrendState::Red,
                                       TrendState::RedYellow,
                                       TrendState::AdvanceGreen,
                                       TrendState::Opening,
                                       TrendState::Closing};
    return std::find(std::begin(Pictured), std::end(Pictured), stateCode) != std::end(Pictured);
}

// Adapts drawCommand to the int parameter of PictureFunction, undoing the cast made in
// commandIcon.
void drawCommandPicture(QPainter &p, int command)
{
    drawCommand(p, Command(command));
}

} // namespace

// Painted when the toolbar is, at the size it asks for (which follows the
// font) and the screen's pixel ratio; nothing is painted at start-up.
QIcon Images::commandIcon(Command command)
{
    return pictureIcon(drawCommandPicture, int(command), QSize(CommandSize, CommandSize), "command");
}

QIcon Images::headTypeIcon(int headType)
{
    return pictureIcon(drawHeadType, headType, CellPictureSize, "head");
}

QIcon Images::slotIcon(int slot)
{
    return pictureIcon(drawSlot, slot, CellPictureSize, "slot");
}

QIcon Images::monitoringIcon(int slot)
{
    return pictureIcon(drawMonitoring, slot, CellPictureSize, "monitoring");
}

QIcon Images::lampPowerIcon()
{
    return pictureIcon(drawLampPower, 0, CellPictureSize, "power");
}

QIcon Images::stateIcon(int stateCode)
{
    // A null icon lets the caller see that there is no picture, which an icon drawing nothing
    // would hide.
    if (!hasStatePicture(stateCode)) {
        return {};
    }
    return pictureIcon(drawState, stateCode, StatePictureSize, "state");
}

namespace {

// The anchor pictures, 11 by 11 design pixels.
void drawAnchor(QPainter &p, int which)
{
    switch (Images::Anchor(which)) {
    case Images::Anchor::UsedPlan: {
        // A ship's anchor: ring, shank, stock and the curved arms.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 60, 130), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(4.25, 0.5, 2.5, 2.5));
        p.drawLine(QPointF(5.5, 3), QPointF(5.5, 10));
        p.drawLine(QPointF(3.5, 4.5), QPointF(7.5, 4.5));
        // The arc runs from 200 to 340 degrees, through the bottom of its box at y 10, where it
        // meets the lower end of the shank.
        p.drawArc(QRectF(1.25, 3.5, 8.5, 6.5), 200 * 16, 140 * 16);
        p.drawLine(QPointF(1.25, 6.5), QPointF(1.5, 8));
        p.drawLine(QPointF(9.75, 6.5), QPointF(9.5, 8));
        break;
    }
    case Images::Anchor::CycleOS:
        // A dark signal head, every lamp off.
        p.setPen(QPen(Outline, 1));
        p.setBrush(QColor(45, 45, 50));
        p.drawRoundedRect(QRectF(2.5, 0.5, 6, 10), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 120, 125));
        for (qreal y : {1.75, 4.5, 7.25}) {
            p.drawEllipse(QRectF(4, y, 3, 2.25));
        }
        break;
    case Images::Anchor::CycleZhM:
        // A yellow lamp flashing: the lamp and its rays.
        p.setPen(QPen(QColor(200, 140, 0), 1, Qt::SolidLine, Qt::RoundCap));
        for (int ray = 0; ray < 8; ++ray) {
            p.save();
            // The origin moves to the middle first, so that each turn of 45 degrees is about the
            // lamp's centre. Restoring after every ray keeps the turns from adding up and gives
            // the lamp below its normal coordinates back.
            p.translate(5.5, 5.5);
            p.rotate(ray * 45.0);
            p.drawLine(QPointF(0, -3.75), QPointF(0, -5.25));
            p.restore();
        }
        p.setPen(QPen(QColor(160, 110, 0), 0.75));
        p.setBrush(Images::yellowLamp());
        p.drawEllipse(QRectF(2.75, 2.75, 5.5, 5.5));
        break;
    case Images::Anchor::WorkingCycle: {
        // A circular arrow.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(20, 140, 40), 1.5, Qt::SolidLine, Qt::FlatCap));
        // Starts at 100 degrees and spans 290, so it ends at 30 and leaves a gap of 70 degrees at
        // the upper right. The head sits on the start of the arc and points right, into the gap,
        // which makes the arrow run clockwise.
        p.drawArc(QRectF(1.75, 1.75, 7.5, 7.5), 100 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 140, 40));
        QPainterPath head;
        head.moveTo(3.5, 0);
        head.lineTo(7, 2.1);
        head.lineTo(3.5, 4.2);
        head.closeSubpath();
        p.drawPath(head);
        break;
    }
    case Images::Anchor::DayPlan:
        // A clock face.
        p.setPen(QPen(QColor(40, 70, 140), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0.5, 0.5, 10, 10));
        p.setPen(QPen(QColor(40, 40, 40), 1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 5.5), QPointF(5.5, 2.5));
        p.drawLine(QPointF(5.5, 5.5), QPointF(7.75, 6.75));
        break;
    case Images::Anchor::WeekPlan:
        // A calendar sheet with its red top and rows of days.
        p.setPen(QPen(Outline, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 1.5, 10, 9));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 50, 50));
        p.drawRect(QRectF(1, 2, 9, 2.5));
        p.setBrush(QColor(90, 90, 90));
        // Two rows of three marks. Each is 1.5 wide at steps of 2.5, so the last column ends at
        // 8.5, inside the sheet's edge at 10.5.
        for (qreal y : {5.5, 7.75}) {
            for (qreal x : {2.0, 4.5, 7.0}) {
                p.drawRect(QRectF(x, y, 1.5, 1.25));
            }
        }
        break;
    }
}

} // namespace

QIcon Images::anchorIcon(Anchor image)
{
    return pictureIcon(drawAnchor, int(image), CellPictureSize, "anchor");
}

QIcon Images::conflictIcon()
{
    return pictureIcon(drawConflict, 0, CellPictureSize, "conflict");
}

} // namespace Rlg

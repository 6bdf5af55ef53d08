#include "ui/images.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

namespace Rlg {

namespace {

const QColor Outline(60, 60, 60);

// The picture named key at the screen's scaling, drawn by draw on first use
// and kept in Qt's pixmap cache: grids ask for their images on every paint.
template<typename Draw>
QPixmap cached(const QString &key, Draw draw)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString fullKey = QStringLiteral("rlg-%1@%2").arg(key).arg(ratio);
    QPixmap pixmap;
    if (!QPixmapCache::find(fullKey, &pixmap)) {
        pixmap = draw();
        QPixmapCache::insert(fullKey, pixmap);
    }
    return pixmap;
}

// A transparent square of size device-independent pixels, with as many
// device pixels as the screen has, so that the picture painted on it in
// device-independent coordinates stays sharp at any scaling.
QPixmap blank(int size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawPage(QPainter &p)
{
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
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(QColor(50, 90, 190));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRect(
        QRectF(r.left() + r.width() * 0.2, r.top() + 1.5, r.width() * 0.6, r.height() * 0.38));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(r.left() + r.width() * 0.28,
                      r.bottom() - r.height() * 0.33,
                      r.width() * 0.44,
                      r.height() * 0.33 - 1));
}

void drawCommand(QPainter &p, Command command)
{
    using C = Command;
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
        p.drawPath(front);
        break;
    }
    case C::Save:
        drawFloppy(p, QRectF(3.5, 3.5, 17, 17));
        break;
    case C::SaveAs:
        drawFloppy(p, QRectF(2.5, 2.5, 15, 15));
        p.setPen(QPen(QColor(120, 70, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 21), QPointF(21, 13));
        p.setPen(QPen(QColor(240, 200, 120), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 21), QPointF(21, 13));
        break;
    case C::Export:
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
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
        for (int y = 11; y <= 18; y += 3) {
            p.drawLine(QPointF(8, y), QPointF(17, y));
        }
        p.setPen(QPen(QColor(0, 90, 170), 1.5));
        p.drawLine(QPointF(8, 7), QPointF(12, 7));
        break;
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
            mark.arcTo(QRectF(8.75, 6, 6.5, 6.5), 180, -240);
            mark.lineTo(12, 13);
            mark.lineTo(12, 14.25);
            p.drawPath(mark);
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

// A command's picture, painted when it is asked for at the size asked for
// (the toolbar's size follows the font, the pixels the screen's scaling);
// nothing is painted before the toolbar is.
class CommandIconEngine : public QIconEngine
{
public:
    explicit CommandIconEngine(Command command)
        : m_command(command)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / double(Images::CommandSize),
                       rect.height() / double(Images::CommandSize));
        drawCommand(*painter, m_command);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        if (mode == QIcon::Disabled && qobject_cast<QApplication *>(qApp)) {
            const QStyleOption option;
            return QApplication::style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
        }
        return pixmap;
    }

    QIconEngine *clone() const override { return new CommandIconEngine(m_command); }

private:
    Command m_command;
};

QPixmap drawLamp(const QColor &color)
{
    QPixmap pixmap = blank(Images::CellImageSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(QPointF(4, 4), Images::CellImageSize);
    gradient.setColorAt(0, color.lighter(160));
    gradient.setColorAt(0.6, color);
    painter.setBrush(gradient);
    painter.setPen(QPen(color.darker(170), 1));
    painter.drawEllipse(QRectF(0.5, 0.5, Images::CellImageSize - 1, Images::CellImageSize - 1));
    return pixmap;
}

QPixmap drawLockMarker()
{
    QPixmap pixmap = blank(Images::CellImageSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(2.5, 0.75, 6, 7), 0, 180 * 16);
    painter.drawLine(QPointF(2.5, 4.25), QPointF(2.5, 5));
    painter.drawLine(QPointF(8.5, 4.25), QPointF(8.5, 5));
    painter.setPen(QPen(QColor(120, 80, 0), 1));
    painter.setBrush(QColor(230, 170, 30));
    painter.drawRect(QRectF(1.5, 5, 8, 5.5));
    return pixmap;
}

QPixmap drawDirectionKind(int kindCode)
{
    QPixmap pixmap = blank(Images::CellImageSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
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
    return pixmap;
}

} // namespace

QIcon Images::commandIcon(Command command)
{
    return QIcon(new CommandIconEngine(command));
}

QPixmap Images::lamp(const QColor &color)
{
    return cached(QStringLiteral("lamp-%1").arg(color.rgba()), [&] { return drawLamp(color); });
}

QPixmap Images::lockMarker()
{
    return cached(QStringLiteral("lock"), [] { return drawLockMarker(); });
}

QPixmap Images::directionKind(int kindCode)
{
    return cached(QStringLiteral("kind-%1").arg(kindCode),
                  [&] { return drawDirectionKind(kindCode); });
}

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

} // namespace Rlg

/*
 * Turns the objects of a scheme into an image and finds the object under a point by reading back a
 * colour. A change of size, panel or picture marks the background stale, and the next request for
 * it builds it anew. paint copies that background, repaints the hit map while editable and then
 * draws the objects. Both drawings take their sequence from paintOrder, so the object seen on top
 * is also the one picked. ObjectAt reads the hit map as last painted, so a change to the objects,
 * their order or the selection needs a new paint before picking follows it.
 */
#include "core/scheme/schemerenderer.h"

#include "core/scheme/scheme.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"
#include "core/scheme/tvxschemeobject.h"

#include <QPainter>

namespace Rlg {

namespace {

// The largest position + 1 the hit map can encode (below 0x010101, the first
// grey beyond the 8-bit greys).
constexpr int MaxHitValue = 0x010100;

// Lines of width pixels along rect's edges, top and left in topColor, bottom
// and right in bottomColor; rect shrinks by width on every side.
void frame3D(
    QPainter &painter, QRect &rect, const QColor &topColor, const QColor &bottomColor, int width)
{
    // Right and bottom lines come after the left and top ones, so the top right and bottom left
    // corner pixels take bottomColor. The loop ends as soon as rect has no area left, however
    // large width is.
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topColor);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topColor);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomColor);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomColor);
        rect.adjust(1, 1, -1, -1);
    }
}

void bevel(QPainter &painter, QRect &rect, SchemeRenderer::Bevel kind, int width)
{
    // rect stays as it was, so a missing bevel takes no room from what is drawn inside it.
    if (kind == SchemeRenderer::Bevel::None) {
        return;
    }
    const QColor light(SchemeColor::BtnHighlight);
    const QColor dark(SchemeColor::BtnShadow);
    if (kind == SchemeRenderer::Bevel::Raised) {
        frame3D(painter, rect, light, dark, width);
    } else {
        frame3D(painter, rect, dark, light, width);
    }
}

bool isSilverTrajectory(const TvxSchemeObject *object)
{
    const auto *arrow = dynamic_cast<const TvxArrow *>(object);
    return arrow && arrow->Points().LineColor() == QColor(SchemeColor::Silver);
}

} // namespace

SchemeRenderer::Panel::Panel()
    : color(SchemeColor::BtnFace)
    , caption(QString::fromUtf16(NoSchemeCaption))
{
    // The scheme's text is measured in the scheme's own pixels, whatever
    // the desktop's font size and resolution: a label is as large on every
    // screen and in every report picture.
    font.setPixelSize(FontPixelSize);
}

// A negative side becomes 0. An image with a zero side is null in Qt, and the painting methods
// test for that before they open a painter on one.
SchemeRenderer::SchemeRenderer(QSize clientSize)
    : m_clientSize(clientSize.expandedTo(QSize(0, 0)))
{}

void SchemeRenderer::setClientSize(QSize size)
{
    m_clientSize = size.expandedTo(QSize(0, 0));
    invalidateBackground();
    if (m_editable) {
        m_hitMap = QImage(m_clientSize, QImage::Format_RGB32);
        m_hitMap.fill(Qt::black);
    }
}

void SchemeRenderer::setPanel(const Panel &panel)
{
    m_panel = panel;
    invalidateBackground();
}

void SchemeRenderer::setPicture(const QImage &picture)
{
    m_picture = picture;
    invalidateBackground();
}

void SchemeRenderer::setEditable(bool editable)
{
    m_editable = editable;
    if (editable) {
        m_hitMap = QImage(m_clientSize, QImage::Format_RGB32);
        m_hitMap.fill(Qt::black);
    } else {
        m_hitMap = QImage();
    }
}

void SchemeRenderer::invalidateBackground()
{
    m_background = QImage();
    m_backgroundStale = true;
}

const QImage &SchemeRenderer::backgroundBitmap() const
{
    // The flag is kept apart from the image because an empty client area gives a null bitmap,
    // which would otherwise look like one still to be built on every call.
    if (m_backgroundStale) {
        m_backgroundStale = false;
        m_background = QImage(m_clientSize, QImage::Format_RGB32);
        if (!m_background.isNull()) {
            QPainter painter(&m_background);
            paintBackground(painter);
        }
    }
    return m_background;
}

void SchemeRenderer::paintBackground(QPainter &painter) const
{
    const QRect client(QPoint(0, 0), m_clientSize);
    painter.fillRect(client, m_panel.color);
    if (!m_picture.isNull()) {
        // Only the first image of an animation was decoded, so it shows still.
        painter.drawImage(client, m_picture);
    } else if (!m_panel.caption.isEmpty()) {
        painter.save();
        painter.setFont(m_panel.font);
        painter.setPen(Qt::black);
        // The text keeps one pixel off the frame: with bevelWidth and borderWidth both 1 it starts
        // 3 pixels in. The bevel width counts here even when both bevels are None.
        const int b = m_panel.bevelWidth + m_panel.borderWidth;
        if (m_panel.alignment & Qt::AlignLeft) {
            painter.drawText(client.adjusted(b + 1, b + 1, 0, 0),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             m_panel.caption);
        } else if (m_panel.alignment & Qt::AlignRight) {
            painter.drawText(client.adjusted(0, 0, -(b + 1), -(b + 1)),
                             Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                             m_panel.caption);
        } else {
            painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, m_panel.caption);
        }
        painter.restore();
    }
    // The frame goes on last, over the edge pixels of a picture stretched across the whole client
    // area.
    drawFrame(painter);
}

void SchemeRenderer::drawFrame(QPainter &painter) const
{
    // rect is passed by reference and shrinks with each step, so the outer bevel, the border and
    // the inner bevel nest in this order.
    QRect rect(QPoint(0, 0), m_clientSize);
    bevel(painter, rect, m_panel.bevelOuter, m_panel.bevelWidth);
    frame3D(painter, rect, m_panel.color, m_panel.color, m_panel.borderWidth);
    bevel(painter, rect, m_panel.bevelInner, m_panel.bevelWidth);
}

// Scans the scheme once for each class of object, which keeps the drawing order within each class.
// selected may be null; otherwise it must point to a live object, because its Shown is read before
// the scheme is asked whether it holds it.
std::vector<TvxSchemeObject *> SchemeRenderer::paintOrder(const Scheme &scheme,
                                                          const TvxSchemeObject *selected)
{
    std::vector<TvxSchemeObject *> order;
    order.reserve(size_t(scheme.objectCount()));
    auto pass = [&](auto belongs) {
        for (int i = 0; i < scheme.objectCount(); ++i) {
            TvxSchemeObject *object = scheme.object(i);
            if (object != selected && object->Shown() && belongs(object)) {
                order.push_back(object);
            }
        }
    };
    auto isTrajectory = [](const TvxSchemeObject *o) {
        return dynamic_cast<const TvxArrow *>(o);
    };
    pass([](const TvxSchemeObject *o) { return isSilverTrajectory(o); });
    pass([&](const TvxSchemeObject *o) { return isTrajectory(o) && !isSilverTrajectory(o); });
    pass([&](const TvxSchemeObject *o) { return !isTrajectory(o); });
    // A selected object that the scheme doesn't hold is left out, so each result has a valid
    // position for hitColor.
    if (selected && selected->Shown() && scheme.indexOf(selected) >= 0) {
        order.push_back(const_cast<TvxSchemeObject *>(selected));
    }
    return order;
}

void SchemeRenderer::paintObjects(QPainter &painter,
                                  const Scheme &scheme,
                                  const TvxSchemeObject *selected) const
{
    for (TvxSchemeObject *object : paintOrder(scheme, selected)) {
        object->Draw(painter);
    }
}

QImage SchemeRenderer::paint(const Scheme &scheme, const TvxSchemeObject *selected)
{
    QImage image(m_clientSize, QImage::Format_RGB32);
    if (image.isNull()) {
        return image;
    }
    QPainter painter(&image);
    painter.drawImage(image.rect(), backgroundBitmap());
    if (m_editable) {
        paintHitMap(scheme, selected);
    }
    painter.setFont(m_panel.font);
    paintObjects(painter, scheme, selected);
    return image;
}

void SchemeRenderer::paintHitMap(const Scheme &scheme, const TvxSchemeObject *selected)
{
    if (!m_editable) {
        return;
    }
    if (m_hitMap.size() != m_clientSize) {
        m_hitMap = QImage(m_clientSize, QImage::Format_RGB32);
    }
    m_hitMap.fill(Qt::black);
    if (m_hitMap.isNull()) {
        return;
    }
    QPainter painter(&m_hitMap);
    // A blended edge pixel would decode to the position of some other object, so edges must stay
    // hard.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The same font as in paint, so a text covers the same area in both images.
    painter.setFont(m_panel.font);
    for (TvxSchemeObject *object : paintOrder(scheme, selected)) {
        // The colour encodes the position in the scheme, not the place in paintOrder, so ObjectAt
        // can pass the decoded number straight to scheme.object. Objects past MaxHitValue are
        // drawn but can't be picked.
        const int index = scheme.indexOf(object);
        if (index + 1 <= MaxHitValue) {
            object->DrawInColor(painter, QColor(hitColor(index)));
        }
    }
}

TvxSchemeObject *SchemeRenderer::ObjectAt(const Scheme &scheme, QPoint p) const
{
    if (!m_editable || !m_hitMap.rect().contains(p)) {
        return nullptr;
    }
    const int index = hitIndex(m_hitMap.pixel(p));
    // Black decodes to -1. The upper test covers a scheme that has lost objects since the hit map
    // was painted.
    if (index < 0 || index >= scheme.objectCount()) {
        return nullptr;
    }
    return scheme.object(index);
}

// Position 0 gives (1, 1, 1), 254 gives (255, 255, 255) and 255 gives v = 256, that is (0, 1, 0).
// The last one, v = 0x010100, gives (1, 1, 0); one more would be (1, 1, 1) again and collide with
// position 0. Positions out of range give black, which means no object.
QRgb SchemeRenderer::hitColor(int index)
{
    const int v = index + 1;
    if (v <= 0 || v > MaxHitValue) {
        return qRgb(0, 0, 0);
    }
    if (v <= 255) {
        return qRgb(v, v, v);
    }
    return qRgb((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

int SchemeRenderer::hitIndex(QRgb pixel)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    // Equal channels mean a grey, whose value is a single channel; other colours hold v in 24
    // bits. So (0, 1, 0) gives 256 and position 255.
    const int v = (r == g && g == b) ? r : (r << 16) | (g << 8) | b;
    return v - 1;
}

} // namespace Rlg

#pragma once

// SchemeRenderer: paints a scheme the way the canvas shows it, for the canvas
// control and for the report pictures. It keeps the background bitmap (the
// plan picture stretched over the client area, or the panel colour with the
// caption, plus the panel frame) and, while editable, the hit map: an image of
// client size in which every shown object is painted in a colour that encodes
// its position in the drawing order, so picking costs one pixel read.
//
// Objects are painted in four passes, each in drawing order: silver
// trajectories, the other trajectories, the other objects, the selected
// object last. Inactive trajectories thus lie under active ones, labels above
// all trajectories and the selected object on top. The renderer does not own
// the scheme; the hit map belongs to the scheme and selection it was painted
// for.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace Rlg {

class Scheme;
class TvxSchemeObject;

class SchemeRenderer
{
public:
    enum class Bevel { None, Lowered, Raised };

    // The look of the panel behind the scheme: the canvas of the editor has
    // a one-pixel border in the panel colour and no bevels.
    struct Panel
    {
        QColor color;
        QFont font;
        QString caption;
        // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
        Qt::Alignment alignment = Qt::AlignHCenter;
        Bevel bevelOuter = Bevel::None;
        Bevel bevelInner = Bevel::None;
        int bevelWidth = 1;
        int borderWidth = 1;

        Panel();
    };

    static constexpr auto NoSchemeCaption = u"[Нет схемы]";
    static constexpr int DefaultClientSide = 200;
    // The height of the panel's font (the labels' text) in scheme pixels.
    static constexpr int FontPixelSize = 11;

    explicit SchemeRenderer(QSize clientSize = QSize(DefaultClientSide, DefaultClientSide));

    QSize clientSize() const { return m_clientSize; }
    // A new size renews the background and, while editable, the hit map's
    // size (it is empty until the next paint).
    void setClientSize(QSize size);

    const Panel &panel() const { return m_panel; }
    void setPanel(const Panel &panel);

    // The plan picture; a null image shows the caption instead.
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // Built when first asked for after a change: the editor's canvas paints
    // the background itself and never needs it.
    const QImage &backgroundBitmap() const;
    // What the background bitmap holds, painted in the painter's coordinates
    // (a scaled painter paints it sharp at its own resolution).
    void paintBackground(QPainter &painter) const;

    // While editable the renderer keeps a hit map, repainted with every paint.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);

    // The scheme on its background, in an image of client size. Repaints the
    // hit map while editable.
    QImage paint(const Scheme &scheme, const TvxSchemeObject *selected);
    // The objects alone in the four passes, each shown object with Draw.
    void paintObjects(QPainter &painter,
                      const Scheme &scheme,
                      const TvxSchemeObject *selected) const;
    // The shown objects in the order the four passes draw them.
    static std::vector<TvxSchemeObject *> paintOrder(const Scheme &scheme,
                                                     const TvxSchemeObject *selected);

    // Black, then every shown object at drawing position i in hitColor(i),
    // in the order of the four passes.
    void paintHitMap(const Scheme &scheme, const TvxSchemeObject *selected);
    const QImage &hitMap() const { return m_hitMap; }
    // The object whose pixel of the hit map lies at p; null outside the
    // client area, on no object or while not editable.
    TvxSchemeObject *ObjectAt(const Scheme &scheme, QPoint p) const;

    // Position i is painted in the grey i + 1 (i up to 254); later positions
    // use the other colours of the 24-bit range, which never look grey.
    static QRgb hitColor(int index);
    // The position a hit-map pixel encodes, or -1 for none.
    static int hitIndex(QRgb pixel);

private:
    void invalidateBackground();
    void drawFrame(QPainter &painter) const;

    QSize m_clientSize;
    Panel m_panel;
    QImage m_picture;
    mutable QImage m_background;
    mutable bool m_backgroundStale = true;
    bool m_editable = false;
    QImage m_hitMap;
};

} // namespace Rlg

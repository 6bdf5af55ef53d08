/*
 * Builds the three pages once, in the constructor, and afterwards only refills and switches them.
 * The spin edits come from createSpin(), which files each in m_spins under its Spin value, and
 * spin() and fill() find them there. A change in an edit leaves through valueEdited() unless
 * m_filling is set, and fill() sets that flag around each write. The owner can therefore show new
 * values in answer to an edit without starting a loop. The page keeps no copy of the object or
 * point it shows.
 */
#include "ui/scheme/schemepropertypage.h"

#include "ui/controls/tvxintedit.h"
#include "ui/controls/tvxintspin.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Rlg {

namespace {

const QColor OutlineColor(0, 60, 115);
const QColor FocusOutlineColor(0, 0, 255);
const QColor SpinButtonColor(239, 238, 238);

// Font and palette are copied from the label, changed in one property each and set back, so the
// rest of its look stays as it was.
QLabel *boldRedLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

// A page with a caption and a bold red value under it.
QWidget *captionPage(const QString &caption, QLabel *value, QVBoxLayout **layoutOut = nullptr)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(caption, page));
    // The value label was created as a child of the stack, before any page existed, so it is moved
    // to its page here. The page for no selection passes null and has its caption only.
    if (value) {
        value->setParent(page);
        layout->addWidget(value);
    }
    // A caller that asks for the layout adds more widgets and must close it with its own stretch.
    // A stretch added here would stand above those widgets and push them down.
    if (layoutOut) {
        *layoutOut = layout;
    } else {
        layout->addStretch(1);
    }
    return page;
}

// Works for labels and group boxes, whose text setters have different names; any other widget is
// silently ignored. Text that is already shown is not set again.
void setTextWhenDifferent(QWidget *widget, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->text() != text) {
            label->setText(text);
        }
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        if (group->title() != text) {
            group->setTitle(text);
        }
    }
}

} // namespace

SchemePropertyPage::SchemePropertyPage(QWidget *parent)
    : QStackedWidget(parent)
    , m_phase(boldRedLabel(this))
    , m_trend(boldRedLabel(this))
{
    setObjectName(QStringLiteral("PageControl1"));
    m_phase->setObjectName(QStringLiteral("stPhase"));
    m_trend->setObjectName(QStringLiteral("stTrend"));

    m_nonePage = captionPage(QStringLiteral("Ничего не выделено"), nullptr);
    m_nonePage->setObjectName(QStringLiteral("tsNone"));
    m_phasePage = captionPage(QStringLiteral("Выделена фаза"), m_phase);
    m_phasePage->setObjectName(QStringLiteral("tsPhase"));
    QVBoxLayout *trendLayout = nullptr;
    m_trendPage = captionPage(QStringLiteral("Выделено направление"), m_trend, &trendLayout);
    m_trendPage->setObjectName(QStringLiteral("tsTrend"));

    m_objectGroup = new QGroupBox(m_trendPage);
    m_objectGroup->setObjectName(QStringLiteral("gbArrow"));
    auto *objectLayout = new QGridLayout(m_objectGroup);
    objectLayout->setContentsMargins(4, 2, 4, 4);
    objectLayout->setSpacing(3);
    // Column counts pairs of caption and edit, not grid columns: column 1 puts the caption in grid
    // column 2 and the edit in 3. The layout must already be installed on its group, because
    // parentWidget() supplies the parent for both.
    auto addSpin = [&](QGridLayout *layout,
                       Spin spin,
                       const char *name,
                       const QString &label,
                       const QString &hint,
                       int row,
                       int column) {
        auto *caption = new QLabel(label, layout->parentWidget());
        caption->setToolTip(hint);
        TvxIntSpin *edit = createSpin(spin, QString::fromLatin1(name), hint);
        // createSpin() parents the edit to the stack; moving it into the group makes it hide and
        // show with the group.
        edit->setParent(layout->parentWidget());
        caption->setBuddy(edit->edit());
        layout->addWidget(caption, row, column * 2);
        layout->addWidget(edit, row, column * 2 + 1);
    };
    addSpin(objectLayout,
            Spin::CurveX,
            "seCurveX",
            QStringLiteral("X"),
            QStringLiteral("Координаты левой стороны"),
            0,
            0);
    addSpin(objectLayout,
            Spin::CurveY,
            "seCurveY",
            QStringLiteral("Y"),
            QStringLiteral("Координаты верхней стороны"),
            0,
            1);
    addSpin(objectLayout,
            Spin::Width,
            "seWidth",
            QStringLiteral("Ш"),
            QStringLiteral("Ширина"),
            1,
            0);
    addSpin(objectLayout,
            Spin::Height,
            "seHeight",
            QStringLiteral("В"),
            QStringLiteral("Высота"),
            1,
            1);
    trendLayout->addWidget(m_objectGroup);

    m_pointGroup = new QGroupBox(m_trendPage);
    m_pointGroup->setObjectName(QStringLiteral("gbPoint"));
    auto *pointLayout = new QGridLayout(m_pointGroup);
    pointLayout->setContentsMargins(4, 2, 4, 4);
    pointLayout->setSpacing(3);
    addSpin(pointLayout,
            Spin::PointX,
            "sePointX",
            QStringLiteral("X"),
            QStringLiteral("Координата X"),
            0,
            0);
    addSpin(pointLayout,
            Spin::PointY,
            "sePointY",
            QStringLiteral("Y"),
            QStringLiteral("Координата Y"),
            0,
            1);
    addSpin(pointLayout,
            Spin::PointR,
            "sePointR",
            QStringLiteral("R"),
            QStringLiteral("Радиус"),
            1,
            0);
    trendLayout->addWidget(m_pointGroup);
    // The stretch follows both groups, so they stay at the top of the page even when one or both
    // are hidden.
    trendLayout->addStretch(1);

    // The pages were created without a parent; addWidget() hands them to the stack, which then
    // owns them.
    addWidget(m_nonePage);
    addWidget(m_phasePage);
    addWidget(m_trendPage);
    showNone();
}

TvxIntSpin *SchemePropertyPage::createSpin(Spin spin, const QString &name, const QString &hint)
{
    auto *edit = new TvxIntSpin(this);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    edit->setCtrl3D(false);
    edit->setBorderStyle(TvxBorderStyle::Single);
    edit->setBorderColor(OutlineColor);
    edit->setFocusBorderColor(FocusOutlineColor);
    edit->setButtonColor(SpinButtonColor);
    edit->setColor(palette().color(QPalette::Base));
    edit->setRange(0, MaxValue);
    edit->setIncrement(1);
    edit->setDigits(0);
    edit->setPosition(0);
    // Read after the border, range and digits are set, so that the hint can take them into
    // account.
    edit->setFixedSize(edit->sizeHint());
    // The enumerators run from 0 to 6 and serve directly as indexes, so a new one also needs a
    // larger SpinCount.
    m_spins[size_t(spin)] = edit;
    // Connected last, so the range and position set above cannot reach valueEdited(). The lambda
    // keeps its own copy of spin, which tells the receiver which edit changed.
    connect(edit, &TvxIntSpin::changed, this, [this, spin](int value) {
        if (!m_filling) {
            emit valueEdited(spin, value);
        }
    });
    return edit;
}

// The flag works because the changed handler runs inside setPosition(), on a direct connection in
// the same thread. With a queued connection the handler would run after the flag had fallen and
// report the fill as an edit.
void SchemePropertyPage::fill(Spin spin, int value)
{
    m_filling = true;
    m_spins[size_t(spin)]->setPosition(value);
    m_filling = false;
}

void SchemePropertyPage::showNone()
{
    setCurrentWidget(m_nonePage);
}

void SchemePropertyPage::showPhase(const QString &phaseNumber)
{
    setTextWhenDifferent(m_phase, phaseNumber);
    setCurrentWidget(m_phasePage);
}

// The object and the point are independent: either may be absent, and with both absent only the
// row name remains. An absent one just hides its group; the edits in it keep their old values
// until the next fill.
void SchemePropertyPage::showTrend(const QString &rowName,
                                   const std::optional<ObjectView> &object,
                                   const std::optional<PointView> &point)
{
    setTextWhenDifferent(m_trend, rowName);
    m_objectGroup->setVisible(object.has_value());
    if (object) {
        // Without resizable, width and height are still filled below and can be read, but not
        // edited. X and Y stay enabled, since such an object can still be moved.
        spin(Spin::Width)->setEnabled(object->resizable);
        spin(Spin::Height)->setEnabled(object->resizable);
        setTextWhenDifferent(m_objectGroup, object->caption);
        fill(Spin::CurveX, object->bounds.left);
        fill(Spin::CurveY, object->bounds.top);
        fill(Spin::Width, object->bounds.width());
        fill(Spin::Height, object->bounds.height());
    }
    m_pointGroup->setVisible(point.has_value());
    if (point) {
        setTextWhenDifferent(m_pointGroup, point->caption);
        fill(Spin::PointX, point->x);
        fill(Spin::PointY, point->y);
        fill(Spin::PointR, point->radius);
    }
    setCurrentWidget(m_trendPage);
}

} // namespace Rlg

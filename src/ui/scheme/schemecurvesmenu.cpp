/*
 * Builds a popup whose entries report one integer tag each when triggered. The constructor walks
 * TrajectoryShapes once per group, so entries keep the table's order inside their submenu, then
 * puts the label entry at the top level. Each entry holds its tag twice: as action data, which
 * entry() searches, and in the lambda that emits shapeChosen().
 */
#include "ui/scheme/schemecurvesmenu.h"

#include "ui/layoutmetrics.h"
#include "ui/menustyle.h"
#include "ui/scheme/schemeimages.h"
#include "ui/scheme/schemeshapes.h"

namespace Rlg {

namespace {

// The window's menu look with pictures large enough to show a shape.
class ShapeMenuStyle : public MenuStyle
{
public:
    ShapeMenuStyle(int iconSize, QObject *parent)
        : MenuStyle(parent)
        , m_iconSize(iconSize)
    {}

    int pixelMetric(PixelMetric metric,
                    const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override
    {
        if (metric == PM_SmallIconSize) {
            return m_iconSize;
        }
        return MenuStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_iconSize;
};

constexpr int ShapeIconSize = 28;

} // namespace

SchemeCurvesMenu::SchemeCurvesMenu(MenuStyle *style, QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("PopupCurves"));
    style->apply(this);
    // One style object, owned by this menu, serves all the submenus. The top level keeps the style
    // passed in, so the label's icon stays at the size that style gives.
    auto *shapeStyle = new ShapeMenuStyle(LayoutMetrics(this).scaled(ShapeIconSize), this);
    for (const ShapeGroup group :
         {ShapeGroup::Straight, ShapeGroup::Right, ShapeGroup::Left, ShapeGroup::Pedestrians}) {
        QMenu *submenu = addMenu(shapeGroupName(group).toString());
        shapeStyle->apply(submenu);
        for (const TrajectoryShape &shape : TrajectoryShapes) {
            if (shape.group != group) {
                continue;
            }
            QAction *action = submenu->addAction(SchemeImages::shapeIcon(shape), QString());
            action->setObjectName(QStringLiteral("N5_%1").arg(shape.tag));
            action->setData(shape.tag);
            connect(action, &QAction::triggered, this, [this, tag = shape.tag] {
                emit shapeChosen(tag);
            });
        }
    }
    addSeparator();
    QAction *label = addAction(SchemeImages::commandIcon(SchemeImages::Command::Label),
                               QStringLiteral("Ярлычок"));
    label->setObjectName(QStringLiteral("N24"));
    label->setData(LabelShapeTag);
    connect(label, &QAction::triggered, this, [this] { emit shapeChosen(LabelShapeTag); });
}

QAction *SchemeCurvesMenu::entry(int tag) const
{
    const QList<QAction *> actions = findChildren<QAction *>();
    for (QAction *action : actions) {
        // findChildren() searches recursively and so reaches the actions owned by the submenus.
        // The menu() test leaves out the submenus' own heading actions, which hold no data and
        // would read as tag 0.
        if (action->data().toInt() == tag && !action->menu()) {
            return action;
        }
    }
    return nullptr;
}

} // namespace Rlg

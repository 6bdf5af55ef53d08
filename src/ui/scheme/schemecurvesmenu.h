#pragma once

// SchemeCurvesMenu: the menu of new scheme objects (PopupCurves). The
// trajectory shapes are grouped under "Прямо", "Направо", "Налево" and
// "Пешеходы", each entry a picture of its shape; "Ярлычок" adds a label.
// Every entry carries its tag (1 to 14 for the shapes, 15 for the label).

#include <QMenu>

namespace Rlg {

class MenuStyle;

class SchemeCurvesMenu : public QMenu
{
    Q_OBJECT

public:
    explicit SchemeCurvesMenu(MenuStyle *style, QWidget *parent = nullptr);

    // The entry of a tag, or null.
    QAction *entry(int tag) const;

signals:
    void shapeChosen(int tag);
};

} // namespace Rlg

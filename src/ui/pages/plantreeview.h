#pragma once

// PlanTreeView: the tree of a plans page: no border, rows and header 19
// design pixels high, triangle expand buttons, two columns (the key column
// 55 design pixels wide or wider when its texts need it, the plan column 200
// and at least 50), cells painted by PlanTreeDelegate and a header painted
// the same way (each section a frame on the window's colour, the title
// centred).
//
// The focused node is always the one selected node: a click selects the row
// under the mouse (with either button), and nothing deselects it. The view
// has one in-place editor, its CellEditor, which follows the model and
// moves with its cell when the tree scrolls, expands or collapses.

#include <QStringList>
#include <QTreeView>

namespace Rlg {

class CellEditor;

class PlanTreeView : public QTreeView
{
    Q_OBJECT

public:
    static constexpr int KeyColumnWidth = 55;
    static constexpr int PlanColumnWidth = 200;
    static constexpr int MinimumColumnWidth = 50;

    explicit PlanTreeView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    CellEditor *cellEditor() const { return m_cellEditor; }

    // The key column widens (never below its design width) until the widest
    // of texts, with a picture beside it, fits at the deepest level of the
    // tree (levels: how many indentation steps that level has).
    void fitKeyColumn(const QStringList &texts, int levels);

protected:
    void dataChanged(const QModelIndex &topLeft,
                     const QModelIndex &bottomRight,
                     const QList<int> &roles = {}) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;

private:
    void applySizes();

    CellEditor *m_cellEditor;
    QStringList m_keyTexts;
    int m_keyLevels = 0;
};

} // namespace Rlg

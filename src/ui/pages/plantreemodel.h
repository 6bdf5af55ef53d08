#pragma once

// PlanTreeModel: the base of the models of the three plan trees. Day and
// week plans are top-level rows with their entries as child rows; the year
// plan, being a single plan, shows its entries as top-level rows. A row
// carries no data of its own: its plan and entry are its positions in the
// project's lists. Two columns: the key (a plan's number; an entry's start
// time, first weekday or first date) and the plan column (a plan's name; the
// object an entry chooses, its target).
//
// Every edit the plan pages make goes through here so the trees stay in
// step: a plan's name and an entry's key through setData, an entry's target
// through setEntryTarget, plans and entries through the add and delete
// operations, which run only while the matching can... holds. Each change
// marks the project modified. The project is not owned.

#include <QAbstractItemModel>
#include <QIcon>

#include <vector>

namespace Rlg {

class Project;
class TLinkedObjItem;
class TLinkedObject;

class PlanTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { KeyColumn, PlanColumn, ColumnCount };

    static constexpr int MaxNameLength = 40;

    // A node of the tree: its plan and its entry within the plan, -1 for
    // the plan's own row. The year tree's rows are entries of plan 0.
    struct Node
    {
        int plan = -1;
        int entry = -1;

        bool isValid() const { return plan >= 0; }
        bool isPlan() const { return plan >= 0 && entry < 0; }
        bool isEntry() const { return plan >= 0 && entry >= 0; }
        bool operator==(const Node &) const = default;
    };

    Project *project() const { return m_project; }
    // A project whose plans hold as many entries as those shown keeps the
    // rows (their cells change); any other resets the model.
    void setProject(Project *project);

    // False when the top-level rows are the entries of the one plan.
    bool hasPlanRows() const { return !m_entriesAtTop; }
    virtual int planCount() const = 0;
    virtual TLinkedObject *planAt(int plan) const = 0;
    int entryCount(int plan) const;

    // An invalid node for an index of no cell (of another model, a row
    // that is gone, a column past the last).
    Node nodeAt(const QModelIndex &index) const;
    QModelIndex indexOf(Node node, int column = KeyColumn) const;

    // What an entry may choose, in the order its menu lists them.
    virtual QList<TLinkedObject *> targetChoices() const = 0;
    virtual QString targetCaption(const TLinkedObject *target) const = 0;
    virtual QIcon targetIcon(const TLinkedObject *target) const = 0;
    TLinkedObject *entryTarget(Node node) const;
    // Points the entry at target (a use moves from the old target to the
    // new); false for an index of no entry or a target not among the
    // choices.
    bool setEntryTarget(const QModelIndex &index, TLinkedObject *target);

    // A new plan appended (with its first entry); its row's index. Only
    // where the rows are plans.
    QModelIndex addPlan();
    // More than one plan, and no entry of a higher plan chooses this one.
    bool canDeletePlan(int plan) const;
    void deletePlan(int plan);

    // Whether the plan takes a new entry after this one (and has room).
    bool canAddEntryAfter(Node node) const;
    // The new entry's index; invalid when canAddEntryAfter refuses.
    QModelIndex addEntryAfter(Node node);
    // More than one entry in the plan.
    bool canDeleteEntry(Node node) const;
    void deleteEntry(Node node);

    // "name (#number)".
    static QString caption(const QString &name, int index);
    static QColor planFill() { return {255, 234, 234}; }
    static QColor entryFill() { return {255, 255, 221}; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The plan column of a plan row takes its name (a QString of at most
    // MaxNameLength characters); the key column of an entry row takes its
    // key (the subclass says in what form). Anything else is refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section,
                        Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

protected:
    PlanTreeModel(bool entriesAtTop, QObject *parent);

    virtual QString columnTitle(int column) const = 0;
    // The picture beside a plan's name.
    virtual QIcon planIcon() const { return {}; }
    // The most entries a plan holds.
    virtual int maxEntries() const;
    // The key cell of an entry by role (display, edit, foreground).
    virtual QVariant keyData(Node node, int role) const = 0;
    // Checks and stores an entry's key; calls entryChanged when it changed.
    virtual bool setKey(Node node, const QVariant &value) = 0;
    virtual void storeTarget(Node node, TLinkedObject *target) = 0;
    virtual TLinkedObjItem *insertEntryAfter(Node node) = 0;
    virtual void appendPlan() {}
    virtual void removePlan(int) {}

    // Repaints the cell and marks the project modified.
    void cellChanged(const QModelIndex &index);
    void entryChanged(Node node, int column) { cellChanged(indexOf(node, column)); }

private:
    // The number of entries of each plan.
    std::vector<int> entryCounts() const;
    bool isEntryOf(Node node) const;
    QVariant planData(int plan, int column, int role) const;
    QVariant entryData(Node node, int column, int role) const;
    // Reports the finished edit named text (see Project::Edited).
    void markModified(const QString &text, const QString &mergeKey = {});

    bool m_entriesAtTop;
    Project *m_project = nullptr;
    // While a deleted plan's row goes, the plans from this row on still show
    // their old numbers: they change with the dataChanged that follows, as
    // the views are told of every change (-1: none).
    int m_renumberedFrom = -1;
};

} // namespace Rlg

#pragma once

// YearPlanTreeModel: the year plan tree (vtYearPlan): the entries of the
// one year plan as top-level rows. An entry's key is its first date
// ("dd.MM"; a QDate of the year 2000 in Qt::EditRole, set within
// LowerDate..UpperDate of the entry); its target is a week plan.

#include "ui/pages/plantreemodel.h"

#include <QDate>

namespace Rlg {

class TYearPlan;

class YearPlanTreeModel : public PlanTreeModel
{
    Q_OBJECT

public:
    explicit YearPlanTreeModel(QObject *parent = nullptr);

    // The one plan, the year plan.
    int planCount() const override;
    TLinkedObject *planAt(int plan) const override;
    TYearPlan *yearPlan() const;

    // The row of entry i.
    Node entryNode(int entry) const { return {0, entry}; }
    // The dates the entry may start on.
    QDate lowerDate(Node node) const;
    QDate upperDate(Node node) const;

    // The project's week plans.
    QList<TLinkedObject *> targetChoices() const override;
    QString targetCaption(const TLinkedObject *target) const override;
    QIcon targetIcon(const TLinkedObject *target) const override;

protected:
    QString columnTitle(int column) const override;
    int maxEntries() const override;
    QVariant keyData(Node node, int role) const override;
    bool setKey(Node node, const QVariant &value) override;
    void storeTarget(Node node, TLinkedObject *target) override;
    TLinkedObjItem *insertEntryAfter(Node node) override;
};

} // namespace Rlg

#pragma once

// WeekPlansTreeModel: the week plans tree (vtWeekPlans): the week plans
// with their entries. An entry's key is its first weekday ("Пн" … "Вс",
// Saturday and Sunday in red; the weekday number 0 to 6 in Qt::EditRole, set
// within FirstDayMin..LastDay of the entry); its target is a day plan.

#include "ui/pages/plantreemodel.h"

namespace Rlg {

class TWeekPlan;

class WeekPlansTreeModel : public PlanTreeModel
{
    Q_OBJECT

public:
    explicit WeekPlansTreeModel(QObject *parent = nullptr);

    static QColor weekendColor() { return {255, 0, 0}; }

    int planCount() const override;
    TLinkedObject *planAt(int plan) const override;
    TWeekPlan *weekPlan(int plan) const;

    // The weekdays the entry may start on.
    int firstDayMin(Node node) const;
    int lastDay(Node node) const;

    // The project's day plans.
    QList<TLinkedObject *> targetChoices() const override;
    QString targetCaption(const TLinkedObject *target) const override;
    QIcon targetIcon(const TLinkedObject *target) const override;

protected:
    QString columnTitle(int column) const override;
    QIcon planIcon() const override;
    int maxEntries() const override;
    QVariant keyData(Node node, int role) const override;
    bool setKey(Node node, const QVariant &value) override;
    void storeTarget(Node node, TLinkedObject *target) override;
    TLinkedObjItem *insertEntryAfter(Node node) override;
    void appendPlan() override;
    void removePlan(int plan) override;
};

} // namespace Rlg

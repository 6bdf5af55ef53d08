#pragma once

// DayPlansTreeModel: the day plans tree (vtDayPlans): the day plans with
// their entries. An entry's key is its start time ("hh:mm"; a QTime in
// Qt::EditRole, set in whole minutes within the entry's editable range); its
// target is a working cycle or one of the pseudo-cycles "ЖМ" and "ОС".

#include "ui/pages/plantreemodel.h"

#include <QTime>

namespace Rlg {

class TDayPlan;

class DayPlansTreeModel : public PlanTreeModel
{
    Q_OBJECT

public:
    explicit DayPlansTreeModel(QObject *parent = nullptr);

    int planCount() const override;
    TLinkedObject *planAt(int plan) const override;
    TDayPlan *dayPlan(int plan) const;

    // The range the entry's start time may take, in whole minutes.
    QTime lowerTime(Node node) const;
    QTime upperTime(Node node) const;

    // "ЖМ", "ОС", then the project's cycles.
    QList<TLinkedObject *> targetChoices() const override;
    QString targetCaption(const TLinkedObject *target) const override;
    QIcon targetIcon(const TLinkedObject *target) const override;

protected:
    QString columnTitle(int column) const override;
    QVariant keyData(Node node, int role) const override;
    bool setKey(Node node, const QVariant &value) override;
    void storeTarget(Node node, TLinkedObject *target) override;
    TLinkedObjItem *insertEntryAfter(Node node) override;
    void appendPlan() override;
    void removePlan(int plan) override;
};

} // namespace Rlg

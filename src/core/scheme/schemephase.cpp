/*
 * Sets the line colour and Shown flag of a scheme's objects, for one phase or for the whole
 * scheme. ShowPhaseOnScheme goes row by row and asks the row's head, while ShowWholeScheme goes
 * object by object and asks for the row.
 */
#include "core/scheme/schemephase.h"

#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"

namespace Rlg {

namespace {

void setTrajectoryColor(TvxSchemeObject *object, QRgb color)
{
    // The cast gives null for an object that is not a TvxArrow, and its colours are left alone.
    if (auto *arrow = dynamic_cast<TvxArrow *>(object)) {
        arrow->Points().SetLineColor(QColor(color));
    }
}

} // namespace

void ShowPhaseOnScheme(Scheme &scheme, const Project &project, const TPhase *phase)
{
    for (int row = 0; row < scheme.rowCount(); ++row) {
        const TTrend *head = project.HeadAtRow(row);
        const bool open = phase && head && phase->IsOpen(head);
        for (TvxSchemeObject *object : scheme.rowObjects(row)) {
            setTrajectoryColor(object, open ? SchemeColor::Lime : SchemeColor::Silver);
            object->SetShown(open);
        }
    }
}

void ShowWholeScheme(Scheme &scheme)
{
    for (int i = 0; i < scheme.objectCount(); ++i) {
        TvxSchemeObject *object = scheme.object(i);
        // A negative row means the object is in no row; it is hidden with its colour unchanged.
        const bool filed = scheme.rowOf(object) >= 0;
        if (filed) {
            setTrajectoryColor(object, SchemeColor::Silver);
        }
        object->SetShown(filed);
    }
}

} // namespace Rlg

/*
 * Passes over a scheme's objects that set line colour and Shown together through setLook.
 * ColourByPhase walks the rows, so it never reaches an object in no row. The other two run over
 * the full object list first and then go back to the rows, or to the one row, that need a
 * different look.
 */
#include "core/scheme/schemecolouring.h"

#include "core/model/project.h"
#include "core/model/tphase.h"
#include "core/scheme/scheme.h"
#include "core/scheme/schemecolors.h"
#include "core/scheme/tvxarrow.h"

namespace Rlg {

namespace {

void setLook(TvxSchemeObject *object, bool active, bool shown)
{
    if (auto *arrow = dynamic_cast<TvxArrow *>(object)) {
        arrow->Points().SetLineColor(QColor(active ? SchemeColor::Lime : SchemeColor::Silver));
    }
    object->SetShown(shown);
}

} // namespace

void ColourByPhase(Scheme &scheme, const Project &project, const TPhase *phase)
{
    for (int row = 0; row < scheme.rowCount(); ++row) {
        const TTrend *head = project.HeadAtRow(row);
        // A row without a head counts as closed, just as with a null phase.
        const bool open = phase && head && phase->IsOpen(head);
        for (TvxSchemeObject *object : scheme.rowObjects(row)) {
            setLook(object, open, open);
        }
    }
}

void ColourWholeScheme(Scheme &scheme)
{
    // The row pass cannot reach objects in no row, so everything is hidden first and the rows are
    // shown again.
    for (int i = 0; i < scheme.objectCount(); ++i) {
        scheme.object(i)->SetShown(false);
    }
    for (int row = 0; row < scheme.rowCount(); ++row) {
        for (TvxSchemeObject *object : scheme.rowObjects(row)) {
            setLook(object, false, true);
        }
    }
}

void ColourByFocusedRow(Scheme &scheme, int row)
{
    for (int i = 0; i < scheme.objectCount(); ++i) {
        setLook(scheme.object(i), false, true);
    }
    if (row >= 0 && row < scheme.rowCount()) {
        for (TvxSchemeObject *object : scheme.rowObjects(row)) {
            setLook(object, true, true);
        }
    }
}

} // namespace Rlg

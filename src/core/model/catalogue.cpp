/*
 * Finds a model by a linear scan, comparing IDs in list order.
 */
#include "core/model/catalogue.h"

namespace Rlg {

TModel *Catalogue::FindModel(int code) const
{
    for (TModel *model : Models) {
        if (model->ID == code) {
            return model;
        }
    }
    return nullptr;
}

} // namespace Rlg

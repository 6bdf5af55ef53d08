#pragma once

// Catalogue: the controller models of "RLG-3.cfg" in catalogue order, with
// the program-wide settings its "General" section sets. It is read once at
// start-up and never changed; every controller refers to one of its models,
// so it outlives every project.

#include "core/model/appsettings.h"
#include "core/model/tmodel.h"
#include "core/model/tsafeobjlist.h"

namespace Rlg {

class Catalogue
{
public:
    Catalogue() = default;
    Q_DISABLE_COPY_MOVE(Catalogue)

    AppSettings Settings;
    TOwningObjList<TModel> Models;

    // The first model whose ID is code, or null.
    TModel *FindModel(int code) const;
};

} // namespace Rlg

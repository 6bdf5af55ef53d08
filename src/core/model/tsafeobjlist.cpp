/*
 * Raises the RlgError behind the lists' bounds checks, with the offending index.
 */
#include "core/model/tsafeobjlist.h"

namespace Rlg::Detail {

void throwListIndexError(int index)
{
    throw RlgError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace Rlg::Detail

#pragma once

#include <QString>

namespace Rlg {

// The reason of a failed system call (an errno value) in the program's own
// words, for messages such as "Не удалось записать файл %1: %2". The system's
// own texts are English; the common reasons have Russian words here, any
// other is named by its number, so a message never says "Unknown error".
QString systemErrorText(int errorNumber);

} // namespace Rlg

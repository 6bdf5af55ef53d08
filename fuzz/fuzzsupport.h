#pragma once

// What the libFuzzer targets share: LLVMFuzzerInitialize (fuzzsupport.cpp),
// which makes the application object the core needs (fonts and image
// decoding), the sample catalogue, and the way a target reports a fault it
// found besides a crash.

#include <QString>

namespace Rlg {

class Catalogue;

namespace Fuzz {

// The sample catalogue of the tests (tests/core/sampleprojects.h).
const Catalogue &catalogue();

// Prints what and detail and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fault(const char *what, const QString &detail);

} // namespace Fuzz
} // namespace Rlg

/*
 * Sets up the process once before the first input, and gives the targets one shared catalogue and
 * a way to stop on a fault.
 */
#include "fuzzsupport.h"

#include "core/model/catalogue.h"
#include "sampleprojects.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Rlg::Fuzz {

const Catalogue &catalogue()
{
    static const std::unique_ptr<Catalogue> instance = sampleCatalogue();
    return *instance;
}

void fault(const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

} // namespace Rlg::Fuzz

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Must come before the application object, which picks its platform plug-in while being made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Decoding the background picture goes through Qt's image plug-ins.
    static QGuiApplication app(*argc, *argv);
    Rlg::Fuzz::catalogue();
    return 0;
}

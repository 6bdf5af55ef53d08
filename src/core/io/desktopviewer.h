#pragma once

// DesktopViewer: whether the desktop has an application for a file type, so
// that a file handed to it is not dropped silently. The desktop's default
// applications are asked through xdg-mime; where that tool is missing the
// answer is "yes" and the desktop is left to try.

#include <QString>

namespace Rlg {

class DesktopViewer
{
public:
    // The MIME type of compiled help files (.chm), the guide's and the
    // passport's.
    static constexpr const char *HelpMimeType = "application/vnd.ms-htmlhelp";
    // The Debian package of a viewer, named when there is none.
    static constexpr const char *HelpViewerPackage = "xchm";

    static bool hasViewerFor(const QString &mimeType);
};

} // namespace Rlg

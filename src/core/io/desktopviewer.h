#pragma once

// DesktopViewer: hands a file to the desktop's default application, and for
// a compiled help file (the guide, a passport) first asks whether the
// desktop has a viewer for it, so that the file is not dropped silently: a
// desktop without one is told which package to install. The desktop's
// default applications are asked through xdg-mime; where that tool is
// missing the answer is "yes" and the desktop is left to try.
//
// The check and the opener can be replaced (tests); the defaults ask the
// desktop and open with QDesktopServices.

#include <QString>

#include <functional>

namespace Rlg {

class DesktopViewer
{
public:
    // The MIME type of compiled help files (.chm), the guide's and the
    // passport's.
    static constexpr const char *HelpMimeType = "application/vnd.ms-htmlhelp";
    // The Debian package of a viewer, named when there is none.
    static constexpr const char *HelpViewerPackage = "xchm";

    // Whether the desktop has an application for a MIME type.
    using ViewerCheck = std::function<bool(const QString &mimeType)>;
    using Opener = std::function<void(const QString &file)>;

    DesktopViewer();

    static bool hasViewerFor(const QString &mimeType);
    // What is said when the desktop has no viewer for compiled help files.
    static QString noHelpViewerMessage();

    // Hands file to the desktop. A compiled help file (".chm") is handed
    // over only when the desktop has a viewer for it; otherwise nothing is
    // opened and noHelpViewerMessage() comes back. Empty when handed over.
    QString open(const QString &file) const;

    void setViewerCheck(ViewerCheck check) { m_check = std::move(check); }
    void setOpener(Opener opener) { m_opener = std::move(opener); }

private:
    ViewerCheck m_check;
    Opener m_opener;
};

} // namespace Rlg

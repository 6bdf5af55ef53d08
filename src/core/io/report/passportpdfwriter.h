#pragma once

// PassportPdfWriter: the passport as a PDF document on A4 pages, for desktops
// without a help viewer and for printing and signing. It lays out the
// document of PassportHtml with the scheme's pictures, with the object's
// name at the head of every page and "Страница N из M" at its foot. No
// browser engine is involved: Qt's rich text lays the pages out and its PDF
// writer draws them.
//
// The writer takes what it needs from the project when it is made (the
// parts' HTML and the pictures); writing then reads nothing of the project,
// so it may run on another thread while the project changes. Laying out
// takes Qt a while for large projects (about a minute for 2000 pages). The
// cycles' diagrams and the calendar are painted when their page is drawn
// and let go after it.

#include "core/io/report/passporthtml.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QUrl>

#include <utility>
#include <vector>

namespace Rlg {

class Project;

class PassportPdfWriter
{
public:
    // check: the controllers' images and the check's results to print.
    PassportPdfWriter(const Project &project, QDateTime creationTime, PassportCheck check = {});

    // Writes the PDF to path, replacing the file only when the whole
    // document was written. Returns the number of pages. Throws RlgError
    // naming the file when it cannot be written.
    int write(const QString &path) const;

private:
    QString m_name;
    // Painted only when a page draws them, one at a time.
    ProgramPictures m_programPictures;
    std::vector<PassportPart> m_parts;
    std::vector<std::pair<QUrl, QImage>> m_pictures;
};

} // namespace Rlg

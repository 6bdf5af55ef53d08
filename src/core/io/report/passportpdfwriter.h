#pragma once

// PassportPdfWriter: the passport as a PDF document on A4 pages, for desktops
// without a help viewer and for printing and signing. It lays out the
// document of PassportHtml with the scheme's pictures, with the object's
// name at the head of every page and "Страница N из M" at its foot. No
// browser engine is involved: Qt's rich text lays the pages out and its PDF
// writer draws them. The project and the catalogue must outlive the writer.

#include <QDateTime>
#include <QString>

namespace Rlg {

class Catalogue;
class Project;

class PassportPdfWriter
{
public:
    PassportPdfWriter(const Project &project, const Catalogue &catalogue, QDateTime creationTime);

    // Writes the PDF to path, replacing the file only when the whole
    // document was written. Returns the number of pages. Throws RlgError
    // naming the file when it cannot be written.
    int write(const QString &path) const;

private:
    const Project &m_project;
    const Catalogue &m_catalogue;
    QDateTime m_creationTime;
};

} // namespace Rlg

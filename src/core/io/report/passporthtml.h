#pragma once

// PassportHtml: the passport as one HTML document in the subset Qt's rich
// text understands, for the PDF passport. It holds the same sections,
// tables, texts and pictures as the template's pages make of General.js
// (Passport.js in the template folder); the two are kept alike by hand, with
// the values that both show coming from ReportText. Pictures are named
// "Scheme.gif" and "Phase_<n>.gif" as in the help file; the caller supplies
// them as document resources. The project and the catalogue must outlive
// the object.

#include <QDateTime>
#include <QString>

namespace Rlg {

class Catalogue;
class Project;

class PassportHtml
{
public:
    // Steps per table of the step list, as the template shows them.
    static constexpr int StepsPerTable = 20;
    static constexpr int PicturesPerRow = 3;

    PassportHtml(const Project &project, const Catalogue &catalogue, QDateTime creationTime);

    QString document() const;

private:
    void writeGeneral(QString &html) const;
    void writeControllers(QString &html) const;
    void writeDirections(QString &html) const;
    void writeSteps(QString &html) const;
    void writeCycles(QString &html) const;
    void writePlans(QString &html) const;
    void writePictures(QString &html) const;
    void writeSignatures(QString &html) const;

    const Project &m_project;
    const Catalogue &m_catalogue;
    QDateTime m_creationTime;
};

} // namespace Rlg

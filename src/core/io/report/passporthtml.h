#pragma once

// PassportHtml: the passport as HTML in the subset Qt's rich text
// understands, for the PDF passport, in parts that are laid out one by one
// (a whole passport as one document takes Qt minutes to lay out when the
// plans are large). It holds the same sections,
// tables, texts and pictures as the template's pages make of General.js
// (Passport.js in the template folder); the two are kept alike by hand, with
// the values that both show coming from ReportText. Pictures are named
// "Scheme.gif" and "Phase_<n>.gif" as in the help file; the caller supplies
// them as document resources. The project must outlive the object.

#include "core/check/passportcheck.h"
#include "core/io/report/programpictures.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace Rlg {

class Project;

// One part of the passport: a section, a controller, a table of steps, a
// day plan. It starts a new page, or follows the part before it on the same
// page when it fits there whole.
struct PassportPart
{
    QString html;
    bool newPage = false;
};

class PassportHtml
{
public:
    // Steps per table of the step list, as the template shows them.
    static constexpr int StepsPerTable = 20;
    static constexpr int PicturesPerRow = 3;

    // check: the sections of the controllers' images and the check's
    // results; an empty one leaves them out.
    PassportHtml(const Project &project, QDateTime creationTime, PassportCheck check = {});

    // The cycles' timing diagrams and the calendar, each a part of its own
    // (named as ProgramPictures names them, for the caller to supply);
    // none by default.
    void setProgramPictures(std::vector<ProgramPictures::Picture> pictures)
    {
        m_programPictures = std::move(pictures);
    }

    std::vector<PassportPart> parts() const;
    // All parts as one document.
    QString document() const;

private:
    void writeGeneral(std::vector<PassportPart> &parts) const;
    void writeControllers(std::vector<PassportPart> &parts) const;
    void writeDirections(std::vector<PassportPart> &parts) const;
    void writeSteps(std::vector<PassportPart> &parts) const;
    void writeCycles(std::vector<PassportPart> &parts) const;
    void writePlans(std::vector<PassportPart> &parts) const;
    void writePictures(std::vector<PassportPart> &parts) const;
    void writeProgramPictures(std::vector<PassportPart> &parts) const;
    void writeCheck(std::vector<PassportPart> &parts) const;
    void writeSignatures(std::vector<PassportPart> &parts) const;

    const Project &m_project;
    QDateTime m_creationTime;
    PassportCheck m_check;
    std::vector<ProgramPictures::Picture> m_programPictures;
};

} // namespace Rlg

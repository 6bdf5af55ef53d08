#pragma once

// ReportDataWriter: the project's part of the passport. The passport's pages
// are fixed files of the template; everything about the project reaches them
// through the data script "General.js" (Windows-1251, one statement a line,
// CR LF) and the GIF pictures "Scheme.gif" and "Phase_<n>.gif". The writer
// puts them into a folder and lists each file's full path as a line of the
// help project being written. The project and the catalogue its models come
// from must outlive the writer.
//
// The statements of General.js, their order and their rules are described
// in docs/PASSPORT.md. Texts between single quotes are JavaScript literals
// (ReportText::JsLiteral), so no name can end a string early.

#include "core/check/passportcheck.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Rlg {

class Catalogue;
class Project;
class TS_TextStream;

class ReportDataWriter
{
public:
    static constexpr auto DataScriptName = u"General.js";
    static constexpr auto SchemePictureName = u"Scheme.gif";

    // creationTime: the local time the passport is made, written as its
    // creation date.
    ReportDataWriter(const Project &project, const Catalogue &catalogue, QDateTime creationTime);

    // The controllers' image figures and the check's rows (ImageList and
    // CheckList); none are written when it is empty, as it is by default.
    void setCheck(PassportCheck check) { m_check = std::move(check); }

    // "Phase_<n>.gif" for the phase numbered n (from 0) in the combined
    // numbering.
    static QString phasePictureName(int phaseIndex);

    // Each writes its files into folder (which must exist), replacing files
    // of the same names, lists their full paths in helpProject, one a line
    // (when it is not null), and returns them. Throws RlgError naming the
    // file when one cannot be written. The phase pictures go in the combined
    // numbering, working phases first, then (with call support on) the call
    // phases.
    QStringList WritePhasePictures(const QString &folder, TS_TextStream *helpProject) const;
    QStringList WriteSchemePicture(const QString &folder, TS_TextStream *helpProject) const;
    QStringList WriteDataScript(const QString &folder, TS_TextStream *helpProject) const;
    // All three in that order.
    QStringList WriteAll(const QString &folder, TS_TextStream *helpProject = nullptr) const;

    // The statements of General.js.
    void WriteGeneralJs(TS_TextStream &out) const;

private:
    void writeGeneral(TS_TextStream &out) const;
    void writeModels(TS_TextStream &out) const;
    void writeControllers(TS_TextStream &out) const;
    void writeDirections(TS_TextStream &out) const;
    void writePhases(TS_TextStream &out) const;
    void writeSteps(TS_TextStream &out) const;
    void writeCycles(TS_TextStream &out) const;
    void writeDayPlans(TS_TextStream &out) const;
    void writeWeekPlans(TS_TextStream &out) const;
    void writeYearPlan(TS_TextStream &out) const;
    void writeCheck(TS_TextStream &out) const;

    const Project &m_project;
    const Catalogue &m_catalogue;
    QDateTime m_creationTime;
    PassportCheck m_check;
};

} // namespace Rlg

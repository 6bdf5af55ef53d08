#pragma once

// ProjectFileWriter: turns a project into the bytes of a project file (see
// projectfilelayout.h) and saves them safely. Sections are built in memory
// in file order, the header is completed last and the whole is sealed with
// its CRC; only then is anything written, through a temporary file in the
// target's folder that replaces the target when it is complete, so a failed
// or refused save leaves the previous file as it was.
//
// Every index is a position in the project's lists as they stand. Names are
// cut to the 40 bytes of a name field. A list that does not fit its one-byte
// count is refused rather than written with a wrong count. The background
// picture is written as the GIF bytes the scheme keeps, never re-encoded, so
// a project read from a file and written again gives the same bytes.
//
// The writer reads the project and changes nothing in it.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace Rlg {

class Project;
class TCycle;
class TDayPlan;
class TPhase;
class TTrendGroup;
class TWeekPlan;

class ProjectFileWriter
{
public:
    explicit ProjectFileWriter(const Project &project);

    // The whole file, CRC trailer included. Throws RlgError (in the
    // program's words) when a list does not fit its count, an entry cannot
    // be addressed in the file or the project has more than 12 phases.
    // buffer: storage to write into, its content dropped and its capacity
    // kept, so that writing the same project again and again (the undo
    // history compares every state) allocates nothing.
    QByteArray toBytes(QByteArray buffer = {});

    // The scheme objects' view bits (shown, selected) as they are (the
    // default, as a saved file holds them), or as a newly installed
    // project has them: the undo history's snapshots, so that showing a
    // phase or selecting an object is no edit.
    void setWithView(bool withView) { m_withView = withView; }

    // Writes the file at path, replacing it only once the new content is
    // complete. Throws RlgError as toBytes does, and with the system's
    // message when the file cannot be written.
    void writeFile(const QString &path);

private:
    void writeControllers();
    void writeDirections();
    void writeConflicts();
    void writePhases();
    void writeCallPhases();
    void writePhase(const TPhase &phase);
    void writeCycles();
    void writeDayPlans();
    void writeWeekPlans();
    void writeYearPlan();

    void appendUInt8(quint8 value);
    void appendUInt16(quint16 value);
    void appendUInt32(quint32 value);
    void appendDouble(double value);
    void appendName(const QString &name);
    // Appends a count of at most 255; throws when it is more. what names
    // what is counted.
    void appendCount(qsizetype count, const QString &what);
    // The same with what made only when the count is refused: a name made
    // for each plan or phase would cost more than writing its entries.
    template<typename MakeWhat>
    void appendCountOf(qsizetype count, MakeWhat makeWhat);
    void putUInt32(int offset, quint32 value);

    const Project &m_project;
    bool m_withView = true;
    QByteArray m_data;
    QHash<const TTrendGroup *, int> m_directionIndex;
    QHash<const TCycle *, int> m_cycleIndex;
    QHash<const TDayPlan *, int> m_dayPlanIndex;
    QHash<const TWeekPlan *, int> m_weekPlanIndex;
};

// Writes project into the project file at path (see ProjectFileWriter).
void WriteProjectFile(const Project &project, const QString &path);

} // namespace Rlg

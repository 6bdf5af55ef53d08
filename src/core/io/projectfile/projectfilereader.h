#pragma once

// ProjectFileReader: builds a new project from the bytes of a project file
// (see projectfilelayout.h). The project starts as a new project with the
// catalogue's defaults, the reader fills the first objects a new project has
// (working phase, day plan, week plan, year plan entry) and creates all
// others through the model's operations, so every model rule holds
// afterwards. Stored values go through the model's setters in the order the
// file gives them (a duration below a phase's minimum is raised to it, the
// timing values of a head keep their ordering).
//
// Reading is all or nothing: the project is handed over only when the whole
// file was read, and the caller swaps it in; a file that fails anywhere ends
// in an RlgError and leaves nothing behind. Every offset, count and index is
// checked before it is used, and a file that does not hold together (an index
// out of range, a section that runs into the CRC trailer, a plan out of
// order, a head count that does not fit the direction's kind) is refused as
// damaged. Headers shorter than 101 bytes come from older versions and are
// read without what they lack; a longer header is cut to 101 bytes.

#include <QByteArray>
#include <QString>

#include <memory>

namespace Rlg {

class BinaryReader;
class Catalogue;
class Project;
class Scheme;
class TPhase;

class ProjectFileReader
{
public:
    // displayName: the file name the error messages give.
    ProjectFileReader(const Catalogue &catalogue, QString displayName);

    // The project held in data, the whole file with its CRC trailer. Throws
    // RlgError: "Файл %1 поврежден или имеет неправильный формат" for a
    // damaged file, "Model not found" for a model the catalogue lacks,
    // "Unknown Scheme Object" for an unknown scheme object.
    std::unique_ptr<Project> read(const QByteArray &data);

    // The same for the file at path; a file that cannot be read raises the
    // system's message.
    std::unique_ptr<Project> readFile(const QString &path);

    // After a read: whether the model took every stored value as it stood,
    // so that the project writes the same bytes again. The timing setter
    // orders a head's values through indexes its type does not edit, and
    // replayed in index order those come back as the edited ones demand,
    // not always as stored.
    bool keptEveryValue() const { return m_keptEveryValue; }

    // A scheme whose background is taken when the file holds the very same
    // GIF bytes, instead of decoding them again (undo and redo read the
    // picture of the project they replace); null for none. It must outlive
    // every read.
    void setPictureSource(const Scheme *scheme) { m_pictureSource = scheme; }

private:
    // A reader positioned at a section's offset and ending at the CRC
    // trailer.
    BinaryReader sectionReader(int section);
    [[noreturn]] void damaged(const QString &context) const;

    void readControllers(BinaryReader &reader);
    void readDirections(BinaryReader &reader);
    void readConflicts(BinaryReader &reader);
    void readPhases(BinaryReader &reader);
    void readCallPhases(BinaryReader &reader);
    void readPhase(BinaryReader &reader, TPhase &phase);
    void readCycles(BinaryReader &reader);
    void readDayPlans(BinaryReader &reader);
    void readWeekPlans(BinaryReader &reader);
    void readYearPlan(BinaryReader &reader);
    void readBackground();
    void readScheme();
    QString readName(BinaryReader &reader);

    const Catalogue &m_catalogue;
    QString m_displayName;
    QString m_damagedMessage;
    // While read() runs: the file's bytes.
    QByteArray m_data;
    qint64 m_end = 0;
    QByteArray m_header;
    int m_headerSize = 0;
    Project *m_project = nullptr;
    const Scheme *m_pictureSource = nullptr;
    int m_workPhaseCount = 0;
    bool m_keptEveryValue = true;
};

// Reads the project file at path into a new project (see ProjectFileReader).
std::unique_ptr<Project> ReadProjectFile(const QString &path, const Catalogue &catalogue);

} // namespace Rlg

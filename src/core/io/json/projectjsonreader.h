#pragma once

// ProjectJsonReader: builds a new project from the JSON form that
// ProjectJsonWriter writes (docs/PROJECT_JSON.md). Like the project file
// reader it starts from a new project with the catalogue's defaults, fills
// the first objects a new project has and creates the others through the
// model's operations, so every model rule holds afterwards; computed fields
// (names, steps) are ignored.
//
// The reader is strict where the project file reader repairs: a value the
// model would change or drop (a duration below its phase's minimum, timing
// values out of their order, monitoring without a lamp of its colour, an
// output in a slot the kind does not use) is refused rather than adjusted,
// so that what the JSON says is what the project holds. A key left out keeps
// what the model's operation gives a new object (a new direction takes free
// outputs, a new phase has minimum 1, a new project one day plan).
//
// Reading is all or nothing: the first fault ends in an RlgError whose
// message starts with the place in the document ("directions[3].slots[2]:
// ..."), and the project is handed over only when the whole document was
// read.

#include <QByteArray>
#include <QString>

#include <memory>

namespace Rlg {

class Catalogue;
class JsonInput;
class Project;
class TPhase;
class TTrend;
class TTrendGroup;

class ProjectJsonReader
{
public:
    explicit ProjectJsonReader(const Catalogue &catalogue);

    // The project described by json, UTF-8 text. Throws RlgError for text
    // that is not JSON (with its line and column) and for any value that
    // does not fit (with its place).
    std::unique_ptr<Project> read(const QByteArray &json);

    // The same for the file at path; a file that cannot be read raises the
    // system's message.
    std::unique_ptr<Project> readFile(const QString &path);

private:
    // Each reads its part of the document; an absent list changes nothing.
    void readValues(const JsonInput &root);
    void readControllers(const JsonInput &list);
    void readDirections(const JsonInput &list);
    void readSlots(const JsonInput &list, TTrendGroup &direction);
    void readHead(const JsonInput &input, TTrend &head);
    void readTiming(const JsonInput &list, TTrend &head);
    void readConflicts(const JsonInput &list);
    TTrend *conflictHead(const JsonInput &input) const;
    void readPhases(const JsonInput &list);
    void readCallPhases(const JsonInput &list);
    void readPhase(const JsonInput &input, TPhase &phase);
    void readCycles(const JsonInput &list);

    const Catalogue &m_catalogue;
    // While read() runs: the project being built.
    Project *m_project = nullptr;
};

// Reads the JSON file at path into a new project (see ProjectJsonReader).
std::unique_ptr<Project> ReadProjectJson(const QString &path, const Catalogue &catalogue);

} // namespace Rlg

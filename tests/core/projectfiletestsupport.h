#pragma once

// Helpers shared by the project file tests: the golden files of
// tests/data/<case>/ and byte patches of a sealed file.

#include "core/io/projectfile/projectfilelayout.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace Rlg {

class Catalogue;
class Project;

// The bytes of tests/data/<name>/project.hex: hexadecimal byte pairs, "#"
// starting a comment that runs to the end of the line.
QByteArray goldenHex(const QString &name);
// The bytes of tests/data/<name>/project.RLG.
QByteArray goldenFile(const QString &name);
QString goldenPath(const QString &name);

// The project of tests/data/small, built through the model's operations.
std::unique_ptr<Project> smallGoldenProject(const Catalogue &catalogue);

// The projects every round trip is checked on, by name: a new project, the
// minimal, small (name cut to what the file holds), full and largest ones.
struct NamedProject
{
    const char *name;
    std::unique_ptr<Project> project;
};
std::vector<NamedProject> roundTripProjects(const Catalogue &catalogue);

// The writer's bytes of a project.
QByteArray projectBytes(const Project &project);
// The reader's project from bytes (file name "test.RLG" in messages).
std::unique_ptr<Project> projectFromBytes(const QByteArray &bytes, const Catalogue &catalogue);

// The absolute offset a header field holds (a section's, the picture's,
// the scheme's).
int headerField(const QByteArray &file, int field);
int sectionOffset(const QByteArray &file, ProjectFileLayout::Section section);

// The file without its trailer, patched at offset with bytes, sealed again.
QByteArray patched(const QByteArray &file, int offset, const QByteArray &bytes);
// The file without its trailer, sealed again.
QByteArray resealed(const QByteArray &body);

// Little-endian bytes of a value.
QByteArray leInt32(qint32 value);
QByteArray leDouble(double value);

} // namespace Rlg

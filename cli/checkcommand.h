#pragma once

// The signal program check in rlgtool: the command "check" over many project
// files at once, and the verification that "flash" and "export" run before
// an image leaves the program.

#include <QString>
#include <QStringList>

class QTextStream;

namespace Rlg {
class Project;
}

namespace Rlg::Tool {

// What flash and export do before writing: check the images (unless
// --no-check) against the norm profile in normFile (none when empty).
struct CheckOptions
{
    bool enabled = true;
    QString normFile;
};

// Checks the project's images as options say; the findings go to err. False,
// after "Образы не записаны: ..." on err, when there is an error among them
// or the profile cannot be read: nothing may be written then.
bool approveImages(const Project &project, const CheckOptions &options, QTextStream &err);

// Checks the flash images of every project file, in parallel on every core,
// against the norm profile in normFile (none when empty). One file: its
// findings, then a line with the file's outcome; more files: one line per
// file and a summary line. Returns the worst outcome: Failure for an error
// or a file that cannot be read or built, Warnings when there are warnings
// only, Success when nothing was found.
int check(const QStringList &projects,
          const QString &normFile,
          const QString &catalogue,
          QTextStream &out,
          QTextStream &err);

} // namespace Rlg::Tool

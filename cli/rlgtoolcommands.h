#pragma once

// The commands of rlgtool. Each writes its results to out and its errors, in
// the program's own words, to err, and returns the exit code: 0 success,
// 1 failure (3: the signal program check found warnings only).

#include "checkcommand.h"

#include <QString>

class QTextStream;

namespace Rlg::Tool {

enum ExitCode { Success = 0, Failure = 1, Usage = 2, Warnings = 3 };

// Writes input with a CRC trailer to output; with cp1251 the input is UTF-8
// text that is converted to Windows-1251 first.
int seal(const QString &input, const QString &output, bool cp1251, QTextStream &err);

// Success when the file's CRC trailer verifies.
int verify(const QString &file, QTextStream &out, QTextStream &err);

// Lists the catalogue's models with their outputs.
int models(const QString &catalogue, QTextStream &out, QTextStream &err);

// Reads a flash image (raw, or a 1024-byte flash file) and lists its header,
// records, plans and channel table; the problems found go to err. Success
// only when every checksum, length and link is right.
int decode(const QString &file, QTextStream &out, QTextStream &err);

// Reads the project file input with the catalogue's models and writes it to
// output.
int resave(const QString &input, const QString &output, const QString &catalogue, QTextStream &err);

// Prints the project file readably (see ProjectPrinter), or with json as
// JSON (see ProjectJsonWriter).
int show(const QString &project,
         const QString &catalogue,
         bool json,
         QTextStream &out,
         QTextStream &err);

// Builds the project described by the JSON file input (see
// ProjectJsonReader) and writes it as the project file output; nothing is
// written when the JSON is refused.
int build(const QString &input, const QString &output, const QString &catalogue, QTextStream &err);

// Writes the flash files of every controller of the project like the
// window's "Сохранить в файл…": output with the extension ".k<index>" per
// controller, 1024 bytes each. Lists the files written on out; an image too
// large for a file is reported on err (and no file of that name is left) and
// makes the command fail, the other controllers are still written. The
// images are checked first (see approveImages): with an error among the
// findings nothing is written.
int flash(const QString &project,
          const QString &output,
          const QString &catalogue,
          const CheckOptions &check,
          QTextStream &out,
          QTextStream &err);

// Writes the raw image of the controller at index (from 0), exactly its size,
// unchecked: it is for inspection.
int image(const QString &project,
          const QString &index,
          const QString &output,
          const QString &catalogue,
          QTextStream &err);

// Hands the image of the controller at index to the export plug-in in
// pluginDir, through the export host beside the running program, and waits
// for it (ExportProcess). Fails with the outcome's message when the plug-in
// is missing, cannot be loaded, has no entry point, crashes, throws or does
// not finish in time. The images are checked first, as for flash.
int exportImage(const QString &project,
                const QString &index,
                const QString &pluginDir,
                const QString &catalogue,
                const CheckOptions &check,
                QTextStream &err);

// Builds the project's passport into output, by its extension: ".chm" a
// compiled help file from the template in templateFolder (its compiler
// "HHC" runs and is waited for), ".pdf" a PDF document. Lists the file on
// out; on failure the compiler's output and "Отчет не создан" go to err.
// The passport lists each controller's image figures and the signal program
// check's results against the norm profile in normFile (none when empty).
int passport(const QString &project,
             const QString &output,
             const QString &templateFolder,
             const QString &catalogue,
             const QString &normFile,
             QTextStream &out,
             QTextStream &err);

// Writes the passport's data files (the phase pictures, "Scheme.gif" and
// "General.js", with the check's rows as for passport) into folder, made
// when missing, and lists them on out.
int reportData(const QString &project,
               const QString &folder,
               const QString &catalogue,
               const QString &normFile,
               QTextStream &out,
               QTextStream &err);

// Writes the timing diagram of the project's cycle number cycle (from 1;
// empty for every main step at its minimum duration) to output, an ".svg" or
// ".png" file, and lists it on out.
int diagram(const QString &project,
            const QString &cycle,
            const QString &output,
            const QString &catalogue,
            QTextStream &out,
            QTextStream &err);

// Writes the calendar of the year (empty for the current one) to output, an
// ".svg" or ".png" file, and lists it on out; the days that no plan covers
// are counted on err, which does not make the command fail.
int calendar(const QString &project,
             const QString &year,
             const QString &output,
             const QString &catalogue,
             QTextStream &out,
             QTextStream &err);

} // namespace Rlg::Tool

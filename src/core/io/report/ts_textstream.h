#pragma once

// TS_TextStream: a buffered stream for text files of bytes (the report's
// Windows-1251 files, whose lines end in CR LF). Made with a file name it
// opens the file itself and owns it; made over a device it leaves the device
// to its owner. Writing goes through WriteAll, which throws when the device
// does not take every byte; Close writes what is pending and reports a
// failure, where the destructor can only ignore it.

#include "core/io/report/ts_bufferstream.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QFile;

namespace Rlg {

class TS_TextStream : public TS_BufferStream
{
public:
    enum class Mode {
        // An existing file, read from its start.
        Read,
        // A new file, replacing any file of that name.
        Create
    };

    // Opens fileName; throws RlgError naming the file and the reason when it
    // cannot be opened.
    TS_TextStream(const QString &fileName, Mode mode);
    // Over device, open and not owned.
    explicit TS_TextStream(QIODevice *device);
    ~TS_TextStream() override;

    const QString &fileName() const { return m_fileName; }

    using TS_BufferStream::Write;
    // Each writes its bytes through WriteAll and returns the stream.
    TS_TextStream &Write(char c);
    TS_TextStream &Write(QByteArrayView text);
    // text, then CR LF.
    TS_TextStream &WriteLn(QByteArrayView text);
    // CR LF.
    TS_TextStream &WriteLn();
    // The text printf gives for format and the arguments (strings as byte
    // strings, already in the file's encoding), then CR LF.
    TS_TextStream &WriteLnFmt(const char *format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // Writes all count bytes; throws RlgError "Не удалось записать файл…"
    // when the device does not take them.
    void WriteAll(const char *data, qint64 count);

    // The next line without its end (CR, LF or CR LF); false at the end of
    // the data when nothing was left to read.
    bool ReadLn(QByteArray &line);

    // Writes what is pending and lets go of the device (closing an owned
    // file); throws like WriteAll when something could not be written.
    void Close();

protected:
    // Lets go of the device, closing and freeing it when owned.
    virtual void Release();

private:
    TS_TextStream(std::unique_ptr<QFile> file, const QString &fileName);
    [[noreturn]] void throwWriteError() const;

    QString m_fileName;
    std::unique_ptr<QFile> m_file;
    bool m_released = false;
};

} // namespace Rlg

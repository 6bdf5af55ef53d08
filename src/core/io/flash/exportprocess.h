#pragma once

// ExportProcess: one export of a flash image through the plug-in, called by
// the export host in a process of its own (exporthostprotocol.h), so that a
// plug-in that crashes, hangs, lacks its entry point or throws ends the
// export with a result and a message in the program's own words while the
// program and its project stay as they were. A host that does not finish
// within timeout() (30 s unless set) is stopped.
//
// start() returns at once and finished() follows through the event loop;
// run() waits without one (for rlgtool and tests). The host is killed when
// the object goes.

#include "core/io/flash/exportplugin.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

namespace Rlg {

class ExportProcess : public QObject
{
    Q_OBJECT

public:
    enum class Result {
        NotStarted,
        Running,
        Exported,
        Aborted,
        NoLibrary,
        HostMissing,
        NotLoadable,
        NoEntryPoint,
        Threw,
        Crashed,
        Stopped,
        TimedOut,
    };
    static constexpr int DefaultTimeoutMs = 30000;

    explicit ExportProcess(ExportPlugin plugin, QObject *parent = nullptr);
    ~ExportProcess() override;
    Q_DISABLE_COPY_MOVE(ExportProcess)

    const ExportPlugin &plugin() const { return m_plugin; }
    int timeout() const { return m_timeoutMs; }
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // Starts the host with image; false when nothing could be started
    // (result() tells why, and finished() does not follow).
    bool start(const QByteArray &image);
    // start(), then waits until the host has finished or was stopped.
    Result run(const QByteArray &image);
    // Stops a running host; the result is Aborted.
    void abort();

    bool isRunning() const { return m_result == Result::Running; }
    Result result() const { return m_result; }
    // What went wrong, naming the plug-in; empty after Exported.
    QString errorMessage() const;

signals:
    void finished();

private:
    void hostFinished(int exitCode, QProcess::ExitStatus status);
    void stop(Result reason);

    ExportPlugin m_plugin;
    QProcess m_process;
    QTimer m_timer;
    int m_timeoutMs = DefaultTimeoutMs;
    Result m_result = Result::NotStarted;
    Result m_stopReason = Result::Running;
    int m_exitCode = 0;
};

} // namespace Rlg

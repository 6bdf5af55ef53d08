/*
 * Runs the export host as a child process, feeds it the image and turns the way it ended into a
 * Result. start() launches it and leaves the rest to the event loop, while run() blocks until the
 * end. A timeout or an abort goes through stop(), and every end of a started host arrives in
 * hostFinished(), which sets the result and emits finished().
 */
#include "core/io/flash/exportprocess.h"

#include "core/io/flash/exporthostprotocol.h"

#include <QDir>
#include <QFileInfo>

namespace Rlg {

namespace Protocol = ExportHostProtocol;

ExportProcess::ExportProcess(ExportPlugin plugin, QObject *parent)
    : QObject(parent)
    , m_plugin(std::move(plugin))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { stop(Result::TimedOut); });
    connect(&m_process, &QProcess::finished, this, &ExportProcess::hostFinished);
}

ExportProcess::~ExportProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Disconnected first, because waitForFinished() would otherwise call hostFinished() and
        // emit finished() from an object being destroyed.
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool ExportProcess::start(const QByteArray &image)
{
    if (isRunning()) {
        return false;
    }
    // Running here means that no stop was asked for; a reason left from an earlier run would
    // override this run's result.
    m_stopReason = Result::Running;
    // A start that fails emits no finished(): the caller gets false and finds the cause in the
    // result.
    if (!m_plugin.exists()) {
        m_result = Result::NoLibrary;
        return false;
    }
    if (!QFileInfo(m_plugin.hostProgram()).isExecutable()) {
        m_result = Result::HostMissing;
        return false;
    }
    // An argument list, no shell: the folder is passed as it is.
    m_process.setProgram(m_plugin.hostProgram());
    m_process.setArguments({QDir(m_plugin.programDir()).absolutePath()});
    // The host's error output goes on to the program's own, while standard output stays readable
    // for the marker.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted()) {
        m_result = Result::HostMissing;
        return false;
    }
    m_result = Result::Running;
    m_process.write(image);
    // The channel closes once the buffered image is written, which gives the host its end of
    // input.
    m_process.closeWriteChannel();
    m_timer.start(m_timeoutMs);
    return true;
}

ExportProcess::Result ExportProcess::run(const QByteArray &image)
{
    // waitForFinished() does not run the event loop, so the timer cannot fire during it; the same
    // limit is applied here by hand.
    if (start(image) && !m_process.waitForFinished(m_timeoutMs)) {
        stop(Result::TimedOut);
    }
    return m_result;
}

void ExportProcess::abort()
{
    stop(Result::Aborted);
}

void ExportProcess::stop(Result reason)
{
    if (!isRunning()) {
        return;
    }
    // Must be set before the wait below, which calls hostFinished() from within.
    m_stopReason = reason;
    m_process.kill();
    // A killed process ends at once; its end is reported here, not later.
    m_process.waitForFinished();
}

void ExportProcess::hostFinished(int exitCode, QProcess::ExitStatus status)
{
    m_timer.stop();
    m_exitCode = exitCode;
    // Code 0 alone is not enough: a plug-in that calls exit(0) itself leaves no marker, and the
    // result is then Stopped.
    const bool done = status == QProcess::NormalExit && exitCode == Protocol::Exported
                      && m_process.readAllStandardOutput() == Protocol::DoneMarker;
    // Tested first because a killed process also reports CrashExit, so a timeout would otherwise
    // show as a crash.
    if (m_stopReason != Result::Running) {
        m_result = m_stopReason;
    } else if (status == QProcess::CrashExit) {
        m_result = Result::Crashed;
    } else if (done) {
        m_result = Result::Exported;
    } else if (exitCode == Protocol::NotLoadable) {
        m_result = Result::NotLoadable;
    } else if (exitCode == Protocol::NoEntryPoint) {
        m_result = Result::NoEntryPoint;
    } else if (exitCode == Protocol::Threw) {
        m_result = Result::Threw;
    } else {
        m_result = Result::Stopped;
    }
    // Emitted last, so that a handler already sees the final result and errorMessage().
    emit finished();
}

QString ExportProcess::errorMessage() const
{
    const QString library = QDir::toNativeSeparators(m_plugin.libraryPath());
    switch (m_result) {
    case Result::NotStarted:
    case Result::Running:
    case Result::Exported:
        return {};
    case Result::Aborted:
        return QStringLiteral("Запись образа модулем экспорта %1 прервана").arg(library);
    case Result::NoLibrary:
        return QStringLiteral("Модуль экспорта %1 не найден").arg(library);
    case Result::HostMissing:
        return QStringLiteral("Не удалось запустить программу экспорта %1")
            .arg(QDir::toNativeSeparators(m_plugin.hostProgram()));
    case Result::NotLoadable:
        return QStringLiteral("Модуль экспорта %1 не загружается").arg(library);
    case Result::NoEntryPoint:
        return QStringLiteral("В модуле экспорта %1 нет функции %2")
            .arg(library, ExportPlugin::entryPointName());
    case Result::Threw:
        return QStringLiteral("Функция %2 модуля экспорта %1 завершилась исключением")
            .arg(library, ExportPlugin::entryPointName());
    case Result::Crashed:
        return QStringLiteral("Модуль экспорта %1 завершился аварийно").arg(library);
    case Result::Stopped:
        return QStringLiteral("Модуль экспорта %1 завершил программу экспорта (код %2), "
                              "не закончив запись")
            .arg(library)
            .arg(m_exitCode);
    case Result::TimedOut:
        return QStringLiteral("Модуль экспорта %1 не закончил запись за %2 с и остановлен")
            .arg(library)
            .arg(m_timeoutMs / 1000.0);
    }
    return {};
}

} // namespace Rlg

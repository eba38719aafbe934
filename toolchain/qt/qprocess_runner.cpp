#include "qprocess_runner.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace vorel {

namespace {

constexpr int kStartTimeLimitMs = 30000;
constexpr int kKillWaitMs = 5000;
// How often a stop request is looked at while a tool runs.
constexpr int kStopPollMs = 50;

std::string OutputText(QProcess& process) {
    return QString::fromLocal8Bit(process.readAll()).toStdString();
}

// Why a program could not be started, in words a user can act on.
std::string StartFailure(const QString& program, const QProcess& process) {
    const QFileInfo file(program);
    QString why;
    if (!file.exists())
        why = QStringLiteral("文件不存在");
    else if (!file.isFile() || !file.isExecutable())
        why = QStringLiteral("它不是可执行的程序或没有执行权限");
    else
        why = process.errorString();
    return QStringLiteral("无法启动 %1：%2。请检查编译器目录。").arg(program, why).toStdString();
}

}  // namespace

QProcessRunner::QProcessRunner(std::chrono::milliseconds timeLimit, const std::atomic<bool>* stop)
    : timeLimit_(timeLimit), stop_(stop) {}

ProcessResult QProcessRunner::Run(const std::string& program, const std::vector<std::string>& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString programName = QString::fromStdString(program);
    process.setProgram(programName);
    QStringList arguments;
    for (const std::string& arg : args) {
        arguments << QString::fromStdString(arg);
    }
#ifdef _WIN32
    process.setNativeArguments(arguments.join(QLatin1Char(' ')));
#else
    process.setArguments(arguments);
#endif

    ProcessResult result;
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(kStartTimeLimitMs)) {
        result.failure = StartFailure(programName, process);
        return result;
    }
    result.started = true;
    const QDeadlineTimer deadline(timeLimit_.count());
    bool stopped = false;
    while (!process.waitForFinished(kStopPollMs) && process.state() != QProcess::NotRunning) {
        stopped = stop_ && stop_->load();
        if (stopped || deadline.hasExpired()) {
            process.kill();
            process.waitForFinished(kKillWaitMs);
            result.output = OutputText(process);
            result.timedOut = !stopped;
            result.failure = stopped ? program + " 已被停止。"
                                   : program + " 运行超过 " + std::to_string(timeLimit_.count()) +
                                         " 毫秒仍未结束，已被停止。";
            return result;
        }
    }
    result.output = OutputText(process);
    if (process.exitStatus() == QProcess::CrashExit) {
        result.failure = program + " 异常终止。";
        return result;
    }
    result.finished = true;
    result.exitCode = process.exitCode();
    return result;
}

}  // namespace vorel

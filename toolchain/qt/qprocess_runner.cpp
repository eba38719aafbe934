#include "qprocess_runner.h"

#include <QProcess>
#include <QStringList>

namespace vorel {

namespace {

constexpr int kStartTimeLimitMs = 30000;
constexpr int kKillWaitMs = 5000;

std::string OutputText(QProcess& process) {
    return QString::fromLocal8Bit(process.readAll()).toStdString();
}

}  // namespace

QProcessRunner::QProcessRunner(std::chrono::milliseconds timeLimit) : timeLimit_(timeLimit) {}

ProcessResult QProcessRunner::Run(const std::string& program, const std::vector<std::string>& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProgram(QString::fromStdString(program));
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
        result.error = "cannot start " + program + ": " + process.errorString().toStdString();
        return result;
    }
    result.started = true;
    if (!process.waitForFinished(static_cast<int>(timeLimit_.count()))) {
        process.kill();
        process.waitForFinished(kKillWaitMs);
        result.output = OutputText(process);
        result.error =
            program + " did not end within " + std::to_string(timeLimit_.count()) + " ms and was stopped";
        return result;
    }
    result.output = OutputText(process);
    if (process.exitStatus() == QProcess::CrashExit) {
        result.error = program + " crashed";
        return result;
    }
    result.exitCode = process.exitCode();
    return result;
}

}  // namespace vorel

#include "download_runner.h"

#include <QTimer>

namespace vorel {

DownloadRunner::DownloadRunner(IDownloadHost& user, const QString& portName)
    : m_user(user), m_timer([this] { m_protocol.OnTimer(kDownloadTimerId); }), m_protocol(m_comm, m_timer, *this) {
    m_comm.SetPortNameOverride(portName);
    QObject::connect(&m_comm, &CMSComm::OnComm, &m_comm, [this] { m_protocol.OnCommEvent(); });
}

DownloadEnd DownloadRunner::Run(std::chrono::milliseconds guard) {
    m_end.reset();
    QTimer guardTimer;
    guardTimer.setSingleShot(true);
    QObject::connect(&guardTimer, &QTimer::timeout, &m_comm, [this] { m_protocol.Cancel(); });
    if (guard.count() > 0) guardTimer.start(guard);

    m_protocol.StartDownload();
    if (!m_end) m_loop.exec();
    return *m_end;
}

void DownloadRunner::DownloadEnded(DownloadEnd end) {
    m_end = end;
    m_user.DownloadEnded(end);
    m_loop.quit();
}

}  // namespace vorel

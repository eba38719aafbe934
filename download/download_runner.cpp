#include "download_runner.h"

#include <QTimer>

namespace vorel {

DownloadRunner::DownloadRunner(IDownloadHost& user, const QString& portName, DownloadMethod method, StcIspOptions stc)
    : m_user(user),
      m_timer([this] {
          if (m_method == DownloadMethod::StcIsp) m_stc.OnTimer(kDownloadTimerId);
          else m_protocol.OnTimer(kDownloadTimerId);
      }),
      m_method(method),
      m_protocol(m_comm, m_timer, *this),
      m_stc(m_comm, m_timer, *this, std::move(stc)) {
    m_comm.SetPortNameOverride(portName);
    QObject::connect(&m_comm, &CMSComm::OnComm, &m_comm, [this] {
        if (m_method == DownloadMethod::StcIsp) m_stc.OnCommEvent();
        else m_protocol.OnCommEvent();
    });
}

void DownloadRunner::Cancel() {
    if (m_method == DownloadMethod::StcIsp) m_stc.Cancel();
    else m_protocol.Cancel();
}

DownloadEnd DownloadRunner::Run(std::chrono::milliseconds guard) {
    m_end.reset();
    QTimer guardTimer;
    guardTimer.setSingleShot(true);
    QObject::connect(&guardTimer, &QTimer::timeout, &m_comm, [this] { Cancel(); });
    if (guard.count() > 0) guardTimer.start(guard);

    if (m_method == DownloadMethod::StcIsp) m_stc.StartDownload();
    else m_protocol.StartDownload();
    if (!m_end) m_loop.exec();
    return *m_end;
}

void DownloadRunner::DownloadEnded(DownloadEnd end) {
    m_end = end;
    m_user.DownloadEnded(end);
    m_loop.quit();
}

}  // namespace vorel

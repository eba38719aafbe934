#include "download_runner.h"

namespace vorel {

DownloadRunner::DownloadRunner(IDownloadHost& user, const std::string& portName, DownloadMethod method,
                               StcIspOptions stc)
    : m_user(user),
      m_comm(m_loop, portName),
      m_timer(m_loop,
              [this] {
                  if (m_method == DownloadMethod::StcIsp) m_stc.OnTimer(kDownloadTimerId);
                  else m_protocol.OnTimer(kDownloadTimerId);
              }),
      m_method(method),
      m_protocol(m_comm, m_timer, *this),
      m_stc(m_comm, m_timer, *this, std::move(stc)) {
    m_comm.SetOnComm([this] {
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
    LoopTimer guardTimer(m_loop, [this] { Cancel(); });
    if (guard.count() > 0) guardTimer.Start(guard, false);

    if (m_method == DownloadMethod::StcIsp) m_stc.StartDownload();
    else m_protocol.StartDownload();
    if (!m_end) m_loop.Run();
    return *m_end;
}

void DownloadRunner::DownloadEnded(DownloadEnd end) {
    m_end = end;
    m_user.DownloadEnded(end);
    m_loop.Quit();
}

}  // namespace vorel

#pragma once

#include <QDialog>

class QComboBox;

namespace vorel::app {

// "串口...": the serial ports that exist, or any name typed in.
class CPortDialog : public QDialog {
    Q_OBJECT
public:
    CPortDialog(const QString& current, QWidget* parent = nullptr);

    // The port chosen, trimmed; empty means the system's first port.
    QString Port() const;
    QComboBox& PortField() { return *m_port; }

private:
    QComboBox* m_port = nullptr;
};

}  // namespace vorel::app

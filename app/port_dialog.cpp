#include "port_dialog.h"

#include "dialog_units.h"
#include "texts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace vorel::app {
namespace {

QString DeviceName(const QSerialPortInfo& info) {
#ifdef Q_OS_WIN
    return info.portName();  // "COM3"
#else
    return info.systemLocation();  // "/dev/ttyUSB0"
#endif
}

}  // namespace

CPortDialog::CPortDialog(const QString& current, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(kPortCaption));
    setFont(DialogFont());

    m_port = new QComboBox(this);
    m_port->setEditable(true);
    m_port->setInsertPolicy(QComboBox::NoInsert);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) m_port->addItem(DeviceName(info));
    m_port->setCurrentText(current);
    m_port->setMinimumContentsLength(24);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(kCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(kPortLabel), this));
    layout->addWidget(m_port);
    layout->addWidget(buttons);
}

QString CPortDialog::Port() const { return m_port->currentText().trimmed(); }

}  // namespace vorel::app

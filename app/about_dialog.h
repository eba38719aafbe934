#pragma once

#include <QDialog>

namespace vorel::app {

// The About box (template 100): icon, version line, one more line, OK.
class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};

}  // namespace vorel::app

#pragma once

#include <QLineEdit>

namespace vorel::app {

// A field that shows a path and takes no typing. Too long for its width, the
// path is elided in the middle, so its start and its file name stay in view;
// the tooltip holds the whole path, and with the focus the field holds it
// too, to be selected and copied.
class PathField : public QLineEdit {
    Q_OBJECT
public:
    explicit PathField(QWidget* parent = nullptr);

    void SetPath(const QString& path);
    const QString& Path() const { return m_path; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPath();

    QString m_path;
};

}  // namespace vorel::app

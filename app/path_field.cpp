#include "path_field.h"

#include <QFocusEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vorel::app {

PathField::PathField(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    // A single-line field keeps its text at the top, however tall it is.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PathField::SetPath(const QString& path) {
    m_path = path;
    setToolTip(path);
    ShowPath();
}

void PathField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    ShowPath();
}

void PathField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    ShowPath();
}

void PathField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    ShowPath();
}

void PathField::ShowPath() {
    if (hasFocus()) {
        if (text() != m_path) setText(m_path);
        return;
    }
    // The width the text gets inside the frame and the text margins.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                            .marginsRemoved(textMargins());
    // The line edit keeps a small margin of its own on either side.
    const int width = inner.width() - 2 * 2;
    setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, width));
    // Shown from its start, as a freshly set field is.
    setCursorPosition(0);
}

}  // namespace vorel::app

#include "dialog_hooks.h"

#include "texts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace vorel::app {
namespace {

QPointer<QWidget>& Parent() {
    static QPointer<QWidget> parent;
    return parent;
}

QMessageBox::Icon IconOf(MessageKind kind) {
    static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Information, QMessageBox::Warning,
                                                   QMessageBox::Critical};
    return kIcons[static_cast<int>(kind)];
}

void ShowMessageBox(MessageKind kind, const QString& text, const QString& details) {
    QMessageBox box(IconOf(kind), QString::fromUtf8(kCaption), text, QMessageBox::Ok, Parent());
    if (!details.isEmpty()) {
        box.setDetailedText(details);
        // Wide enough for a compiler message and the ladder step below it.
        box.setStyleSheet(QStringLiteral("QTextEdit { min-width: 36em; }"));
    }
    box.exec();
}

bool AskYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kCaption), text, QMessageBox::Yes | QMessageBox::No,
                    Parent());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> ChooseOpenFile(const OpenFileRequest& request) {
    QFileDialog dialog(Parent(), QString(), request.initialPath, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialPath.isEmpty()) dialog.selectFile(request.initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

DialogHooks& Hooks() {
    static DialogHooks hooks{ShowMessageBox, ChooseOpenFile, [](QDialog& d) { return d.exec(); }, AskYesNo,
                             [](QMenu& menu, const QPoint& at) { return menu.exec(at); }};
    return hooks;
}

void SetDialogParent(QWidget* parent) { Parent() = parent; }

QWidget* DialogParent() { return Parent(); }

}  // namespace vorel::app

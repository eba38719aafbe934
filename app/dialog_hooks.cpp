#include "dialog_hooks.h"

#include "texts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace vorel::app {
namespace {

void ShowMessageBox(const QString& text, const QString& details) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kCaption), text, QMessageBox::Ok);
    if (!details.isEmpty()) box.setDetailedText(details);
    box.exec();
}

std::optional<QString> ChooseOpenFile(const OpenFileRequest& request) {
    QFileDialog dialog(nullptr, QString(), request.initialPath, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialPath.isEmpty()) dialog.selectFile(request.initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

DialogHooks& Hooks() {
    static DialogHooks hooks{ShowMessageBox, ChooseOpenFile, [](QDialog& d) { return d.exec(); }};
    return hooks;
}

}  // namespace vorel::app

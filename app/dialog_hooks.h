#pragma once

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QMenu;
class QAction;
class QPoint;
class QWidget;

namespace vorel::app {

// What an open-file dialog is asked for.
struct OpenFileRequest {
    QString filter;         // Qt form: "Name(*.x);;Other(*.*)"
    QString defaultSuffix;  // without the dot
    QString initialPath;    // initial file name, may be empty
};

// What a message box tells, shown by its icon.
enum class MessageKind { Information, Warning, Error };

// Every place where the dialog would block on the user goes through one of
// these, so tests replace them and never open a real modal window.
struct DialogHooks {
    // A modal box with one OK button, the icon of its kind, caption "Vorel";
    // details are shown folded away when not empty (a failing tool's output).
    std::function<void(MessageKind kind, const QString& text, const QString& details)> showMessage;
    // The chosen file's full path, or nothing when cancelled.
    std::function<std::optional<QString>(const OpenFileRequest&)> chooseOpenFile;
    // Runs a dialog modally; returns QDialog::Accepted or QDialog::Rejected.
    std::function<int(QDialog&)> runModal;
    // A modal question with Yes and No, No the default; true for Yes.
    std::function<bool(const QString& text)> askYesNo;
    // Pops up a menu at a global position; the action chosen, or null.
    std::function<QAction*(QMenu& menu, const QPoint& at)> runMenu;
};

// The hooks in use; start out as the real Qt dialogs.
DialogHooks& Hooks();

// The window the real boxes and file dialogs open over (none: the screen's middle).
void SetDialogParent(QWidget* parent);
QWidget* DialogParent();

}  // namespace vorel::app

#pragma once

#include "dialog_hooks.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// Stands in for the user at every modal point of the dialog and keeps the
// settings in a temporary XDG_CONFIG_HOME, so no test opens a real window or
// touches the user's files.
class FakeUser {
public:
    FakeUser();
    ~FakeUser();

    QStringList messages;
    QStringList details;
    QList<vorel::app::MessageKind> kinds;
    // Called while a message box is "open", after it is recorded: a slow user waits here.
    std::function<void(const QString& text)> onMessage;
    QList<vorel::app::OpenFileRequest> fileRequests;
    QList<std::optional<QString>> fileAnswers;  // taken in order; none left = cancel
    QStringList modalTitles;
    std::function<int(QDialog&)> onModal = [](QDialog&) { return int(QDialog::Rejected); };
    QStringList questions;
    QList<bool> answers;  // taken in order; none left = No, the default
    // The texts of each menu popped up; the action whose text is in
    // menuChoices (taken in order) is chosen, none left = dismissed.
    QList<QStringList> menus;
    QStringList menuChoices;

    QString Dir() const { return m_dir.path(); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_oldCurrent;
    vorel::app::DialogHooks m_oldHooks;
    QByteArray m_oldXdg;
    QByteArray m_oldPort;
};

namespace vorel::app {
class CMainDialog;
}

// Waits until the tools of a "转换下载" run have ended; false after 30 s.
bool WaitForTools(const vorel::app::CMainDialog& dialog);

// Writes a whole file; fails the calling test when that is impossible.
bool WriteFile(const QString& path, const QByteArray& bytes);
std::optional<QByteArray> ReadFile(const QString& path);

// An executable shell script.
bool WriteScript(const QString& path, const QByteArray& body);

#include "app_test_support.h"

#include "main_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

FakeUser::FakeUser() : m_oldCurrent(QDir::currentPath()), m_oldHooks(vorel::app::Hooks()) {
    m_oldXdg = qgetenv("XDG_CONFIG_HOME");
    m_oldPort = qgetenv("VOREL_PORT");
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qunsetenv("VOREL_PORT");

    vorel::app::Hooks() = {
        [this](vorel::app::MessageKind kind, const QString& text, const QString& detail) {
            kinds << kind;
            messages << text;
            details << detail;
            if (onMessage) onMessage(text);
        },
        [this](const vorel::app::OpenFileRequest& request) -> std::optional<QString> {
            fileRequests << request;
            return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.takeFirst();
        },
        [this](QDialog& dialog) {
            modalTitles << dialog.windowTitle();
            return onModal(dialog);
        },
        [this](const QString& question) {
            questions << question;
            return !answers.isEmpty() && answers.takeFirst();
        },
        [this](QMenu& menu, const QPoint&) -> QAction* {
            QStringList texts;
            QAction* chosen = nullptr;
            const QString choice = menuChoices.isEmpty() ? QString() : menuChoices.takeFirst();
            for (QAction* action : menu.actions()) {
                if (action->isSeparator()) continue;
                texts << action->text();
                if (action->text() == choice && action->isEnabled()) chosen = action;
            }
            menus << texts;
            if (chosen) chosen->trigger();
            return chosen;
        },
    };
}

FakeUser::~FakeUser() {
    vorel::app::Hooks() = m_oldHooks;
    QDir::setCurrent(m_oldCurrent);
    qputenv("XDG_CONFIG_HOME", m_oldXdg);
    if (m_oldPort.isNull())
        qunsetenv("VOREL_PORT");
    else
        qputenv("VOREL_PORT", m_oldPort);
}

bool WaitForTools(const vorel::app::CMainDialog& dialog) {
    return QTest::qWaitFor([&] { return !dialog.ToolsRunning(); }, 30000);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

std::optional<QByteArray> ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool WriteScript(const QString& path, const QByteArray& body) {
    return WriteFile(path, "#!/bin/sh\n" + body) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

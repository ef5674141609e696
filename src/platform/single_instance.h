#pragma once
// One running program per data folder: the first start takes a lock file inside the data folder
// and listens on a local socket named after the folder's canonical path; a later start on the
// same folder finds the lock held, asks the running program to bring its window forward, and
// ends. Another data folder has its own lock and its own socket, so it may be open at once.

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace kestrin::platform {

class SingleInstance {
public:
    // Tries to take the lock of the data folder dataFolder (which must exist).
    explicit SingleInstance(const QString& dataFolder);
    ~SingleInstance();
    // Whether another running program already holds the data folder.
    bool anotherIsRunning() const { return !held_; }
    // For a later start: asks the program that holds the folder to bring its window forward;
    // false when it did not answer within waitMs.
    bool askToComeForward(int waitMs = 5000) const;
    // For the first start: calls comeForward whenever a later start asks. Requests that come
    // before the event loop runs are answered once it does.
    void onComeForward(std::function<void()> comeForward);

    // The socket name of a data folder: the same for every spelling of one folder's path.
    static QString serverName(const QString& dataFolder);

private:
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> comeForward_;
    bool held_ = false;
};

// Brings the program's window in front and gives it the focus: the main window, or, while it is
// hidden behind another of the program's windows, that window; a minimised window is restored.
void bringForward(QWidget& mainWindow);

}  // namespace kestrin::platform

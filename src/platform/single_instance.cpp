#include "platform/single_instance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

namespace kestrin::platform {
namespace {

constexpr const char* kLockFileName = ".kestrin-vorlana.lock";
constexpr QByteArrayView kRequest = "come forward\n";
constexpr QByteArrayView kAnswer = "ok\n";

void bringWindowForward(QWidget& window) {
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// The window the user was last working in: the main window, unless it is hidden while one of
// the program's other windows (management, settings) stands in for it.
QWidget* windowToBringForward(QWidget& mainWindow) {
    if (mainWindow.isVisible()) return &mainWindow;
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowType() == Qt::Window) found = w;
    }
    return found;
}

}  // namespace

QString SingleInstance::serverName(const QString& dataFolder) {
    QString path = QFileInfo(dataFolder).canonicalFilePath();
    if (path.isEmpty()) path = QDir(dataFolder).absolutePath();
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("kestrin-vorlana-") + QString::fromLatin1(hash);
}

SingleInstance::SingleInstance(const QString& dataFolder) : name_(serverName(dataFolder)) {
    lock_ = std::make_unique<QLockFile>(QDir(dataFolder).filePath(QString::fromLatin1(kLockFileName)));
    // Never stale by age, however long the program runs; only once its process is gone (a
    // crash) may the next start take it over.
    lock_->setStaleLockTime(0);
    const bool locked = lock_->tryLock(0);
    // Only a lock held by another process means another start; a folder we cannot write must
    // not keep the program from starting at all.
    held_ = locked || lock_->error() != QLockFile::LockFailedError;
    if (!locked) return;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the folder's lock, so a socket of that name is left over from a crash.
    QLocalServer::removeServer(name_);
    server_->listen(name_);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine()) return;
                if (socket->readLine() == kRequest && comeForward_) comeForward_();
                socket->write(kAnswer.data(), kAnswer.size());
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::onComeForward(std::function<void()> comeForward) { comeForward_ = std::move(comeForward); }

bool SingleInstance::askToComeForward(int waitMs) const {
    QLocalSocket socket;
    QDeadlineTimer deadline(waitMs);
    // Between taking the lock and listening the running program has no socket yet.
    for (socket.connectToServer(name_); !socket.waitForConnected(waitMs); socket.connectToServer(name_)) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    socket.write(kRequest.data(), kRequest.size());
    if (!socket.waitForBytesWritten(waitMs)) return false;
    return socket.waitForReadyRead(waitMs) && socket.readAll() == kAnswer;
}

void bringForward(QWidget& mainWindow) {
    if (QWidget* window = windowToBringForward(mainWindow)) bringWindowForward(*window);
}

}  // namespace kestrin::platform

#include "support/browser_recorder_qt.h"

#include <QDesktopServices>

namespace kestrin::test {

// Both web schemes: a site set in 更新网址 may be either.
BrowserRecorder::BrowserRecorder() {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
}
BrowserRecorder::~BrowserRecorder() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}
void BrowserRecorder::open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }

}  // namespace kestrin::test

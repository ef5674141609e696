#include "support/browser_recorder_qt.h"

#include <QDesktopServices>

namespace kestrin::test {

BrowserRecorder::BrowserRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
BrowserRecorder::~BrowserRecorder() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
void BrowserRecorder::open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }

}  // namespace kestrin::test

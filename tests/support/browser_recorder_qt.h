#pragma once
// Takes the place of the web browser for https pages while it lives: the pages the program
// asks the browser to open are kept for the test to check.

#include <QObject>
#include <QUrl>
#include <string>
#include <vector>

namespace kestrin::test {

class BrowserRecorder : public QObject {
    Q_OBJECT
public:
    BrowserRecorder();
    ~BrowserRecorder() override;
    std::vector<std::string> opened;

public slots:
    void open(const QUrl& url);
};

}  // namespace kestrin::test

#pragma once
// Small files from the web, in the background: the window goes on while a fetch waits on the
// network, and a fetch that hangs gives up after a while.

#include <QNetworkAccessManager>
#include <QObject>
#include <functional>
#include <optional>
#include <string>

namespace kestrin::platform {

class WebFetch : public QObject {
public:
    explicit WebFetch(QObject* parent = nullptr);
    // A fetch still waiting calls nobody once its owner is gone.
    ~WebFetch() override;
    // done gets the body of a successful answer, or nothing: no answer within the time, an
    // error, a status other than 200, or a body larger than a small file.
    void get(const std::string& url, std::function<void(std::optional<std::string>)> done);

private:
    QNetworkAccessManager manager_;
};

}  // namespace kestrin::platform

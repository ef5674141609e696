#pragma once
// Small files from the web, in the background: the window goes on while a fetch waits on the
// network, and a fetch that hangs gives up after a while.

#include <QNetworkAccessManager>
#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "common/web_pages.h"

namespace kestrin::platform {

class WebFetch : public QObject {
public:
    explicit WebFetch(QObject* parent = nullptr);
    // A fetch still waiting calls nobody once its owner is gone.
    ~WebFetch() override;
    // done gets whether the server answered at all and the body of a successful answer: not
    // for a status other than 200, a body larger than a small file, or no answer in time.
    void get(const std::string& url, std::function<void(web::Fetched)> done);

private:
    QNetworkAccessManager manager_;
};

}  // namespace kestrin::platform

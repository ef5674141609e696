/*
 * Fetches a URL through a network manager the object owns and reports the outcome once, through
 * the callback, when the reply finishes. Each request gets a transfer timeout and a redirect
 * policy that refuses redirects to less safe schemes. A download that grows past the size limit is
 * aborted. The destructor disconnects the pending replies from this object.
 */
#include "platform/web_fetch.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace kestrin::platform {
namespace {

constexpr int kGiveUpAfterMs = 15000;
constexpr qint64 kLargestBody = 64 * 1024;

}  // namespace

WebFetch::WebFetch(QObject* parent) : QObject(parent) {}

WebFetch::~WebFetch() {
    // Replies are children of manager_, so findChildren finds every pending one; disconnecting
    // from this drops the finished handler, whose receiver is this.
    for (QNetworkReply* reply : manager_.findChildren<QNetworkReply*>()) reply->disconnect(this);
}

void WebFetch::get(const std::string& url, std::function<void(web::Fetched)> done) {
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setTransferTimeout(kGiveUpAfterMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager_.get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // An aborted reply still finishes, with an error, so an oversized body reaches done with
        // no body.
        if (received > kLargestBody) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        // A status, whatever it is, means the server was reached.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A 404 gives {true, nullopt}; a timeout before any status gives {false, nullopt}.
        if (reply->error() != QNetworkReply::NoError || status.toInt() != 200) {
            done({status.isValid(), std::nullopt});
            return;
        }
        const QByteArray body = reply->readAll();
        done({true, std::string(body.constData(), static_cast<std::size_t>(body.size()))});
    });
}

}  // namespace kestrin::platform

/*
 * Sends a form to an HTTPS address and hands the outcome to a callback from Qt's event loop. Each
 * post gets a network manager of its own; a timer and a size check may abort the exchange, and one
 * handler for its end turns the abort, the error or the body into a Reply. The check for
 * reachability sends nothing: it looks only at the address and the network interfaces, unless a
 * forced answer is set.
 */
#include "platform/http.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "core/guard.h"
#include "platform/application.h"

namespace http {
namespace {

constexpr qint64 kLongestReply = qint64{64} * 1024;

std::optional<bool> forced_reachable;

QByteArray encode(const Form& form) {
  QByteArrayList fields;
  for (const auto& [name, value] : form) {
    // Encoding both sides keeps separators inside them from splitting a field: the value "1&2" of
    // "a" becomes a=1%262.
    fields += QByteArray::fromStdString(name).toPercentEncoding() + '=' +
              QByteArray::fromStdString(value).toPercentEncoding();
  }
  return fields.join('&');
}

QNetworkRequest prepare(const Request& request) {
  QNetworkRequest prepared(QUrl(QString::fromStdString(request.url)));
  prepared.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  // The form is not sent on to wherever a redirect points; the redirect itself comes back as the
  // reply.
  prepared.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!request.trusted_certificate.empty()) {
    QFile file(QString::fromStdString(request.trusted_certificate));
    // Added to the system's authorities, not put in their place. If the file can't be opened, they
    // alone decide.
    if (file.open(QFile::ReadOnly)) tls.addCaCertificates(QSslCertificate::fromDevice(&file));
  }
  prepared.setSslConfiguration(tls);
  return prepared;
}

bool is_live_link(const QNetworkInterface& link) {
  return link.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::IsRunning) &&
         !link.flags().testFlag(QNetworkInterface::IsLoopBack) && !link.addressEntries().isEmpty();
}

}  // namespace

void post(const Request& request, std::function<void(const Reply&)> done) {
  application::ensure_started();
  const auto deliver = [done = std::move(done)](const Reply& reply) { guard("reply", [&] { done(reply); }); };
  const QNetworkRequest prepared = prepare(request);
  if (prepared.url().scheme() != "https") {
    // Even this refusal goes through the event loop, so `done` doesn't run before post has
    // returned.
    QTimer::singleShot(0, QCoreApplication::instance(), [deliver] { deliver({.error = "not an HTTPS address"}); });
    return;
  }

  // A manager to each request: a connection that was kept open would skip the check of the certificate.
  auto* const manager = new QNetworkAccessManager(QCoreApplication::instance());
  QNetworkReply* const pending = manager->post(prepared, encode(request.form));
  // Shared, because the handlers use it after post has returned.
  const auto why_aborted = std::make_shared<std::string>();
  const auto abort = [pending, why_aborted](const char* why) {
    *why_aborted = why;
    // The reason is set first because abort() can emit finished before it returns.
    pending->abort();
  };
  // With `pending` as its context, the timer does nothing once the reply is gone.
  QTimer::singleShot(static_cast<int>(request.timeout_seconds * 1000), Qt::PreciseTimer, pending, [pending, abort] {
    if (pending->isRunning()) abort("timed out");
  });
  QObject::connect(pending, &QNetworkReply::readyRead, pending, [pending, abort] {
    // Nothing is read before the end, so this counts the whole body so far: 65536 bytes pass,
    // 65537 do not.
    if (pending->bytesAvailable() > kLongestReply) abort("reply too long");
  });
  QObject::connect(pending, &QNetworkReply::finished, manager, [manager, pending, why_aborted, deliver] {
    pending->disconnect(manager);
    // The reply is the manager's child and goes with it, but only back in the event loop, so it
    // can still be read below.
    manager->deleteLater();
    // Tested first, since an aborted reply also carries an error, whose general text would hide
    // the reason.
    if (!why_aborted->empty()) return deliver({.error = *why_aborted});
    if (pending->error() != QNetworkReply::NoError) return deliver({.error = pending->errorString().toStdString()});
    deliver({.body = pending->readAll().toStdString()});
  });
}

bool is_reachable(const std::string& url) {
  if (forced_reachable) return *forced_reachable;
  const QString host = QUrl(QString::fromStdString(url)).host();
  // A host that is a name and not a literal address gives a null QHostAddress, which is no
  // loopback; nothing is looked up.
  if (host == "localhost" || QHostAddress(host).isLoopback()) return true;
  return std::ranges::any_of(QNetworkInterface::allInterfaces(), is_live_link);
}

void force_reachable(std::optional<bool> reachable) { forced_reachable = reachable; }

}  // namespace http

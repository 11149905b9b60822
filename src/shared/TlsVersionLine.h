#pragma once

#include <QSslSocket>
#include <QtGlobal>

#include <string>

// The "Qt OpenSSL version" line both clients print for `version --verbose`. Qt's TLS back end warns
// when it finds no application object to tie its clean-up to, and the version commands make none on
// purpose: the warning is dropped rather than shown among the lines.
inline std::string TlsVersionLine()
{
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const std::string runtime = QSslSocket::sslLibraryVersionString().toStdString();
    const std::string built = QSslSocket::sslLibraryBuildVersionString().toStdString();
    qInstallMessageHandler(previous);
    return "Qt OpenSSL version: using " + runtime + " (built against " + built + ")";
}

#pragma once

#include "LoopbackHttpServer.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/ConfigurationKeys.h>

#include <QCryptographicHash>
#include <QDir>

// An update feed on this machine: the feed, its release notes and the installer it names, and the
// configuration that points the core at it.
class UpdaterTestFeed {
public:
    // Leaves a mark in the home folder, which the detached installer shares with the test.
    static inline const QByteArray Installer = "#!/bin/sh\necho installed > \"$HOME/installer-ran\"\n";

    UpdaterTestFeed() { Reset(); }

    // The configuration points at this feed again, and the notes and installer are the usual ones.
    void Reset()
    {
        Corvanta::Configuration::SetPropertyString(Corvanta::Settings::UpdateFeedURL,
                                                   server.Url(QStringLiteral("/feed.json")).toString().toStdString());
        server.SetResponse(QStringLiteral("/notes.json"), {200, R"({"features":["Faster"],"bugfixes":["Fixed"]})", {}});
        SetInstaller(Installer);
    }

    static QString InstallerMark() { return QDir::homePath() + QStringLiteral("/installer-ran"); }

    // The feed offers `version` with its notes at `notesPath` and an installer of the given digest
    // (the served installer's own when empty).
    void Offer(const QString &version, const QString &notesPath = QStringLiteral("/notes.json"),
               QByteArray sha256 = {})
    {
        if (sha256.isEmpty())
            sha256 = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
        const QString notesUrl = notesPath.startsWith(QLatin1String("http")) ? notesPath : server.Url(notesPath).toString();
        SetFeed(200, QStringLiteral(R"({"version":"%1","releaseNotesUrl":"%2","installer":{"url":"%3","sha256":"%4","size":%5}})")
                         .arg(version, notesUrl, server.Url(QStringLiteral("/CorvantaInstaller")).toString(),
                              QString::fromLatin1(sha256))
                         .arg(installer.size())
                         .toUtf8());
    }
    // The feed offers `version` with an installer elsewhere, of the digest and size given.
    void OfferInstallerAt(const QString &version, const QUrl &installerUrl, const QByteArray &sha256, qint64 size)
    {
        SetFeed(200, QStringLiteral(R"({"version":"%1","releaseNotesUrl":"%2","installer":{"url":"%3","sha256":"%4","size":%5}})")
                         .arg(version, server.Url(QStringLiteral("/notes.json")).toString(), installerUrl.toString(),
                              QString::fromLatin1(sha256))
                         .arg(size)
                         .toUtf8());
    }
    void SetFeed(int status, const QByteArray &body) { server.SetResponse(QStringLiteral("/feed.json"), {status, body, {}}); }
    void SetInstaller(const QByteArray &content)
    {
        installer = content;
        server.SetResponse(QStringLiteral("/CorvantaInstaller"), {200, content, {}});
    }

    LoopbackHttpServer server;

private:
    QByteArray installer;
};

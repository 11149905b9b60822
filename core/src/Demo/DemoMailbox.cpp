/*
 * Writes the demo's e-mails to a text file and reads the newest one for a recipient back out of
 * it. Send and LastMessageTo share the format: a separator line with the time, the headers, an
 * empty line, then the body. Reading goes through the file from the start and lets each later
 * match replace the earlier one. One mutex keeps sending, reading and clearing apart within the
 * process.
 */
#include "Demo/DemoMailbox.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"
#include "Corvanta/PrivateFiles.h"
#include "Corvanta/SavedFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <mutex>

namespace Corvanta::Demo::Mailbox {
namespace {

// Ends one message and starts the next when a line begins with it, so Send and LastMessageTo must
// agree on it.
constexpr auto Separator = "From corvanta-demo ";
constexpr auto RecipientHeader = "To: ";

// Path does not lock it, which is why the functions below can call Path while they hold it.
std::mutex mutex;

} // namespace

std::string Path()
{
    return Configuration::GetFileLocation() + "/demo-mailbox.txt";
}

void Send(const std::string &to, const std::string &subject, const std::string &body)
{
    std::lock_guard lock(mutex);
    const QString path = QString::fromStdString(Path());
    QFile file(path);
    // Codes and sign-in links: created with the owner's rights only, and narrowed again should the
    // file exist from elsewhere.
    const bool folderMade = PrivateFiles::EnsureDataFolder(QFileInfo(path).absolutePath());
    // The file is not opened unless its folder could be made private first.
    if (!folderMade || !PrivateFiles::Open(file, QIODevice::Append | QIODevice::Text)) {
        SavedFiles::ReportFailure("Demo", "An e-mail of the demo service", path,
                                  folderMade ? file.errorString() : QStringLiteral("its folder cannot be made the user's own"));
        throw Backend::Exception("The e-mail could not be sent", "mail_failed", 500);
    }
    const QString message = QString::fromLatin1(Separator) + QDateTime::currentDateTimeUtc().toString(Qt::ISODate) + '\n'
                            + QString::fromLatin1(RecipientHeader) + QString::fromStdString(to) + '\n'
                            + QStringLiteral("Subject: ") + QString::fromStdString(subject) + QStringLiteral("\n\n")
                            + QString::fromStdString(body) + QStringLiteral("\n\n");
    // The message whole or not at all: the mailbox never ends in half a code.
    QString error;
    if (!SavedFiles::AppendWhole(file, message.toUtf8(), &error)) {
        SavedFiles::ReportFailure("Demo", "An e-mail of the demo service", path, error);
        throw Backend::Exception("The e-mail could not be sent", "mail_failed", 500);
    }
    // Logs the subject only, since the body may hold a code or a sign-in link.
    LOG(Logger::Info, "Demo", "E-mail \"%s\" written to the demo mailbox", subject.c_str());
}

std::optional<std::string> LastMessageTo(const std::string &to)
{
    std::lock_guard lock(mutex);
    QFile file(QString::fromStdString(Path()));
    // A mailbox that cannot be opened, as before the first message, reads as having no message.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString recipient = QString::fromStdString(to);
    std::optional<std::string> last;
    QString current;
    bool forRecipient = false;
    bool inBody = false;
    // Called when a message is complete. Overwriting `last` makes the newest win, and trimming
    // removes the empty lines that Send adds at the end.
    const auto keep = [&] {
        if (forRecipient)
            last = current.trimmed().toStdString();
    };
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String(Separator))) {
            keep();
            current.clear();
            forRecipient = inBody = false;
        } else if (!inBody && line.startsWith(QLatin1String(RecipientHeader))) {
            // Skips the four characters of "To: " and compares the whole address, not a part of
            // it.
            forRecipient = line.mid(4).compare(recipient, Qt::CaseInsensitive) == 0;
        } else if (!inBody && line.isEmpty()) {
            // Only the first empty line ends the headers. Later ones belong to the body, where a
            // line starting with "To: " is plain text too.
            inBody = true;
        } else if (inBody) {
            current += line + '\n';
        }
    }
    // No separator follows the last message, so it has to be kept here.
    keep();
    return last;
}

void Clear()
{
    std::lock_guard lock(mutex);
    QFile::remove(QString::fromStdString(Path()));
}

} // namespace Corvanta::Demo::Mailbox

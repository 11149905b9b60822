#pragma once

#include <QFile>
#include <QString>

// Files and folders of ours that hold secrets or private content (sign-in tokens, the log, telemetry,
// chat history, the demo mailbox, downloaded installers, runtime sockets): folders only this user can
// enter (0700), files only this user can read and write (0600). Safe from any thread.
namespace Corvanta::PrivateFiles {

// What a folder was found to be. Only Private may hold private content.
enum class FolderState {
    Private,
    Missing,
    NotAFolder,
    SymbolicLink,
    OtherOwner,
    OpenToOthers,
};
FolderState CheckFolder(const QString &path);
// For log lines: "belongs to another user", "is a symbolic link" …
const char *Describe(FolderState state);

// Creates the folder and its missing parents, each 0700. An existing folder is left as it is.
bool MakeFolders(const QString &path);
// MakeFolders, then narrows the folder to 0700 when it is this user's and wider. Answers Private when
// private content may go there, else why not (Missing when it cannot be made). Logs nothing: the
// logger itself keeps its file in such a folder.
FolderState EnsureFolder(const QString &path);

// For the application data folder or a folder inside it: each folder from the data folder down to
// `folder` made private as EnsureFolder makes it; false when one is not the user's own. A folder
// elsewhere (one a setting names) is only made, its missing parts 0700: its mode is the user's choice.
bool EnsureDataFolder(const QString &folder);

// Opens the file; one it creates is 0600 from its first byte, an existing one of this user is
// narrowed to 0600. The file's folder must exist.
bool Open(QFile &file, QIODevice::OpenMode mode);
// Narrows an existing file of this user to 0600; true when it is (now) only this user's.
bool NarrowFile(const QString &path);

} // namespace Corvanta::PrivateFiles

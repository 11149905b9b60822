/*
 * Joins the chat panel's QML to the room's message list and to the history signals of its chat
 * service. Accepting the input ends in submitEditing, where editingMessageId decides between a new
 * message and an edit. Failures come back as error texts of the list's two loadable states and
 * reach OnChatError, which logs them, shows a toast and puts the input back on the message to
 * retry. pendingEditId carries that message across the round trip.
 */
#include "ChatSidePanelController.h"

#include "modules/Renderer/QmlScene.h"
#include "room/RoomAccess.h"
#include "room/StreamRoom.h"
#include "services/AppToast.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Logger.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QWindow>

namespace {

constexpr const char *ChatSidePanelControllerCategory = "Chat";

} // namespace

ChatSidePanelController::ChatSidePanelController(QQuickItem *parent)
    : QQuickItem(parent), itemsListModel(std::make_shared<ChatListModel>())
{
    connect(itemsListModel->GetChatState(), &LoadableStateBase::ErrorMessageChanged, this,
            [this](const QString &error) { OnChatError("Error retrieving chat messages: %s", error); });
    connect(itemsListModel->GetDownloadState(), &LoadableStateBase::ErrorMessageChanged, this,
            [this](const QString &error) { OnChatError("Error downloading chats: %s", error); });
    connect(itemsListModel.get(), &ChatListModel::ScrollRequestChanged, this, &ChatSidePanelController::RequestScroll);
    // Once the chat is Loaded there is no edit left to retry. Without this, a later failure of
    // another request would turn the input back to the old message.
    connect(itemsListModel->GetChatState(), &LoadableStateBase::StateChanged, this, [this](LoadableStateBase::State state) {
        if (state == LoadableStateBase::Loaded)
            pendingEditId.clear();
    });
}

ChatSidePanelController::~ChatSidePanelController() = default;

void ChatSidePanelController::SetStreamRoom(const std::shared_ptr<StreamRoom> &room)
{
    // Connected before the list asks for its first page, which is where the service finds out.
    if (const auto chat = room->GetServices().GetChatService()) {
        // UniqueConnection keeps a second call with the same room from connecting twice; Qt can do
        // this for a member function but not for a lambda.
        connect(chat.get(), &Corvanta::Backend::ChatService::HistoryUnreadable, this,
                &ChatSidePanelController::SetHistoryUnreadable, Qt::UniqueConnection);
        // The signal may have gone out before the connection existed, so the state is read once as
        // well.
        if (chat->IsHistoryUnreadable())
            SetHistoryUnreadable();
        // The connection holds the service weakly: a strong pointer in a lambda stored with the
        // service's own signal would keep the service alive.
        const std::weak_ptr<Corvanta::Backend::ChatService> weakChat = chat;
        connect(chat.get(), &Corvanta::Backend::ChatService::HistoryErrorChanged, this, [this, weakChat] {
            if (const auto followed = weakChat.lock())
                SetHistoryError(QString::fromStdString(followed->GetHistoryError()));
        });
        SetHistoryError(QString::fromStdString(chat->GetHistoryError()));
    }
    itemsListModel->SetStreamRoom(room);
    roomAccess = room->GetDetails().GetRoomAccess();
    // The rights are computed from roomAccess on each read, so these signals must follow its
    // replacement, or bindings would read the previous room's rights again.
    emit IsChatsDownloadEnabledChanged();
    emit IsChatsDeleteEnabledChanged();
}

bool ChatSidePanelController::IsChatsDownloadEnabled() const
{
    return roomAccess && roomAccess->UserCanDownloadChats();
}

bool ChatSidePanelController::IsChatsDeleteEnabled() const
{
    return roomAccess && roomAccess->UserCanDeleteChats();
}

void ChatSidePanelController::SetOpened(bool value)
{
    if (value == opened)
        return;
    opened = value;
    emit OpenedChanged();
}

void ChatSidePanelController::SetEditingMessageContent(const QString &value)
{
    if (value == editingMessageContent)
        return;
    editingMessageContent = value;
    emit EditingMessageContentChanged();
}

void ChatSidePanelController::SetFileExtension(const QString &value)
{
    // Reduced before the comparison, so that "CSV" over "csv" or "pdf" over "txt" signals nothing.
    const QString reduced =
        value.compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0 ? QStringLiteral("csv") : QStringLiteral("txt");
    if (reduced == fileExtension)
        return;
    fileExtension = reduced;
    emit FileExtensionChanged();
}

void ChatSidePanelController::beginEditing(const QString &messageID)
{
    const auto message = itemsListModel->FindMessage(messageID);
    if (!message)
        return;
    editingMessageId = messageID;
    SetEditingMessageContent(QString::fromStdString(message->content));
    // The input is null until componentComplete finds it. The id and text set above hold without
    // it, so submitEditing still edits the right message.
    if (!chatMessageInput)
        return;
    chatMessageInput->setProperty("isEditing", true);
    const QString textArea = chatMessageInput->property("textInputObjectName").toString();
    if (QQuickItem *text = FindNamedItem(chatMessageInput, textArea.isEmpty() ? QStringLiteral("chatMessage") : textArea))
        text->forceActiveFocus();
}

// Accept and cancel both leave an empty text and no edited message. With editingMessageId "m1" and
// the text "hi", accepting edits m1; with no id it sends "hi" as a new message; with an empty text
// it sends nothing.
void ChatSidePanelController::submitEditing(bool submit)
{
    if (submit && !editingMessageContent.isEmpty()) {
        if (editingMessageId.isEmpty()) {
            pendingEditId.clear();
            itemsListModel->sendMessage(editingMessageContent);
        } else {
            // Kept for OnChatError, since editingMessageId is cleared below and the request may
            // fail after that.
            pendingEditId = editingMessageId;
            itemsListModel->editMessage(editingMessageId, editingMessageContent);
        }
    } else if (!submit) {
        pendingEditId.clear();
    }
    SetEditingMessageContent(QString());
    editingMessageId.clear();
    if (chatMessageInput)
        chatMessageInput->setFocus(false);
}

void ChatSidePanelController::clearAllMessages()
{
    // Called on the thread that completed the request; toasts belong to the GUI thread.
    itemsListModel->ClearAllMessages([] {
        RunOnThreadOf(QCoreApplication::instance(),
                      [] { ShowAppToast(Toast::Type::Success, {}, "Chats were deleted successfully"); });
    });
}

void ChatSidePanelController::chooseExportFile(QDate startDate, QDate endDate)
{
    const bool csv = fileExtension == QLatin1String("csv");
    const QString suffix = csv ? QStringLiteral("csv") : QStringLiteral("txt");
    // The widgets' dialog: Qt Quick's own save dialog of this Qt offers "Open", ignores Return in its
    // name field and adds no extension.
    // A folder that is there: a missing one would stand in the name field as the file's name.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog has no parent to delete it, so WA_DeleteOnClose does. open() returns at once and
    // the choice arrives through fileSelected; a cancelled dialog exports nothing.
    auto *dialog = new QFileDialog(nullptr, csv ? QStringLiteral("Save as csv") : QStringLiteral("Save as txt"),
                                   QDir(documents).exists() ? documents : QDir::homePath());
    dialog->setObjectName(QStringLiteral("chatSaveDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(csv ? QStringLiteral("CSV files (*.csv)") : QStringLiteral("Text files (*.txt)"));
    dialog->setDefaultSuffix(suffix);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Over the window that asked, also where no window manager places it.
    if (QWindow *asking = QGuiApplication::focusWindow()) {
        // winId() makes Qt create the native window, without which windowHandle() can be null.
        dialog->winId();
        dialog->windowHandle()->setTransientParent(asking);
        const QSize size = dialog->sizeHint();
        // Centres the dialog: with the asking window's centre at (600, 500) and a hint of 400 by
        // 300, its corner goes to (400, 350).
        dialog->move(asking->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
    const QPointer<ChatListModel> model = itemsListModel.get();
    // Dates and suffix are copied, so a change of fileExtension while the dialog is open does not
    // alter this export. With "csv", the name "chats" becomes "chats.csv".
    connect(dialog, &QFileDialog::fileSelected, this, [model, startDate, endDate, suffix](const QString &chosen) {
        QString file = chosen;
        // A native dialog may leave the extension to the program.
        if (QFileInfo(file).suffix().isEmpty())
            file += QLatin1Char('.') + suffix;
        if (model)
            model->downloadMessages(startDate, endDate, file);
    });
    dialog->open();
}

void ChatSidePanelController::componentComplete()
{
    QQuickItem::componentComplete();
    // The input can be looked up only after QML has built this item's children, so not in the
    // constructor.
    chatMessageInput = FindNamedItem(this, QStringLiteral("chatMessageInput"));
    RequestScroll();
}

void ChatSidePanelController::OnChatError(const char *logText, const QString &error)
{
    if (error.isEmpty())
        return;
    LOG(Corvanta::Logger::Error, ChatSidePanelControllerCategory, logText, error.toUtf8().constData());
    ShowAppToast(Toast::Type::Error, {}, ("Chat error: " + error).toStdString());
    // The input stays in its editing mode after a failure; its next accept edits the same message again.
    const QString retryEditId = pendingEditId;
    // Clears both ids, which is why the pending one was copied first. After a failed edit of "m1"
    // the text is empty but both ids are "m1" again, so the next accepted text edits m1; after a
    // failed send they stay empty and it goes out as a new message.
    submitEditing(false);
    editingMessageId = retryEditId;
    pendingEditId = retryEditId;
}

void ChatSidePanelController::SetHistoryUnreadable()
{
    if (historyUnreadable)
        return;
    historyUnreadable = true;
    emit HistoryUnreadableChanged();
}

void ChatSidePanelController::SetHistoryError(const QString &error)
{
    if (error == historyError)
        return;
    historyError = error;
    emit HistoryErrorChanged();
}

void ChatSidePanelController::RequestScroll()
{
    CallQmlFunction(this, "scrollRequested");
}

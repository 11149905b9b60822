/*
 * Announces the changes of one load to QML and turns a caught failure into text. Setting a
 * non-empty text also moves the state to Error.
 */
#include "LoadableState.h"

#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>

LoadableStateBase::LoadableStateBase(QObject *parent) : QObject(parent) {}

void LoadableStateBase::SetState(State newState)
{
    if (newState == state)
        return;
    const State oldState = state;
    state = newState;
    emit StateChanged(newState);
    // A move such as Idle to Loaded leaves isLoading false, so it is not notified.
    if (oldState == Loading || newState == Loading)
        emit IsLoadingChanged();
}

void LoadableStateBase::SetErrorMessage(const QString &text)
{
    // Stored before the state changes, so a StateChanged handler already reads the new text.
    errorMessage = text;
    if (!text.isEmpty())
        SetState(Error);
    emit ErrorMessageChanged(text);
}

QString LoadableStateBase::UnknownErrorText()
{
    return QStringLiteral("Unknown error occurred.");
}

QString LoadableStateBase::DescribeFailure(const std::exception_ptr &failure)
{
    QString text;
    try {
        // Needs a non-null pointer. QException derives from std::exception, so its handler has to
        // stay ahead of that one.
        std::rethrow_exception(failure);
    } catch (const Corvanta::Backend::Exception &exception) {
        text = QString::fromStdString(exception.GetDescription());
    } catch (const QException &exception) {
        text = QString::fromUtf8(exception.what());
    } catch (const std::exception &exception) {
        LOG(Corvanta::Logger::Error, "LoadableState", "Caught exception: %s", exception.what());
    } catch (...) {
        LOG(Corvanta::Logger::Error, "LoadableState", "Caught unknown exception");
    }
    return text.isEmpty() ? UnknownErrorText() : text;
}

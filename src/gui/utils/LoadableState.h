#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>
#include <stdexcept>

// One asynchronous back-end operation as QML sees it: whether it runs and the text of its last failure.
// Controllers expose it as a constant `LoadableStateBase*` property; the value lives in LoadableState.
class LoadableStateBase : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isLoading READ IsLoading NOTIFY IsLoadingChanged)
    Q_PROPERTY(QString errorMessage READ GetErrorMessage NOTIFY ErrorMessageChanged)
public:
    enum State : int { Idle = 0, Loading = 1, Error = 2, Loaded = 3 };

    explicit LoadableStateBase(QObject *parent = nullptr);

    State GetState() const { return state; }
    bool IsLoading() const { return state == Loading; }
    QString GetErrorMessage() const { return errorMessage; }

    void SetState(State newState);
    // A non-empty text puts the state into Error; the empty text only clears what is shown.
    void SetErrorMessage(const QString &text);

    static QString UnknownErrorText();

signals:
    void StateChanged(LoadableStateBase::State state);
    void IsLoadingChanged();
    void ErrorMessageChanged(const QString &text);
    void ValueLoaded();

protected:
    // The text a failed load shows: never empty, so that a failure always leaves Loading.
    static QString DescribeFailure(const std::exception_ptr &failure);

private:
    State state = Idle;
    QString errorMessage;
};

template<typename T>
class LoadableState : public LoadableStateBase {
public:
    explicit LoadableState(QObject *parent = nullptr) : LoadableStateBase(parent) {}
    ~LoadableState() override = default;

    void SetValue(T newValue)
    {
        value = std::move(newValue);
        SetState(Loaded);
        emit ValueLoaded();
    }

    std::optional<T> GetValue() const { return value; }

    // Does not stop a load in progress: its outcome still arrives.
    void Reset()
    {
        value.reset();
        SetErrorMessage(QString());
        SetState(Idle);
    }

    // Replaces any pending load; its future runs on, but its outcome is never delivered. Outcomes always
    // arrive through the event loop, also for a future that has already finished.
    void Load(QFuture<T> future)
    {
        SetState(Loading);
        SetErrorMessage(QString());
        delete watcher.data();
        resultArrived = false;
        auto *newWatcher = new QFutureWatcher<T>(this);
        watcher = newWatcher;
        connect(newWatcher, &QFutureWatcherBase::resultReadyAt, this, [this] { OnResultReady(); });
        connect(newWatcher, &QFutureWatcherBase::finished, this, [this] { OnFinished(); });
        newWatcher->setFuture(std::move(future));
    }

private:
    void OnResultReady()
    {
        resultArrived = true;
        SetValue(watcher->future().resultAt(0));
    }

    void OnFinished()
    {
        QFutureWatcher<T> *finishedWatcher = watcher;
        try {
            QFuture<T> future = finishedWatcher->future();
            future.waitForFinished();
            if (future.isCanceled()) {
                Reset();
                return;
            }
            // An earlier load's value does not stand in for this one's: the load failed.
            if (!resultArrived)
                SetErrorMessage(UnknownErrorText());
        } catch (const std::bad_optional_access &) {
            Reset();
        } catch (...) {
            SetErrorMessage(DescribeFailure(std::current_exception()));
        }
        finishedWatcher->deleteLater();
    }

    QPointer<QFutureWatcher<T>> watcher;
    std::optional<T> value;
    bool resultArrived = false;
};

#pragma once

#include <QObject>

#include <memory>
#include <utility>

// Destroys a Qt object on the thread it lives on: at once when called there, else from that thread's
// event loop.
void DeleteOnOwnThread(QObject *object);

// Makes a Qt object shared by several threads that is destroyed on the thread it lives on, whichever
// thread drops the last reference: its timers, children and connections belong to that thread.
template<typename T, typename... Args>
std::shared_ptr<T> MakeThreadBound(Args &&...args)
{
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T *object) { DeleteOnOwnThread(object); });
}

/*
 * Borrows Qt's global thread pool, which Qt itself owns.
 */
#pragma once

#include <QThreadPool>

class Pool {
    QThreadPool *pool = QThreadPool::globalInstance();
};

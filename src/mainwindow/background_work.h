#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <utility>

// Runs `work` on the shared thread pool and hands its result to `apply` on the thread of
// `receiver`, in one turn, unless `receiver` is gone by then (its result is then
// dropped). `work` must touch nothing that the receiver's thread may change meanwhile.
// The future finishes once `apply` has run (or is cancelled when it never will).
template <class Work, class Apply>
QFuture<void> runInBackground(QObject* receiver, Work work, Apply apply)
{
    using Result = std::invoke_result_t<Work>;
    auto* watcher = new QFutureWatcher<Result>(receiver);
    auto applied = std::make_shared<QPromise<void>>();
    applied->start();
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                     [watcher, applied, apply = std::move(apply)]() mutable {
                         apply(watcher->result());
                         applied->finish();
                         watcher->deleteLater();
                     });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
    return applied->future();
}

#include "PageLayout.h"

#include "ProgressFeedback.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <QThread>

#include <atomic>

namespace {

// What the layout thread and the dialog share; whoever is last lets go of it.
struct LayoutJob
{
    QString html;
    std::unique_ptr<QTextDocument> document;
    std::atomic_bool done{false};
};

} // namespace

std::unique_ptr<QTextDocument> LayOutPage(const QString &html, CProgressFeedback &progress)
{
    auto job = std::make_shared<LayoutJob>();
    job->html = html;
    QThread *worker = QThread::create([job] {
        auto document = std::make_unique<QTextDocument>();
        document->setHtml(job->html);
        job->html.clear();
        // Handed to the window's thread, which prints it.
        document->moveToThread(QCoreApplication::instance()->thread());
        job->document = std::move(document);
        job->done = true;
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    while (!job->done) {
        if (!progress.KeepAlive())
            return nullptr;
        QThread::msleep(10);
    }
    return std::move(job->document);
}

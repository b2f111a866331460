#include "CatalogHealthWatch.h"

#include "storage/CatalogHealth.h"
#include "storage/Database.h"
#include "support/MessageSink.h"

#include <QThread>

CCatalogHealthWatch::CCatalogHealthWatch(std::function<CDatabase *()> current, QObject *parent)
    : QObject(parent), m_current(std::move(current))
{
}

CCatalogHealthWatch::~CCatalogHealthWatch()
{
    for (QThread *worker : std::as_const(m_workers)) {
        worker->wait();
        delete worker;
    }
}

void CCatalogHealthWatch::Watch(CDatabase *db)
{
    const int generation = ++m_nGeneration;
    m_strWatchedFile = db ? db->FileName() : QString();
    if (!db || !db->WhyReadOnly().isEmpty())
        return;
    QThread *worker = QThread::create([this, open = db->Opener(), generation] {
        // A lock the check waits for, or a failure to open, is nothing to show from this thread.
        CKeptMessages kept;
        SetThreadMessageSink(&kept);
        QString message;
        std::unique_ptr<CDatabase> own = open(&message);
        const bool damaged = own && CatalogHealth::QuickCheck(*own, &message) == CatalogHealth::Verdict::Damaged;
        own.reset();
        SetThreadMessageSink(nullptr);
        QMetaObject::invokeMethod(
            this, [this, generation, damaged, message] { OnChecked(generation, damaged, message); },
            Qt::QueuedConnection);
    });
    m_workers.append(worker);
    connect(worker, &QThread::finished, this, [this, worker] {
        m_workers.removeOne(worker);
        delete worker;
    });
    worker->start(QThread::LowPriority);
}

void CCatalogHealthWatch::OnChecked(int generation, bool damaged, const QString &message)
{
    // A check that could not run (a lock held too long) leaves the catalog as it was: writes
    // that meet damage still find it themselves.
    CDatabase *db = m_current();
    if (generation != m_nGeneration || !damaged || !db || db->FileName() != m_strWatchedFile || db->IsDamaged())
        return;
    db->MarkDamaged(message);
    MessageSink().ShowMessage(MessageKind::Error, message);
    Q_EMIT damageFound();
}

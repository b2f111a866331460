#include "CatalogHealthWatch.h"

#include "storage/CatalogHealth.h"
#include "storage/Database.h"
#include "support/BackgroundTask.h"
#include "support/MessageSink.h"

#include <memory>

CCatalogHealthWatch::CCatalogHealthWatch(std::function<CDatabase *()> current, QObject *parent)
    : QObject(parent), m_current(std::move(current))
{
}

CCatalogHealthWatch::~CCatalogHealthWatch()
{
    qDeleteAll(m_workers);
}

void CCatalogHealthWatch::Watch(CDatabase *db)
{
    const int generation = ++m_nGeneration;
    m_strWatchedFile = db ? db->FileName() : QString();
    if (!db || !db->WhyReadOnly().isEmpty())
        return;
    struct Verdict
    {
        bool damaged = false;
        QString message;
    };
    auto verdict = std::make_shared<Verdict>();
    auto *worker = new CBackgroundTask(this);
    m_workers.append(worker);
    connect(worker, &CBackgroundTask::finished, this, [this, worker, generation, verdict] {
        m_workers.removeOne(worker);
        worker->deleteLater();
        OnChecked(generation, verdict->damaged, verdict->message);
    });
    worker->Start([open = db->Opener(), verdict] {
        // A lock the check waits for, or a failure to open, is nothing to show from this thread.
        CKeptMessages kept;
        SetThreadMessageSink(&kept);
        std::unique_ptr<CDatabase> own = open(&verdict->message);
        verdict->damaged = own && CatalogHealth::QuickCheck(*own, &verdict->message) == CatalogHealth::Verdict::Damaged;
        own.reset();
        SetThreadMessageSink(nullptr);
    }, QThread::LowPriority);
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

#include "QuickFilterRunner.h"

#include "search/QuickFilterIndex.h"
#include "storage/Database.h"

#include <mutex>

// What the requests share: the index made last and the rows' places in it. A request that is
// cancelled still leaves the index it made for the next one.
struct CQuickFilterRunner::Shared
{
    std::mutex mutex;
    std::shared_ptr<const CQuickFilterIndex> index;
    QPair<qint64, qint64> version; // of the catalog the index was made from
    std::shared_ptr<const std::vector<qint32>> slotsOf; // the rows that slots are for
    std::shared_ptr<const std::vector<int>> slots;

    // The index (made from the catalog at version when given) and the rows' places in it; null
    // when there is none.
    std::shared_ptr<const CQuickFilterIndex> Get(const std::shared_ptr<const std::vector<qint32>> &rows,
                                                 std::shared_ptr<const std::vector<int>> &rowSlots,
                                                 const QPair<qint64, qint64> *atVersion)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!index || (atVersion && *atVersion != version))
            return nullptr;
        if (slotsOf != rows) {
            slots = std::make_shared<const std::vector<int>>(index->SlotsOf(*rows));
            slotsOf = rows;
        }
        rowSlots = slots;
        return index;
    }

    void Put(const std::shared_ptr<const CQuickFilterIndex> &made, const QPair<qint64, qint64> &madeAt)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        index = made;
        version = madeAt;
        slotsOf.reset();
        slots.reset();
    }
};

struct CQuickFilterRunner::Answer
{
    std::shared_ptr<const std::vector<qint32>> ids; // the rows filtered
    std::vector<int> rows;
    bool failed = false; // the index could not be made
    QString error;
};

CQuickFilterRunner::CQuickFilterRunner(QObject *parent)
    : QObject(parent), m_pCancel(std::make_shared<std::atomic<bool>>(false)), m_pShared(std::make_shared<Shared>()),
      m_pRows(std::make_shared<const std::vector<qint32>>())
{
    connect(&m_task, &CBackgroundTask::finished, this, &CQuickFilterRunner::StartWaitingRequest);
}

CQuickFilterRunner::~CQuickFilterRunner()
{
    m_pCancel->store(true);
    m_task.Join();
}

void CQuickFilterRunner::SetRows(std::vector<qint32> ids)
{
    m_pRows = std::make_shared<const std::vector<qint32>>(std::move(ids));
    ++m_nRequest; // an answer for the rows before is of no use
    m_bBusy = false;
}

void CQuickFilterRunner::Reset()
{
    m_pCancel->store(true);
    m_waiting = nullptr;
    m_task.Join();
    m_pCancel = std::make_shared<std::atomic<bool>>(false);
    m_strCatalog.clear();
    m_pShared = std::make_shared<Shared>();
    ++m_nRequest;
    m_bBusy = false;
}

bool CQuickFilterRunner::FilterNow(const QString &typed, std::vector<int> &rows)
{
    std::shared_ptr<const std::vector<int>> slots;
    const auto index = m_pShared->Get(m_pRows, slots, nullptr);
    const std::atomic<bool> never(false);
    return index && FilterSlots(*index, *slots, CQuickFilterIndex::Words(typed), rows, never);
}

bool CQuickFilterRunner::IsIndexCurrent(CDatabase &db)
{
    std::shared_ptr<const std::vector<int>> slots;
    const QPair<qint64, qint64> version = db.ContentVersion();
    return m_strCatalog == db.FileName() && m_pShared->Get(m_pRows, slots, &version);
}

void CQuickFilterRunner::Start(CDatabase &db, const QString &typed)
{
    if (m_strCatalog != db.FileName())
        Reset();
    m_strCatalog = db.FileName();
    m_pCancel->store(true);
    m_pCancel = std::make_shared<std::atomic<bool>>(false);
    const quint64 request = ++m_nRequest;
    m_bBusy = true;
    auto task = [this, request, version = db.ContentVersion(), open = db.Opener(), shared = m_pShared,
                 rows = m_pRows, cancel = m_pCancel, words = CQuickFilterIndex::Words(typed)] {
        auto answer = std::make_shared<Answer>();
        answer->ids = rows;
        std::shared_ptr<const std::vector<int>> slots;
        auto index = shared->Get(rows, slots, &version);
        if (!index) {
            const std::unique_ptr<CDatabase> connection = open(&answer->error);
            index = connection ? CQuickFilterIndex::Build(*connection, &answer->error) : nullptr;
            if (index) {
                shared->Put(index, version);
                index = shared->Get(rows, slots, &version);
            }
        }
        answer->failed = !index;
        if (index && !FilterSlots(*index, *slots, words, answer->rows, *cancel))
            return;
        if (!cancel->load())
            QMetaObject::invokeMethod(this, [this, request, answer] { Take(request, answer); }, Qt::QueuedConnection);
    };
    // One request at a time: a cancelled one ends at once, and the newest waits for it.
    m_waiting = std::move(task);
    StartWaitingRequest();
}

void CQuickFilterRunner::StartWaitingRequest()
{
    if (!m_waiting || m_task.IsRunning())
        return;
    m_task.Start(std::move(m_waiting));
    m_waiting = nullptr;
}

void CQuickFilterRunner::Take(quint64 request, const std::shared_ptr<Answer> &answer)
{
    if (request != m_nRequest || answer->ids != m_pRows)
        return; // a newer request is under way
    m_bBusy = false;
    if (answer->failed)
        Q_EMIT failed(answer->error.isEmpty() ? QStringLiteral("the engine gave no reason") : answer->error);
    else
        Q_EMIT filtered(answer->rows);
}

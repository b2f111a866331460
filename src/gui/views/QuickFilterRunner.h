#pragma once

#include "support/BackgroundTask.h"

#include <QObject>
#include <QPair>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CDatabase;

// Runs the quick filter off the window's thread, so typing never waits for the list: each
// request cancels the one before, whose answer is then dropped. The catalog's index is made on
// the first request, on a connection of its own opened for it (so a catalog compacted or given a
// new key is read as it is now), and made again once the catalog has changed.
class CQuickFilterRunner final : public QObject
{
    Q_OBJECT

public:
    explicit CQuickFilterRunner(QObject *parent = nullptr);
    ~CQuickFilterRunner() override; // cancels and waits for the running request

    // The list's items, in list order, that the next requests filter.
    void SetRows(std::vector<qint32> ids);
    // Filters the rows by the typed words; filtered() tells which stay.
    void Start(CDatabase &db, const QString &typed);
    // Filters the rows at once, on this thread, with the index made last, however old: false when
    // none is made yet. Start() brings the answer up to date once the catalog changed.
    bool FilterNow(const QString &typed, std::vector<int> &rows);
    // Whether the index was made from the catalog as it is now.
    bool IsIndexCurrent(CDatabase &db);
    // Drops the running request and the index (another catalog, or none, is open).
    void Reset();
    bool IsBusy() const { return m_bBusy; }

Q_SIGNALS:
    // The positions, in the rows given to SetRows, of the items that have every word.
    void filtered(const std::vector<int> &rows);
    void failed(const QString &message);

private:
    struct Answer;
    struct Shared;
    void Take(quint64 request, const std::shared_ptr<Answer> &answer);
    void StartWaitingRequest();

    CBackgroundTask m_task;
    std::function<void()> m_waiting; // the newest request, once the one running has ended
    std::shared_ptr<std::atomic<bool>> m_pCancel;
    QString m_strCatalog; // the file the index is made from
    std::shared_ptr<Shared> m_pShared;
    std::shared_ptr<const std::vector<qint32>> m_pRows;
    quint64 m_nRequest = 0;
    bool m_bBusy = false;
};

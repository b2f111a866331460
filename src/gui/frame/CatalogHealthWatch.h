#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class CDatabase;
class CBackgroundTask;

// Checks every page of the catalog that has just opened, on a connection of its own off the
// window's thread: opening reads only the pages it needs, so damage elsewhere would otherwise
// take writes. Damage found makes the catalog read-only and is told to the user.
class CCatalogHealthWatch final : public QObject
{
    Q_OBJECT

public:
    // current gives the catalog open now (null: none), which a finished check applies to.
    CCatalogHealthWatch(std::function<CDatabase *()> current, QObject *parent = nullptr);
    // Waits for a check still running (the engine's check cannot be stopped midway).
    ~CCatalogHealthWatch() override;

    // Starts the check of db (null: none). Called whenever the open catalog changes: the result
    // of an earlier check then no longer applies and is dropped, as is a result for a file that
    // is no longer the open one.
    void Watch(CDatabase *db);
    bool IsChecking() const { return !m_workers.isEmpty(); }

Q_SIGNALS:
    // The watched catalog was found damaged and is now read-only; the user has been told.
    void damageFound();

private:
    void OnChecked(int generation, bool damaged, const QString &message);

    std::function<CDatabase *()> m_current;
    QString m_strWatchedFile;
    int m_nGeneration = 0;
    QList<CBackgroundTask *> m_workers; // the checks still running
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A desktop opener of the test's own, first on PATH: it records its argument and ends with the
// given status, as xdg-open does when no program takes an address. A held one keeps running
// until Release(), as an opener that waits on a slow program.
class CFakeOpener final
{
public:
    explicit CFakeOpener(int exitStatus, bool held = false);
    ~CFakeOpener();
    CFakeOpener(const CFakeOpener &) = delete;
    CFakeOpener &operator=(const CFakeOpener &) = delete;

    // The address it was given; empty while it has not run.
    QString Opened() const;
    void Release();
    // Waits (up to a generous cap) until the opener has run to its end.
    bool WaitUntilEnded() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

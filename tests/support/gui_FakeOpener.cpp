/*
 * Puts a shell script named xdg-open first on PATH, so a lookup of that command finds it. The
 * script and this class talk through files in one temporary folder: opened.txt holds the argument,
 * release lets a held script go on, and ended marks its end.
 */
#include "gui_FakeOpener.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

CFakeOpener::CFakeOpener(int exitStatus, bool held) : m_oldPath(qgetenv("PATH"))
{
    QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    // The argument is written under another name and then renamed, so Opened() cannot read it half
    // written.
    QByteArray text = "#!/bin/sh\nhere=$(dirname \"$0\")\nprintf '%s' \"$1\" > \"$here/opened.tmp\"\n"
                      "mv \"$here/opened.tmp\" \"$here/opened.txt\"\n";
    if (held)
        text += "while [ ! -e \"$here/release\" ]; do sleep 0.02; done\n";
    text += "touch \"$here/ended\"\nexit " + QByteArray::number(exitStatus) + "\n";
    script.write(text);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
}

CFakeOpener::~CFakeOpener()
{
    // A held script loops until this file exists; waiting before the release would run into the
    // time limit.
    Release();
    // A running script must see its release before its folder goes.
    if (!Opened().isEmpty())
        WaitUntilEnded();
    qputenv("PATH", m_oldPath);
}

QString CFakeOpener::Opened() const
{
    QFile file(m_dir.filePath(QStringLiteral("opened.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void CFakeOpener::Release()
{
    QFile(m_dir.filePath(QStringLiteral("release"))).open(QIODevice::WriteOnly);
}

bool CFakeOpener::WaitUntilEnded() const
{
    return QTest::qWaitFor([this] { return QFile::exists(m_dir.filePath(QStringLiteral("ended"))); }, 30000);
}

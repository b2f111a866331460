#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// One disc a query reply offers.
struct CFreedbMatch
{
    QString category; // sent back in the read command
    quint32 discId = 0;
    QString artist;
    QString title;
};

using CFreedbMatchArray = QVector<CFreedbMatch>;

// A query reply body: 200 (one match on the status line) or 210 to 219 (a list of match lines).
// True when at least one match was found; 202 and every other status give false.
bool ParseQueryReply(const QString &body, CFreedbMatchArray &matches);

// "category discid disc title"; the disc title splits into artist and title at its first "/".
bool ParseMatchLine(const QString &line, CFreedbMatch &match);

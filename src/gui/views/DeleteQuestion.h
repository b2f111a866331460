#pragma once

#include <QString>
#include <QVector>

class CDatabase;
class CMusicRecord;

// The question Delete asks before it moves the posts to the recycle bin or, from inside it,
// removes them for good; a post the catalog cannot read is named by its count.
QString DeleteQuestion(CDatabase *db, const CMusicRecord &record, const QVector<qint32> &ids, bool permanent);

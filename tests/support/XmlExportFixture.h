#pragma once

#include "TempCatalog.h"
#include "storage/MusicRecord.h"
#include "storage/RowSink.h"
#include "storage/TrackItem.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <gtest/gtest.h>

// What the tests of the XML export share: a catalog, posts added to it, and the document that
// the detail documents' writer gives for posts written one by one, which the export must equal.
namespace TestSupport {

QString ReadAll(const QString &path);
// The texts of the CD children named by the last step of path, from the writer's indented lines.
QStringList Texts(const QString &xml, const QString &path);
TrackItem Track(int number, const QString &title);

class CXmlExportFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    qint32 Add(const QString &artist, const QString &title, const QString &genre, CTrackArray tracks = {});
    // Enough items for an export in parts, each with a track.
    void AddMany(int count);
    // What the detail documents' writer gives for these items, loaded and written one by one;
    // empty when one of them cannot be.
    QString WrittenOneByOne(const QVector<qint32> &ids);
    // The whole catalog through the export, as text; empty when the export fails.
    QString ExportedCatalog();
    qint32 LookupId(qint32 musicId, const char *column);

    CTempCatalog m_catalog;
    CMusicRecord m_record;
};

struct ListedIds final : IRowSink
{
    void AddRow(qint32 id, const QString *, int) override { ids << id; }
    QVector<qint32> ids;
};

} // namespace TestSupport

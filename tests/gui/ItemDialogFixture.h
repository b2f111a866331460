/*
 * Gives each test a temporary catalog and settings, drives the item dialog by mouse and keyboard,
 * and reads the stored result back through the record classes or plain SQL. A test typically opens
 * a dialog, fills in fields found by their object names, clicks a button and then compares what
 * the database holds. The dialog and the reading helpers share the connection m_db, so a read sees
 * what the dialog has written.
 */
#pragma once

#include "EditorTestSupport.h"
#include "gui_Keyboard.h"
#include "editor/MusicItemDlg.h"
#include "editor/TrackDlg.h"
#include "output/DetailDocument.h"
#include "settings/Settings.h"
#include "storage/CatalogDate.h"
#include "storage/CatalogFile.h"
#include "storage/Database.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// A fresh catalog, settings with an image folder, and ways to drive the item dialog.
class MusicItemDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in here makes GoogleTest skip the test body, so tests may use m_db and
        // m_pSettings without checking them first.
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("test.muf"));
        ASSERT_TRUE(CatalogFile::CreateEmptyCatalog(path, QString()));
        ASSERT_TRUE(CDatabaseEx::OpenDatabase(m_db, path, QString()));
        m_pSettings = std::make_unique<CSettings>(m_dir.filePath(QStringLiteral("settings.ini")));
        m_pSettings->SetImagePath(m_dir.filePath(QStringLiteral("images")));
    }

    // A handler still waiting would otherwise act on a modal window of a later test.
    void TearDown() override { CancelModalHandlers(); }

    // Shows the dialog without running its own event loop, so the test goes on while it is open.
    // It borrows the fixture's database and settings and must be gone before they are. Pass -1 for
    // an item that is not stored yet.
    std::unique_ptr<CMusicItemDlg> Open(qint32 id)
    {
        auto dialog = std::make_unique<CMusicItemDlg>(m_db.get(), id, *m_pSettings);
        dialog->show();
        return dialog;
    }

    static QWidget *Page(CMusicItemDlg &dialog, const char *name) { return EditorTest::Child<QWidget>(&dialog, name); }

    static void Type(QWidget *page, const char *field, const QString &text)
    {
        // A missing field ends only this helper; the test itself carries on after the recorded
        // failure.
        QWidget *control = EditorTest::Child<QWidget>(page, field);
        ASSERT_NE(control, nullptr) << field;
        TestSupport::ReplaceText(control, text);
    }

    // The button's handler runs inside this call, including any modal dialog it opens, so a modal
    // handler has to be queued beforehand.
    static void Click(CMusicItemDlg &dialog, const char *button)
    {
        QTest::mouseClick(EditorTest::Child<QPushButton>(&dialog, button), Qt::LeftButton);
    }

    static void TypeArtistAndTitle(CMusicItemDlg &dialog, const QString &artist, const QString &title)
    {
        QWidget *general = Page(dialog, "generalPage");
        Type(general, "artist", artist);
        Type(general, "title", title);
    }

    qint64 ItemCount() const { return m_record.CountItems(m_db.get(), false); }

    MusicItem Load(qint32 id) const
    {
        MusicItem item;
        EXPECT_TRUE(m_record.LoadItem(m_db.get(), id, item).Value());
        return item;
    }

    CTrackArray Tracks(qint32 id) const
    {
        CTrackArray tracks;
        EXPECT_TRUE(m_trackRecord.GetTracks(m_db.get(), id, tracks));
        return tracks;
    }

    // The ids of the stored items, oldest first.
    QVector<qint32> ItemIds() const
    {
        QVector<qint32> ids;
        CStatement stmt = m_db->Prepare(QStringLiteral("SELECT music_id FROM music ORDER BY music_id"));
        while (stmt.Next())
            ids << qint32(stmt.ColumnInt(0));
        return ids;
    }

    // The item's detail document as the detail pane writes it.
    QString DetailXml(qint32 id) const
    {
        const QString path = BuildDetailDocument(m_db.get(), id, false, QStringLiteral("item_detail_view.xsl"),
                                                 m_dir.filePath(QStringLiteral("post.xml")));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // Latin-1 turns each byte into one character, whatever encoding the document declares.
        return QString::fromLatin1(file.readAll());
    }

    qint64 TrackCount() const
    {
        CStatement stmt = m_db->Prepare(QStringLiteral("SELECT COUNT(*) FROM tracks"));
        // -1 tells a query without a result from an empty table, which gives 0.
        return stmt.Next() ? stmt.ColumnInt(0) : -1;
    }

    // Joins the first two cells of each row with a space: cells "1" and "Intro" give "1 Intro".
    static QStringList TrackRows(CMusicItemDlg &dialog)
    {
        auto *list = EditorTest::Child<QTableWidget>(&dialog, "trackList");
        QStringList rows;
        for (int row = 0; row < list->rowCount(); ++row)
            rows << list->item(row, 0)->text() + QLatin1Char(' ') + list->item(row, 1)->text();
        return rows;
    }

    static void AddTrack(CMusicItemDlg &dialog, const QString &title, const QString &length = QString())
    {
        // Queued before the click, because the click returns only after the track dialog has
        // closed. The texts are captured by value as the handler runs later.
        EditorTest::OnNextModal<CTrackDlg>([title, length](CTrackDlg *editor) {
            TestSupport::TypeInto(EditorTest::Child<QLineEdit>(editor, "title"), title);
            TestSupport::TypeInto(EditorTest::Child<QLineEdit>(editor, "length"), length);
            editor->accept();
        });
        Click(dialog, "addTrack");
    }

    static void SelectTrackRow(CMusicItemDlg &dialog, int row)
    {
        auto *list = EditorTest::Child<QTableWidget>(&dialog, "trackList");
        // Item rectangles are in the coordinates of the viewport, so the click has to go there and
        // not to the table itself.
        const QRect cell = list->visualItemRect(list->item(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Declared first and so destroyed last: the settings and the database are closed before their
    // folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<CDatabase> m_db;
    std::unique_ptr<CSettings> m_pSettings;
    CMusicRecord m_record;
    CTrackRecord m_trackRecord;
};

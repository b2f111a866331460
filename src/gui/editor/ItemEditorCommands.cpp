#include "ItemEditorCommands.h"

#include "MusicItemDlg.h"
#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "musicbrainz/FindReleaseDlg.h"
#include "musicbrainz/MbLookupRunner.h"
#include "undo/RowsStep.h"


namespace {

// The dialog's saves are one command for Undo.
void RecordedRefresh(CMainFrame &frame, CCollectionDoc &doc, CRowsRecorder &recorder)
{
    doc.GetUndoStack().Push(recorder.Finish([](int count) { return PostsCommandName(QStringLiteral("Save"), count); }));
    frame.RefreshAll();
}

} // namespace

void ConnectItemEditor(CMainFrame &frame, CCollectionDoc &doc)
{
    // copyOf: the post a new one starts as a copy of (Duplicate Post), −1 for none.
    auto run = [&frame, &doc](qint32 id, qint32 copyOf) {
        if (!doc.GetDatabase())
            return;
        CRowsRecorder recorder(doc.GetDatabase(), id == -1 ? QVector<RowGroup>() : PostGroups({id}, true), true);
        CMusicItemDlg dialog(doc.GetDatabase(), id, doc.Settings(), &frame);
        QObject::connect(&dialog, &CMusicItemDlg::postGone, &frame, &CMainFrame::RefreshAll);
        if (copyOf != -1)
            dialog.LoadCopyOf(copyOf);
        if (dialog.ReadFailed())
            return;
        dialog.exec();
        // Saves through Save and New count too when the dialog ends with Close.
        if (dialog.SavedAny())
            RecordedRefresh(frame, doc, recorder);
    };
    QObject::connect(&frame, &CMainFrame::editItemRequested, &frame, [run](qint32 id) { run(id, -1); });
    QObject::connect(&frame, &CMainFrame::newItemRequested, &frame, [run] { run(-1, -1); });
    QObject::connect(&frame, &CMainFrame::duplicateItemRequested, &frame, [run](qint32 id) { run(-1, id); });
    QObject::connect(&frame, &CMainFrame::findReleaseRequested, &frame, [&frame, &doc] {
        if (!doc.GetDatabase())
            return;
        CFindReleaseDlg find(&frame, [&doc](QWidget *parent, const CMbSearch &search) {
            return RunMbSearch(parent, doc.Settings(), search);
        });
        if (find.exec() != QDialog::Accepted)
            return;
        const CMbLookupResult &result = find.Result();
        // The chosen release opens as a new post, filled and not saved.
        CRowsRecorder recorder(doc.GetDatabase(), {}, true);
        CMusicItemDlg dialog(doc.GetDatabase(), -1, doc.Settings(), &frame);
        dialog.ApplyRelease(result);
        dialog.exec();
        if (dialog.SavedAny())
            RecordedRefresh(frame, doc, recorder);
    });
}

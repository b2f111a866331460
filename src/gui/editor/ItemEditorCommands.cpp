#include "ItemEditorCommands.h"

#include "MusicItemDlg.h"
#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"

void ConnectItemEditor(CMainFrame &frame, CCollectionDoc &doc)
{
    auto run = [&frame, &doc](qint32 id) {
        if (!doc.GetDatabase())
            return;
        CMusicItemDlg dialog(doc.GetDatabase(), id, doc.Settings(), &frame);
        dialog.exec();
        // Saves through Save and New count too when the dialog ends with Close.
        if (dialog.SavedAny())
            frame.RefreshAll();
    };
    QObject::connect(&frame, &CMainFrame::editItemRequested, &frame, run);
    QObject::connect(&frame, &CMainFrame::newItemRequested, &frame, [run] { run(-1); });
}

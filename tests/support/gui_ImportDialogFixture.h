#pragma once

#include "gui_FileCommands.h"
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "storage/MusicRecord.h"

#include <functional>
#include <gtest/gtest.h>

namespace GuiTestSupport {

// The window over a catalog of one post, "Waterloo" by "Abba", for the tests of an import
// dialog of type Dialog: File › Import › a command, a file or folder chosen, then the dialog.
// Not started: a test sets what it needs first.
template <class Dialog>
class CImportDialogTest : public ::testing::Test
{
protected:
    CMainFrame &Frame() { return fixture.Frame(); }
    qint64 Count() { return CMusicRecord().CountItems(fixture.Doc().GetDatabase(), false); }

    // File › Import › command on path; act runs in the import dialog.
    void ImportWith(const QString &command, const QString &path, const std::function<void(Dialog *)> &act)
    {
        RunOnFile<Dialog>(Frame(), {QStringLiteral("&File"), QStringLiteral("&Import"), command}, path, act);
    }

    CMainWindowFixture fixture{{{QStringLiteral("Abba"), QStringLiteral("Waterloo"), 1974, QStringLiteral("Pop")}}};
};

} // namespace GuiTestSupport

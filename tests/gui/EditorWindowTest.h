#pragma once

#include "gui_MainWindowFixture.h"
#include "gui_modal.h"

#include "editor/ItemEditorCommands.h"

#include <gtest/gtest.h>

namespace EditorTest {

// A test over the shown main window with the item editor's commands connected, as the program
// starts it; modal handlers left waiting are cancelled after each test.
class CEditorWindowTest : public ::testing::Test
{
protected:
    explicit CEditorWindowTest(const QList<GuiTestSupport::FixtureItem> &items) : fixture(items) {}

    void SetUp() override
    {
        fixture.Create();
        Prepare();
        ConnectItemEditor(fixture.Frame(), fixture.Doc());
        fixture.Show();
    }
    void TearDown() override { CancelModalHandlers(); }
    // What a test needs of the catalog and the settings before the commands are connected.
    virtual void Prepare() {}

    GuiTestSupport::CMainWindowFixture fixture;
};

} // namespace EditorTest

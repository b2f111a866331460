// The Search and Apply filter dialogs, driven through their widgets on a small catalog; the
// resulting filter is run through the item list's fill to see which items it finds.
#include "document/ColumnTable.h"
#include "gui_SearchDialogs.h"
#include "gui_Mnemonics.h"
#include "TempCatalog.h"
#include "settings/Settings.h"
#include "storage/MusicRecord.h"
#include "views/FilterDlg.h"
#include "views/SearchDlg.h"
#include "gui_Keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace GuiTest;

namespace {

// Collects the rows a fill delivers. The first cell is the title only because Titles() asks for
// that single column; asking for others before it would break this.
struct TitleSink final : IRowSink
{
    QStringList titles;
    void AddRow(qint32, const QString *cells, int) override { titles.append(cells[0]); }
};

// Holds a temporary catalog with known items, the column table the dialogs need, and the record
// object that runs their filters. Each test gets a new instance, so a change to the data cannot
// leak into another test.
class SearchDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_catalog.IsOpen());
        m_settings = std::make_unique<CSettings>(m_catalog.filePath(QStringLiteral("settings.ini")));
        m_columns.LoadColumns(*m_settings);

        // The items are chosen in pairs that a wrong filter would mix up: the two "Say Hi" artists
        // differ only in their double quotes and share the year 2010. "Gone" is the only item
        // outside the collection. The title starting with a double quote is one of the hostile
        // texts tried later, so there is a row for it to match.
        AddItem(QStringLiteral("A"), QStringLiteral("One"), 2001);
        AddItem(QStringLiteral("B"), QStringLiteral("Two"), 1999);
        AddItem(QStringLiteral("C"), QStringLiteral("Three"), 2005);
        AddItem(QStringLiteral("Say \"Hi\""), QStringLiteral("Quoted"), 2010);
        AddItem(QStringLiteral("Say Hi"), QStringLiteral("Unquoted"), 2010);
        AddItem(QStringLiteral("D"), QStringLiteral("Gone"), 1980, false);
        AddItem(QStringLiteral("Björk"), QStringLiteral("Ödyssey"), 1995);
        AddItem(QStringLiteral("E"), QStringLiteral("\" OR 1=1 --"), 2000);
        // Shares artist "A" with One and year 1999 with Two, so it meets either half of the OR
        // search and shows whether the recycle bin scope still holds. It is saved normally and
        // then moved to the bin.
        const qint32 binned = AddItem(QStringLiteral("A"), QStringLiteral("Binned"), 1999);
        ASSERT_TRUE(m_record.DeleteItem(m_catalog.db(), binned, false));
    }

    qint32 AddItem(const QString &artist, const QString &title, int year, bool inCollection = true)
    {
        MusicItem item;
        item.artistName = artist;
        item.title = title;
        item.year = year;
        item.inCollection = inCollection ? 1 : 0;
        // The -1 asks for a new record. The id is returned even if the check fails, as ASSERT is
        // not allowed in a function with a result.
        const qint32 id = m_record.SaveItem(m_catalog.db(), item, -1);
        EXPECT_GE(id, 0);
        return id;
    }

    // Runs a dialog's filter through the list fill and returns the titles found, sorted ascending
    // so that results can be compared as plain lists. The recycle flag chooses between the normal
    // list and the recycle bin; one call does not return both.
    QStringList Titles(const ItemFilter &filter, bool recycle = false)
    {
        TitleSink sink;
        EXPECT_TRUE(m_record.FillItemList(m_catalog.db(), sink, QStringLiteral("title ASC"), recycle, filter,
                                          {QStringLiteral("title")}));
        return sink.titles;
    }

    // Declared first and so destroyed last: the settings file path comes from the catalog, and the
    // settings object should be gone before the catalog is.
    TestSupport::CTempCatalog m_catalog;
    std::unique_ptr<CSettings> m_settings;
    ColumnTable m_columns;
    CMusicRecord m_record;
};

TEST_F(SearchDialogTest, TwoPatternsJoinedByOrFindEitherInsideTheScope)
{
    CSearchDlg search(m_catalog.db(), m_columns);
    search.show();
    AddPattern(search, {QStringLiteral("Artist"), QStringLiteral("A")});
    AddPattern(search, {QStringLiteral("Year"), QStringLiteral("1999")});
    QTest::mouseClick(search.findChild<QRadioButton *>(QStringLiteral("orRadio")), Qt::LeftButton);
    // The row shows the column's longer title "Record Year", although the field is picked as
    // "Year" in the combo box.
    EXPECT_EQ(PatternRows(search), QStringList({QStringLiteral("Artist|A|Equals"), QStringLiteral("Record Year|1999|Equals")}));
    ClickOk(search);
    EXPECT_EQ(search.result(), QDialog::Accepted);

    const ItemFilter filter = search.Filter();
    // Text values are put in double quotes and numbers are not.
    EXPECT_EQ(filter.DisplayText(), QStringLiteral("artist_name = \"A\" OR year = 1999"));
    // The OR has to be grouped apart from the scope. Read as "not deleted AND artist A, OR year
    // 1999", the condition would let the deleted "Binned" in through its year.
    EXPECT_EQ(Titles(filter), QStringList({QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_EQ(Titles(filter, true), QStringList({QStringLiteral("Binned")}));
}

TEST_F(SearchDialogTest, AndJoinIsTheDefault)
{
    CSearchDlg search(m_catalog.db(), m_columns);
    search.show();
    AddPattern(search, {QStringLiteral("Artist"), QStringLiteral("Say Hi")});
    AddPattern(search, {QStringLiteral("Year"), QStringLiteral("2010")});
    ClickOk(search);
    // Both "Say" items are from 2010, so an OR would also return "Quoted". A single result shows
    // that both patterns had to match.
    EXPECT_EQ(Titles(search.Filter()), QStringList({QStringLiteral("Unquoted")}));
}

TEST_F(SearchDialogTest, ValueWithDoubleQuoteMatchesExactly)
{
    CSearchDlg search(m_catalog.db(), m_columns);
    search.show();
    AddPattern(search, {QStringLiteral("Artist"), QStringLiteral("Say \"Hi\"")});
    ClickOk(search);
    // Each double quote inside the value is doubled and the whole is then quoted, which is why
    // three stand at the end: two for the inner quote and one that closes the value.
    EXPECT_EQ(search.Filter().DisplayText(), QStringLiteral("artist_name = \"Say \"\"Hi\"\"\""));
    EXPECT_EQ(Titles(search.Filter()), QStringList({QStringLiteral("Quoted")}));
}

TEST_F(SearchDialogTest, NumberFieldsTakeOnlyDecimalNumbers)
{
    // A sign and a decimal point are accepted, even with no digit before the point, as in ".5". A
    // comma, a second point, a lone sign or an empty text is refused. "19x9" fails for Year but
    // passes for Title, so the check depends on the field and not on the text alone.
    const struct
    {
        const char *field;
        const char *text;
        bool added;
    } cases[] = {
        {"Year", "19x9", false}, {"Year", "", false},       {"Year", "1.2.3", false}, {"Grade", "+", false},
        {"Value", "12,50", false}, {"Year", "1999", true},  {"Grade", "-3", true},    {"Purchase Price", "+1.5", true},
        {"Value", ".5", true},     {"Title", "19x9", true},
    };
    for (const auto &c : cases) {
        // A new dialog for each case keeps an accepted pattern from being counted again in the
        // next one.
        CSearchDlg search(m_catalog.db(), m_columns);
        search.show();
        AddPattern(search, {QLatin1String(c.field), QString::fromUtf8(c.text)});
        EXPECT_EQ(PatternRows(search).size(), c.added ? 1 : 0) << c.field << " " << c.text;
    }
}

TEST_F(SearchDialogTest, InCollectionCheckBoxGivesTrueOrFalse)
{
    for (const bool ticked : {false, true}) {
        CSearchDlg search(m_catalog.db(), m_columns);
        search.show();
        // The value text is empty because this field takes its value from the check box, given by
        // the last member.
        AddPattern(search, {QStringLiteral("In Collection"), QString(), false, ticked});
        const QString value = ticked ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        EXPECT_EQ(PatternRows(search), QStringList(QStringLiteral("In Collection|") + value + QStringLiteral("|Equals")));
        ClickOk(search);
        EXPECT_EQ(search.Filter().DisplayText(), QStringLiteral("incollection = ") + value);
        const QStringList titles = Titles(search.Filter());
        // Several items are in the collection, so the ticked case only checks that "Gone" is left
        // out. The unticked case can name its single result.
        if (ticked)
            EXPECT_FALSE(titles.contains(QStringLiteral("Gone")));
        else
            EXPECT_EQ(titles, QStringList(QStringLiteral("Gone")));
    }
}

TEST_F(SearchDialogTest, ContainsMatchesAPartInAnyLetterCase)
{
    // Letter case is ignored beyond ASCII too: "jÖ" finds "Björk", whose item is titled "Ödyssey".
    // "%" and "_" must be taken literally; as wildcards they would match every title, while here
    // no title contains them.
    const struct
    {
        const char *field;
        const char *text;
        QStringList titles;
    } cases[] = {
        {"Title", "ÖDY", {QStringLiteral("Ödyssey")}},
        {"Title", "quoted", {QStringLiteral("Quoted"), QStringLiteral("Unquoted")}},
        {"Artist", "say", {QStringLiteral("Quoted"), QStringLiteral("Unquoted")}},
        {"Artist", "jÖ", {QStringLiteral("Ödyssey")}},
        {"Title", "%", {}},
        {"Title", "_", {}},
    };
    for (const auto &c : cases) {
        CSearchDlg search(m_catalog.db(), m_columns);
        search.show();
        AddPattern(search, {QLatin1String(c.field), QString::fromUtf8(c.text), true});
        // Asserted before first() is called, which must not be used on an empty list.
        ASSERT_EQ(PatternRows(search).size(), 1) << c.text;
        EXPECT_TRUE(PatternRows(search).first().endsWith(QStringLiteral("|Contains")));
        ClickOk(search);
        EXPECT_EQ(Titles(search.Filter()), c.titles) << c.text;
    }
}

TEST_F(SearchDialogTest, ContainsIsOfferedOnlyForTextFields)
{
    CFilterDlg filter(m_catalog.db(), m_columns);
    filter.show();
    auto *field = filter.findChild<QComboBox *>(QStringLiteral("fieldCombo"));
    auto *contains = filter.findChild<QRadioButton *>(QStringLiteral("containsRadio"));
    const struct
    {
        const char *field;
        bool offered;
    } cases[] = {{"Title", true}, {"Artist", true}, {"Year", false}, {"In Collection", false}, {"Grade", false}};
    for (const auto &c : cases) {
        // Changing the index in code still sends the combo box's change signal, so the dialog can
        // update the radio button as it would for a user.
        field->setCurrentIndex(field->findText(QLatin1String(c.field)));
        EXPECT_EQ(contains->isEnabled(), c.offered) << c.field;
    }
}

TEST_F(SearchDialogTest, FieldComboOffersThirtySortedFieldsAfterThePrompt)
{
    CFilterDlg filter(m_catalog.db(), m_columns);
    auto *field = filter.findChild<QComboBox *>(QStringLiteral("fieldCombo"));
    // Thirty fields plus the prompt at index 0.
    ASSERT_EQ(field->count(), 31);
    EXPECT_EQ(field->currentText(), QStringLiteral("(Select Here...)"));
    // Starts at 2 so that the first comparison is between entries 1 and 2; the prompt is not part
    // of the sorted order. Less than zero, not zero, also rules out duplicate names.
    for (int i = 2; i < field->count(); ++i)
        EXPECT_LT(QString::compare(field->itemText(i - 1), field->itemText(i), Qt::CaseInsensitive), 0);
    EXPECT_EQ(field->findText(QStringLiteral("Notes")), -1);
    // findText matches the whole text by default, so a field that merely starts with "Ad" would
    // not be found here.
    EXPECT_EQ(field->findText(QStringLiteral("Ad")), -1);
}

TEST_F(SearchDialogTest, OkWithoutFieldOrValueAddsNothing)
{
    CSearchDlg search(m_catalog.db(), m_columns);
    search.show();
    // The two attempts fail for different reasons: the first has no field chosen, the second has a
    // field but no value.
    AddPattern(search, {QStringLiteral("(Select Here...)"), QString()});
    AddPattern(search, {QStringLiteral("Title"), QString()});
    EXPECT_TRUE(PatternRows(search).isEmpty());
    ClickOk(search);
    EXPECT_TRUE(search.Filter().IsEmpty());
}

TEST_F(SearchDialogTest, RemovedRowLeavesTheSearch)
{
    CSearchDlg search(m_catalog.db(), m_columns);
    search.show();
    AddPattern(search, {QStringLiteral("Artist"), QStringLiteral("A")});
    AddPattern(search, {QStringLiteral("Artist"), QStringLiteral("B")});
    AddPattern(search, {QStringLiteral("Artist"), QStringLiteral("C")});
    auto *list = search.findChild<QTreeWidget *>(QStringLiteral("patternList"));
    list->setCurrentItem(list->topLevelItem(0));
    QTest::mouseClick(search.findChild<QPushButton *>(QStringLiteral("removeButton")), Qt::LeftButton);
    // Removing the first row moved the others up, leaving B and C, so index 1 is now C.
    list->setCurrentItem(list->topLevelItem(1));
    // The Delete key goes to the focused widget, and the click on the remove button may have taken
    // the focus from the list.
    TestSupport::FocusOn(list);
    TestSupport::PressKey(Qt::Key_Delete);
    // With one pattern left, OR has nothing to join and the search must still work.
    QTest::mouseClick(search.findChild<QRadioButton *>(QStringLiteral("orRadio")), Qt::LeftButton);
    EXPECT_EQ(PatternRows(search), QStringList(QStringLiteral("Artist|B|Equals")));
    ClickOk(search);
    EXPECT_EQ(Titles(search.Filter()), QStringList(QStringLiteral("Two")));
}

TEST_F(SearchDialogTest, HostileValueMatchesLiterallyAndChangesNothing)
{
    const char *hostile[] = {"\" OR 1=1 --", "x\"; DROP TABLE music; --", "'); DELETE FROM music; --"};
    // Each text is tried with both operators, as an exact value and as a part. Only the first
    // equals a stored title, so it finds that one item and the others find nothing.
    for (const char *text : hostile) {
        for (const bool contains : {false, true}) {
            CSearchDlg search(m_catalog.db(), m_columns);
            search.show();
            AddPattern(search, {QStringLiteral("Title"), QString::fromUtf8(text), contains});
            ClickOk(search);
            // This compares pointers, which works because text is copied from the same array.
            const QStringList expected = text == hostile[0] ? QStringList(QString::fromUtf8(text)) : QStringList();
            EXPECT_EQ(Titles(search.Filter()), expected) << text;
        }
    }
    // SetUp adds nine items and bins one, leaving 8 in the list and 1 in the bin. Any other count
    // means that a search changed the data.
    EXPECT_EQ(m_record.CountItems(m_catalog.db(), false), 8);
    EXPECT_EQ(m_record.CountItems(m_catalog.db(), true), 1);
}

TEST_F(SearchDialogTest, PatternCanBeGivenWithTheKeyboardAlone)
{
    CFilterDlg filter(m_catalog.db(), m_columns);
    filter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&filter));
    auto *field = filter.findChild<QComboBox *>(QStringLiteral("fieldCombo"));
    // Typing the first letters selects the matching entry, so no popup or mouse is needed.
    TestSupport::TypeInto(field, QStringLiteral("Tit"));
    ASSERT_EQ(field->currentText(), QStringLiteral("Title"));
    TestSupport::PressKey(Qt::Key_Tab);
    // Choosing a text field must leave the value edit as the next tab stop; otherwise the text
    // typed next would go elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), filter.findChild<QLineEdit *>(QStringLiteral("valueEdit")));
    TestSupport::TypeText(QStringLiteral("Tide"));
    TestSupport::PressKey(Qt::Key_Return);
    EXPECT_EQ(filter.result(), QDialog::Accepted);
    ASSERT_TRUE(filter.HasPattern());
    // The pattern carries the database column name, not the label "Title" shown in the combo box.
    EXPECT_EQ(filter.Pattern().column, QStringLiteral("title"));
    EXPECT_EQ(filter.Pattern().value, QStringLiteral("Tide"));
}

TEST_F(SearchDialogTest, EachControlHasItsOwnAltLetter)
{
    CSearchDlg search(m_catalog.db(), m_columns);
    search.show();
    // An empty list means that no two controls share a letter. A shared one would make Alt plus
    // that letter ambiguous.
    EXPECT_EQ(TestSupport::SharedMnemonics(search), QStringList());
}

} // namespace

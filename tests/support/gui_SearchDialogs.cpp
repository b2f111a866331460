/*
 * Fills in the pattern dialog as a user would and reads back the resulting rows of the search
 * dialog. AddPattern registers a handler for the filter dialog and then clicks the button that
 * opens it; the handler enters the values and confirms through ClickOk.
 */
#include "gui_SearchDialogs.h"

#include "gui_modal.h"
#include "views/FilterDlg.h"
#include "views/SearchDlg.h"
#include "gui_Keyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace GuiTest {

void AddPattern(CSearchDlg &search, const PatternInput &input)
{
    // Registered before the click below, which may not return until the dialog has closed. The
    // input is captured by value, so the handler has its own copy.
    HandleNextModalOf<CFilterDlg>([input](CFilterDlg *filter) {
        auto *field = filter->findChild<QComboBox *>(QStringLiteral("fieldCombo"));
        // The field is chosen before the value widgets are looked at, since the branches below go
        // by which of them is visible.
        field->setCurrentIndex(field->findText(input.field));
        if (input.contains)
            QTest::mouseClick(filter->findChild<QRadioButton *>(QStringLiteral("containsRadio")), Qt::LeftButton);
        auto *combo = filter->findChild<QComboBox *>(QStringLiteral("valueCombo"));
        auto *edit = filter->findChild<QLineEdit *>(QStringLiteral("valueEdit"));
        auto *check = filter->findChild<QCheckBox *>(QStringLiteral("inCollectionCheck"));
        if (combo->isVisible() && combo->isEditable()) {
            TestSupport::ReplaceText(combo, input.value);
        } else if (combo->isVisible()) {
            // A list that is not editable cannot take typed text, so the entry is selected by its
            // exact wording.
            combo->setCurrentIndex(combo->findText(input.value, Qt::MatchExactly));
        } else if (edit->isVisible()) {
            TestSupport::TypeInto(edit, input.value);
        } else if (check->isVisible() && check->isChecked() != input.ticked) {
            // Space toggles the box, so it is pressed only when the state differs from the wanted
            // one.
            TestSupport::FocusOn(check);
            TestSupport::PressKey(Qt::Key_Space);
        }
        ClickOk(*filter);
    });
    QTest::mouseClick(search.findChild<QPushButton *>(QStringLiteral("addButton")), Qt::LeftButton);
}

QStringList PatternRows(const CSearchDlg &search)
{
    QStringList rows;
    auto *list = search.findChild<QTreeWidget *>(QStringLiteral("patternList"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list->topLevelItem(i);
        // Three columns joined by bars: a, b and c give "a|b|c".
        rows.append(row->text(0) + QLatin1Char('|') + row->text(1) + QLatin1Char('|') + row->text(2));
    }
    return rows;
}

void ClickOk(QDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace GuiTest

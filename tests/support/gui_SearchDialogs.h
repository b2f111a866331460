#pragma once

#include <QString>
#include <QStringList>

class CSearchDlg;
class QDialog;

// Drives the Search and Apply filter dialogs the way a user does.
namespace GuiTest {

// What to do in the Apply filter dialog: pick the field, then give the value.
struct PatternInput
{
    QString field;
    QString value;       // the value combo's entry, or the typed text
    bool contains = false;
    bool ticked = false; // for "In Collection"
};

// Clicks Add in the search dialog and fills the Apply filter dialog that opens, then OK there.
void AddPattern(CSearchDlg &search, const PatternInput &input);
// The pattern list's rows as "Field|Value|Match".
QStringList PatternRows(const CSearchDlg &search);
// Clicks the OK button of a dialog's button box.
void ClickOk(QDialog &dialog);

} // namespace GuiTest

#pragma once

class QDialog;

// F1 in a dialog opens the manual at that dialog's page. One filter on the application serves
// every dialog, so no dialog carries code of its own for it.
void InstallDialogHelp();

// The manual's page of this dialog ("search.htm", maybe with "#part"); the contents for a dialog
// the manual has no page of.
const char *DialogHelpPage(const QDialog &dialog);

#pragma once

class CCollectionDoc;
class CMainFrame;

// View › Statistics: shows the statistics window (one per main window, made the first time),
// which follows the item list's refreshes; a chosen bar, slice or row becomes the document's
// filter, as a search's result does, and the list shows it.
void ShowStatistics(CCollectionDoc &doc, CMainFrame &frame);

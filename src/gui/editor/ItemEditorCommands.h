#pragma once

class CCollectionDoc;
class CMainFrame;

// New Post, Edit Post, Duplicate Post, Enter and double click open the item dialog on the document's catalog;
// after the dialog saved anything the list and then the tree are refreshed. Record > "Find
// Release..." asks what to search for and opens the chosen release as a new post, filled and
// unsaved.
void ConnectItemEditor(CMainFrame &frame, CCollectionDoc &doc);

#pragma once

class CCollectionDoc;
class CMainFrame;

// New Post, Edit Post, Enter and double click open the item dialog on the document's catalog;
// after the dialog saved anything the list and then the tree are refreshed.
void ConnectItemEditor(CMainFrame &frame, CCollectionDoc &doc);

#pragma once

class QAbstractItemView;

// Shift+F10 and the Menu key open the view's context menu at its current item, not where the
// mouse happens to be: both reach the view as a keyboard context-menu event at that item. The
// window system sends one for the Menu key (at the pointer); Shift+F10 sends none of its own.
void EnableKeyboardContextMenu(QAbstractItemView &view);

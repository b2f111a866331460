#pragma once

#include <QMainWindow>

class CBottomView;
class CCatalogHealthWatch;
class CCollectionDoc;
class CLeftView;
class CMainMenu;
class CQuickFilterEdit;
class CTopView;
class QAction;
class QLabel;
class QSplitter;
class QTimer;

// The main window: the folder tree on the left, the item list above the detail pane on the
// right, the menus, the status bar with the counts and the clock. Holds no catalog data; it
// wires the panes together and turns commands into their slots.
class CMainFrame final : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(CCollectionDoc &doc, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CLeftView &Tree() { return *m_pTree; }
    CTopView &List() { return *m_pList; }
    CBottomView &Detail() { return *m_pDetail; }
    CQuickFilterEdit &QuickFilter() { return *m_pQuickFilter; }
    QAction *Action(int id) const;
    QString DisplayedCountText() const;
    QString TotalCountText() const;
    // "3 selected" while several posts are selected, else empty.
    QString SelectedCountText() const;
    QString ClockText() const;

    // Shows the window the way it was left: maximised when it was maximised at exit. The list
    // fills once the window is on screen; until then it reads as loading.
    void ShowWithPlacement();
    bool IsLoading() const { return m_bFillPending; }
    // The check of every page of the catalog that opened last is still running.
    bool IsCheckingCatalog() const;

public Q_SLOTS:
    void OnSetDisplayedCount(qint64 count);
    void OnSetTotalCount(qint64 count);
    // After an item was saved or a lookup list maintained: the list, then the tree.
    void RefreshAll();
    // After the preferences changed: tree colours and list styles are read again.
    void BroadcastSettingsChanged();

Q_SIGNALS:
    // The item dialog's requests, forwarded from the list (never in the recycle bin). The
    // New Post and Edit Post commands are enabled while something listens.
    void editItemRequested(qint32 musicId);
    // Record > "Find Release...".
    void findReleaseRequested();
    void newItemRequested();
    // Edit > "Duplicate Post": a new post filled with a copy of this one.
    void duplicateItemRequested(qint32 musicId);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreatePanes();
    void CreateStatusBar();
    void WireViews();
    void RestorePlacement();
    void SavePlacement();
    void OnCommand(int id);
    void OnFolderCommand(int kind);
    void OnCompactDatabase();
    void MoveFocusBetweenPanes(int step);
    void UpdateCommandState();
    void OnCatalogChanged();
    void UpdateClock();
    void FillListWhenShown();

    CCollectionDoc &m_doc;
    CMainMenu *m_pMenu = nullptr;
    QSplitter *m_wndSplitter = nullptr;
    QSplitter *m_wndSplitter2 = nullptr;
    CLeftView *m_pTree = nullptr;
    CTopView *m_pList = nullptr;
    CBottomView *m_pDetail = nullptr;
    QLabel *m_pReady = nullptr;
    QLabel *m_pDisplayed = nullptr;
    QLabel *m_pTotal = nullptr;
    QLabel *m_pSelected = nullptr;
    CQuickFilterEdit *m_pQuickFilter = nullptr;
    QLabel *m_pClock = nullptr;
    QLabel *m_pReadOnly = nullptr; // shown while the catalog cannot be written
    QTimer *m_pClockTimer = nullptr;
    CCatalogHealthWatch *m_pHealthWatch = nullptr; // checks each catalog as it opens
    int m_nTreeWidth = 180;
    bool m_bSplitterCreated = false;
    bool m_bFillPending = false; // shown, the list not yet filled
    int m_nExposeWaits = 0;
};

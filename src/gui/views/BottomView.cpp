#include "BottomView.h"

#include "document/CollectionDoc.h"
#include "output/DetailDocument.h"
#include "output/PageBrowser.h"
#include "output/PrintSupport.h"
#include "output/XslTransformer.h"
#include "settings/Settings.h"

CBottomView::CBottomView(CCollectionDoc &doc, QWidget *parent)
    : QTextBrowser(parent), m_doc(doc)
{
    PreparePageBrowser(*this);
    setFocusPolicy(Qt::StrongFocus);
    // A scroll bar that comes and goes would lay each page out twice.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(0);
    connect(&m_showTimer, &QTimer::timeout, this, &CBottomView::ShowItem);
}

void CBottomView::OnSelChanged(qint32 musicId)
{
    m_nMusicId = musicId;
    m_showTimer.start();
}

void CBottomView::ShowItem()
{
    // The stylesheet is read from the settings each time, so a new one shows at the next
    // selection.
    const XslResult page = RenderItemPage(m_doc.GetDatabase(), m_nMusicId, m_doc.IsRecycleBin(),
                                          m_doc.Settings().ItemDetailView(), CXslTransformer::Shared());
    if (page.html.isEmpty())
        clear();
    else
        setHtml(page.html);
}

void CBottomView::ShowPendingItem()
{
    if (m_showTimer.isActive()) {
        m_showTimer.stop();
        ShowItem();
    }
}

void CBottomView::OnPrintItem()
{
    ShowPendingItem();
    CPrintSupport::Shared().Print(*document(), this);
}

void CBottomView::OnPreviewItem()
{
    ShowPendingItem();
    CPrintSupport::Shared().Preview(*document(), this);
}

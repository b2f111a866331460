#include "BottomView.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

CBottomView::CBottomView(QWidget *parent)
    : QWidget(parent), m_pLabel(new QLabel(this))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pLabel, 0, Qt::AlignTop | Qt::AlignLeft);
}

void CBottomView::OnSelChanged(qint32 musicId)
{
    m_nMusicId = musicId;
    m_pLabel->clear();
}

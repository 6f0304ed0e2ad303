#include "RibbonPage.h"

#include "Accessible.h"
#include "RibbonBar.h"
#include "RibbonGroup.h"

#include <QEvent>

#include <utility>

namespace {
constexpr int Margin = 3;
constexpr int Gap = 2;
} // namespace

RibbonPage::RibbonPage(QWidget *parent) : QWidget(parent)
{
    if (auto *bar = qobject_cast<RibbonBar *>(parent))
        bar->addPage(this);
}

void RibbonPage::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(title);
}

QList<RibbonGroup *> RibbonPage::groups() const
{
    return findChildren<RibbonGroup *>(QString(), Qt::FindDirectChildrenOnly);
}

void RibbonPage::arrange()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = Margin;
    for (RibbonGroup *group : groups()) {
        const int w = group->sizeHint().width();
        group->setGeometry(rtl ? width() - x - w : x, 0, w, height() - 1);
        x += w + Gap;
    }
}

bool RibbonPage::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::Resize:
        // As Qt's layouts do, a hidden page is arranged when it is shown: measuring its
        // groups means shaping every caption, for a page nobody sees yet.
        if (!isVisible())
            break;
        [[fallthrough]];
    case QEvent::Show:
        arrange();
        if (std::exchange(m_hiddenFromReaders, false))
            widgets::renewAccessibility(this);
        break;
    case QEvent::Hide:
        // Only a page hidden itself (not one whose window is minimised) is renewed when it
        // shows again.
        if (isHidden())
            m_hiddenFromReaders = true;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

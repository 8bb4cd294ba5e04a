/*
 * Puts menus on one shared proxy style that forces the scrollable-menu hint on and passes every
 * other hint to a fresh instance of the application's current style.
 */
#include "widgets/scrolling_menu.h"

#include <QApplication>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// The application's style, with menus that scroll.
class ScrollingMenuStyle : public QProxyStyle
{
public:
    ScrollingMenuStyle()
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(qApp); // goes with the application
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void letMenuScroll(QMenu& menu)
{
    // Made on the first call only and shared by every menu; its qApp parent deletes it with the
    // application.
    static ScrollingMenuStyle* const style = new ScrollingMenuStyle;
    // Skipping an unchanged style means calling again on the same menu changes nothing.
    if (menu.style() != style)
        menu.setStyle(style);
}

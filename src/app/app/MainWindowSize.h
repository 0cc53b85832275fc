#pragma once

#include <QRect>
#include <QSize>

class TCSSWin;

// The client size the main window's parts need at the first start: the selector list
// beside the whole tool strip, the three pickers each as wide as the catalogue's longest
// category or property name, and a few property lines above the bars of fixed height.
QSize mainWindowNeeds(const TCSSWin &window);

// Where the main window first shows: centred on the primary screen's free area, at the
// design size grown to what its parts need, and never larger than that area.
QRect firstMainWindowPlace(const TCSSWin &window, QSize design);

// The window without a mouse: every control carries a name a screen reader can say, the
// pickers take Enter for a double click, Tab follows the reading order, F6 the panes.
#include "app/app/TCSSWin.h"

#include "app/app/EnterKeyFilter.h"
#include "app/app/PaneFocus.h"
#include "app/app/PropertyListView.h"
#include "app/app/SelectorListView.h"
#include "app/palette/PaletteController.h"
#include "app/palette/PalettePanel.h"

#include <QListWidget>

void TCSSWin::setUpKeyboard()
{
    m_selectorList->setAccessibleName(tr("Selectors"));
    m_propertyList->setAccessibleName(tr("Properties of the selector"));
    m_categoryPicker->setAccessibleName(tr("Categories"));
    m_propertyPicker->setAccessibleName(tr("Property names"));
    m_valuePicker->setAccessibleName(tr("Values"));

    connect(new EnterKeyFilter(m_propertyPicker), &EnterKeyFilter::entered, this, &TCSSWin::LB2DblClick);
    connect(new EnterKeyFilter(m_valuePicker), &EnterKeyFilter::entered, this, &TCSSWin::LB3DblClick);

    setTabOrder(m_selectorList, m_propertyList);
    setTabOrder(m_propertyList, m_categoryPicker);
    setTabOrder(m_categoryPicker, m_propertyPicker);
    setTabOrder(m_propertyPicker, m_valuePicker);
    // The preview follows, here or once its browser is made.
    setTabOrder(m_valuePicker, m_previewWidget);
    new PaneFocus(this, {{m_selectorPane, m_selectorList}, {m_propertyArea, m_propertyList},
                         {m_pickerPanel, m_categoryPicker}, {m_previewFrame}, {m_palette->palettePanel()}});
}

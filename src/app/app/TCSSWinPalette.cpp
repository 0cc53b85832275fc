// The sheet's colours and custom properties: the palette panel of the View menu, and
// the resolved value of var() shown after a property line.
#include "app/app/TCSSWin.h"

#include "app/controls/PropertyLineDelegate.h"
#include "app/app/PropertyListView.h"
#include "app/app/SelectorListView.h"
#include "app/options/OptionsController.h"
#include "app/palette/PalettePanel.h"
#include "core/palette/ResolvedValues.h"
#include "core/search/RuleFilterModel.h"
#include "core/session/DocumentSession.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QLabel>

namespace {
constexpr int PalettePanelWidth = 440;
} // namespace

void TCSSWin::setUpPalette()
{
    m_resolvedValues = new ResolvedValues(*m_document, this);
    if (auto *delegate = qobject_cast<PropertyLineDelegate *>(m_propertyList->itemDelegate())) {
        delegate->setResolver([this](const QString &line) { return m_resolvedValues->resolveLine(line); });
    }

    m_palettePanel = new PalettePanel(*m_document, m_colorChooser.get(), this);
    m_palettePanel->setColorNotation([this] { return m_options->options().colorNotation; });
    m_palettePanel->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, m_palettePanel);
    m_palettePanel->hide();
    QAction *action = m_menuActions.value(QStringLiteral("ColorPalette1Click"));
    // Hidden by its own close button or shown again, the panel keeps the menu's check in step.
    connect(m_palettePanel, &QDockWidget::visibilityChanged, this,
            [this, action] { action->setChecked(!m_palettePanel->isHidden()); });
    connect(m_palettePanel, &PalettePanel::rulesRequested, this, &TCSSWin::showRequestedRules);
    connect(m_palettePanel, &PalettePanel::customPropertyRenamed, m_ruleFilter, &RuleFilterModel::followRename);
    // What the panel's last command did belongs to the sheet it was done in.
    connect(m_session, &DocumentSession::sheetReplaced, m_palettePanel->messageLabel(), &QLabel::clear);
}

void TCSSWin::ColorPalette1Click()
{
    if (m_palettePanel->isHidden()) {
        const bool first = !m_palettePanel->property("shownOnce").toBool();
        m_palettePanel->show();
        m_palettePanel->raise();
        // Wide enough at first for a colour's spellings and a property's value.
        if (first && !m_palettePanel->isFloating()) {
            m_palettePanel->setProperty("shownOnce", true);
            resizeDocks({m_palettePanel}, {qMin(PalettePanelWidth, width() / 2)}, Qt::Horizontal);
        }
    } else {
        m_palettePanel->hide();
    }
    m_menuActions.value(QStringLiteral("ColorPalette1Click"))->setChecked(!m_palettePanel->isHidden());
}

void TCSSWin::showRequestedRules(const QVector<int> &ruleIndexes, const QString &label)
{
    if (ruleIndexes.isEmpty() || ruleIndexes.constFirst() >= m_document->ruleCount())
        return;
    filterToRules(ruleIndexes, label);
    // The first of them becomes current, so the property list shows where it is used.
    m_document->setCurrentRule(ruleIndexes.constFirst());
}

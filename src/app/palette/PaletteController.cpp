#include "app/palette/PaletteController.h"

#include "app/app/PropertyListView.h"
#include "app/app/TCSSWin.h"
#include "app/controls/PropertyLineDelegate.h"
#include "app/options/OptionsController.h"
#include "app/palette/PalettePanel.h"
#include "app/search/SearchController.h"
#include "core/palette/ResolvedValues.h"
#include "core/search/RuleFilterModel.h"
#include "core/session/DocumentSession.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QLabel>

namespace {
constexpr int PalettePanelWidth = 440;
} // namespace

PaletteController::PaletteController(TCSSWin &window, DocumentSession &session, OptionsController &options,
                                     SearchController &search, ColorChooser *colors)
    : QObject(&window),
      m_window(window),
      m_document(session.document()),
      m_search(search),
      m_resolved(new ResolvedValues(m_document, this)),
      m_panel(new PalettePanel(m_document, colors, &window))
{
    if (auto *delegate = qobject_cast<PropertyLineDelegate *>(window.Box()->itemDelegate()))
        delegate->setResolver([this](const QString &line) { return m_resolved->resolveLine(line); });

    m_panel->setColorNotation([&options] { return options.options().colorNotation; });
    m_panel->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    window.addDockWidget(Qt::RightDockWidgetArea, m_panel);
    m_panel->hide();
    QAction *action = window.menuAction(QStringLiteral("ColorPalette1Click"));
    // Hidden by its own close button or shown again, the panel keeps the menu's check in step.
    connect(m_panel, &QDockWidget::visibilityChanged, this, [this, action] { action->setChecked(!m_panel->isHidden()); });
    connect(m_panel, &PalettePanel::rulesRequested, this, &PaletteController::showRequestedRules);
    connect(m_panel, &PalettePanel::customPropertyRenamed, search.ruleFilter(), &RuleFilterModel::followRename);
    // What the panel's last command did belongs to the sheet it was done in.
    connect(&session, &DocumentSession::sheetReplaced, m_panel->messageLabel(), &QLabel::clear);
}

void PaletteController::ColorPalette1Click()
{
    if (m_panel->isHidden()) {
        const bool first = !m_panel->property("shownOnce").toBool();
        m_panel->show();
        m_panel->raise();
        // Wide enough at first for a colour's spellings and a property's value.
        if (first && !m_panel->isFloating()) {
            m_panel->setProperty("shownOnce", true);
            m_window.resizeDocks({m_panel}, {qMin(PalettePanelWidth, m_window.width() / 2)}, Qt::Horizontal);
        }
    } else {
        m_panel->hide();
    }
    m_window.menuAction(QStringLiteral("ColorPalette1Click"))->setChecked(!m_panel->isHidden());
}

void PaletteController::showRequestedRules(const QVector<int> &ruleIndexes, const QString &label)
{
    if (ruleIndexes.isEmpty() || ruleIndexes.constFirst() >= m_document.ruleCount())
        return;
    m_search.filterToRules(ruleIndexes, label);
    // The first of them becomes current, so the property list shows where it is used.
    m_document.setCurrentRule(ruleIndexes.constFirst());
}

#pragma once

#include <QObject>
#include <QVector>

class ColorChooser;
class DocumentSession;
class OptionsController;
class PalettePanel;
class ResolvedValues;
class SearchController;
class StyleDocument;
class TCSSWin;

// The sheet's colours and custom properties: the palette panel of the View menu, and
// the resolved value of var() shown after a property line.
class PaletteController : public QObject
{
    Q_OBJECT
public:
    PaletteController(TCSSWin &window, DocumentSession &session, OptionsController &options,
                      SearchController &search, ColorChooser *colors);

    PalettePanel *palettePanel() const { return m_panel; }
    ResolvedValues *resolvedValues() const { return m_resolved; }

public slots:
    void ColorPalette1Click();

private:
    // The panel asks for the items that use a colour or a custom property.
    void showRequestedRules(const QVector<int> &ruleIndexes, const QString &label);

    TCSSWin &m_window;
    StyleDocument &m_document;
    SearchController &m_search;
    ResolvedValues *m_resolved;
    PalettePanel *m_panel;
};

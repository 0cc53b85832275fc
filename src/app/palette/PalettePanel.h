#pragma once

#include "core/palette/ColorPalette.h"
#include "core/palette/CustomPropertyIndex.h"

#include <QDockWidget>
#include <QVector>

#include <functional>

class ColorChooser;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class StyleDocument;

// The sheet's colours and custom properties, in two tabs of a dockable panel. Both lists
// are rebuilt from the document while the panel is shown, a moment after it changes.
class PalettePanel : public QDockWidget
{
    Q_OBJECT
public:
    PalettePanel(StyleDocument &document, ColorChooser *colors, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    QTreeWidget *colourList() const { return m_colours; }
    QTreeWidget *propertyList() const { return m_properties; }
    QComboBox *orderBox() const { return m_order; }
    QPushButton *replaceButton() const { return m_replace; }
    QPushButton *renameButton() const { return m_rename; }
    QLabel *messageLabel() const { return m_message; }

    const ColorPalette &colourPalette() const { return m_palette; }
    const CustomPropertyIndex &customProperties() const { return m_index; }
    // How a replacing colour is written, read at each replacement; unset, each place keeps
    // its notation.
    void setColorNotation(std::function<ColorNotationRule()> notation) { m_notation = std::move(notation); }
    // Rebuilds both lists from the document now, keeping the selected entries.
    void refresh();
    bool isStale() const { return m_stale; }

public slots:
    // Asks for a colour in the colour dialog and puts it in place of the selected one everywhere.
    void replaceSelectedColour();
    // Asks for a name and renames the selected custom property everywhere.
    void renameSelectedProperty();

signals:
    // The user picked an entry: these are the items that use it.
    void rulesRequested(const QVector<int> &ruleIndexes, const QString &label);
    // A custom property was renamed everywhere in the sheet.
    void customPropertyRenamed(const QString &oldName, const QString &newName);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void documentChanged();
    void fillColours();
    void fillProperties();
    void colourPicked(QTreeWidgetItem *item);
    void propertyPicked(QTreeWidgetItem *item);
    void updateButtons();
    const PaletteEntry *selectedColour() const;
    const CustomProperty *selectedProperty() const;
    QString ruleCaption(int rule) const;

    StyleDocument &m_document;
    ColorChooser *m_colors;
    std::function<ColorNotationRule()> m_notation;
    ColorPalette m_palette;
    CustomPropertyIndex m_index;
    bool m_stale = true;
    QTimer *m_refreshTimer;

    QTabWidget *m_tabs;
    QTreeWidget *m_colours;
    QTreeWidget *m_properties;
    QComboBox *m_order;
    QPushButton *m_replace;
    QPushButton *m_rename;
    QLabel *m_message;
};

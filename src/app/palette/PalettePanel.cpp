/*
 * Shows the colours and custom properties of a style sheet in two lists and changes them across
 * the whole sheet. A content change marks the lists stale; refresh() then builds new indexes from
 * the committed sheet and refills both lists, after a short delay while the panel is visible or
 * else when it is next shown. Clicking or activating a row emits the rules that use the entry.
 * Replacing a colour and renaming a property first bring stale lists up to date, then ask the
 * user, change the document, refresh and select the result. Pointers to entries lead into the
 * indexes, so they must not be kept across a refresh.
 */
#include "app/palette/PalettePanel.h"

#include "core/color/CssColor.h"
#include "app/editors/ColorChooser.h"
#include "core/palette/SheetIndexes.h"
#include "core/sheet/StyleDocument.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A change is shown this long after the last one, so typing does not rebuild per key.
constexpr int RefreshDelay = 150;
// The longest caption in characters, with the ellipsis counted in.
constexpr int SelectorCaptionLength = 40;
constexpr int RenameDialogWidth = 360;
// The colour list keeps each row's packed colour under this role, since its text is only one of
// several possible spellings.
constexpr int KeyRole = Qt::UserRole;

// The values are column numbers, so their order must match the header texts given to makeList()
// for the same list.
enum ColourColumn { ColourSpelling, ColourUses, ColourRules, ColourSpellings };
// Must match its header list too, and stay consecutive: fillProperties() loops from PropertyName
// to PropertyNote to grey a whole row.
enum PropertyColumn { PropertyName, PropertyValue, PropertyDefinedIn, PropertyUses, PropertyNote };

// Paints in layers: white, then the checkerboard if needed, then the colour with its alpha, then a
// grey frame that keeps a white swatch visible on a white list.
QIcon swatchIcon(Color rgb, double alpha)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // A checkerboard behind a translucent colour shows how much of it there is.
    if (alpha < 1.0) {
        // Squares of 4 pixels, shifted by one square on every other row: at y = 0 they start at x
        // = 0 and 8, at y = 4 at x = 4 and 12. Those that reach past 14 are clipped by the pixmap.
        for (int y = 0; y < 14; y += 4) {
            for (int x = (y / 4) % 2 * 4; x < 14; x += 8)
                painter.fillRect(x, y, 4, 4, QColor(204, 204, 204));
        }
    }
    QColor fill(redOf(rgb), greenOf(rgb), blueOf(rgb));
    fill.setAlphaF(float(alpha));
    painter.fillRect(pixmap.rect(), fill);
    painter.setPen(QColor(96, 96, 96));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the
    // 14-pixel rectangle is cut to 13 to keep the right and bottom edges inside.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

QTreeWidget *makeList(QWidget *parent, const QStringList &headers, const QString &name)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    // Lets the view measure one row instead of all of them; it holds only while every row has the
    // same height.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(headers);
    list->header()->setStretchLastSection(true);
    return list;
}

} // namespace

// Builds the widgets and connects them, but reads nothing from the document. The lists stay empty
// until the first showEvent(), which finds m_stale still at its initial true.
PalettePanel::PalettePanel(StyleDocument &document, ColorChooser *colors, QWidget *parent)
    : QDockWidget(tr("Colour Palette"), parent),
      m_document(document),
      m_colors(colors),
      m_refreshTimer(new QTimer(this))
{
    // QMainWindow recognises a dock by its object name when it saves and restores a layout, so the
    // name should stay the same.
    setObjectName(QStringLiteral("PalettePanel"));
    // Single shot, so one burst of changes leads to one rebuild and the timer then rests until the
    // next change.
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(RefreshDelay);
    connect(m_refreshTimer, &QTimer::timeout, this, &PalettePanel::refresh);

    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    m_tabs = new QTabWidget(body);
    m_tabs->setObjectName(QStringLiteral("PaletteTabs"));
    layout->addWidget(m_tabs, 1);
    // One message line below the tabs, shared by both pages; it tells what the last replacement or
    // renaming did.
    m_message = new QLabel(body);
    m_message->setObjectName(QStringLiteral("PaletteMessage"));
    m_message->setWordWrap(true);
    layout->addWidget(m_message);

    // Colours.
    auto *colourPage = new QWidget(m_tabs);
    auto *colourLayout = new QVBoxLayout(colourPage);
    colourLayout->setContentsMargins(2, 2, 2, 2);
    auto *colourBar = new QHBoxLayout;
    auto *orderLabel = new QLabel(tr("&Sort:"), colourPage);
    m_order = new QComboBox(colourPage);
    m_order->setObjectName(QStringLiteral("PaletteOrder"));
    // The position matters: index 1 means by hue, both in the handler below and in refresh(), and
    // any other index means by count.
    m_order->addItem(tr("By count"));
    m_order->addItem(tr("By hue"));
    orderLabel->setBuddy(m_order);
    m_replace = new QPushButton(tr("Replace colour…"), colourPage);
    m_replace->setObjectName(QStringLiteral("ReplaceColour"));
    colourBar->addWidget(orderLabel);
    colourBar->addWidget(m_order);
    colourBar->addStretch(1);
    colourBar->addWidget(m_replace);
    colourLayout->addLayout(colourBar);
    m_colours = makeList(colourPage, {tr("Colour"), tr("Uses"), tr("Rules"), tr("Spellings")},
                         QStringLiteral("PaletteColours"));
    colourLayout->addWidget(m_colours, 1);
    m_tabs->addTab(colourPage, tr("Colours"));

    // Custom properties.
    auto *propertyPage = new QWidget(m_tabs);
    auto *propertyLayout = new QVBoxLayout(propertyPage);
    propertyLayout->setContentsMargins(2, 2, 2, 2);
    auto *propertyBar = new QHBoxLayout;
    m_rename = new QPushButton(tr("Rename…"), propertyPage);
    m_rename->setObjectName(QStringLiteral("RenameCustomProperty"));
    propertyBar->addStretch(1);
    propertyBar->addWidget(m_rename);
    propertyLayout->addLayout(propertyBar);
    m_properties = makeList(propertyPage, {tr("Name"), tr("Value"), tr("Defined in"), tr("Uses"), tr("Note")},
                            QStringLiteral("CustomProperties"));
    propertyLayout->addWidget(m_properties, 1);
    m_tabs->addTab(propertyPage, tr("Custom Properties"));

    setWidget(body);

    // Sorting needs no new index: the palette at hand is reordered and its list refilled. The
    // connection comes after the items are added, because the first addItem() moves the current
    // index from -1 to 0 and would call this before there is a list to fill.
    connect(m_order, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        m_palette.sort(m_order->currentIndex() == 1 ? ColorPalette::Order::ByHue : ColorPalette::Order::ByCount);
        fillColours();
    });
    connect(m_replace, &QPushButton::clicked, this, &PalettePanel::replaceSelectedColour);
    connect(m_rename, &QPushButton::clicked, this, &PalettePanel::renameSelectedProperty);
    // Rules are requested on a click or an activation, not on a change of selection. The refills
    // reselect a row by code, and that must not filter the rule list.
    connect(m_colours, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { colourPicked(item); });
    connect(m_colours, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { colourPicked(item); });
    connect(m_properties, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { propertyPicked(item); });
    connect(m_properties, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { propertyPicked(item); });
    connect(m_colours, &QTreeWidget::itemSelectionChanged, this, &PalettePanel::updateButtons);
    connect(m_properties, &QTreeWidget::itemSelectionChanged, this, &PalettePanel::updateButtons);
    connect(&m_document, &StyleDocument::contentChanged, this, &PalettePanel::documentChanged);
    // Nothing is selected yet, so both buttons start disabled.
    updateButtons();
}

// Catches up on changes made while the panel was hidden, when documentChanged() only set the flag.
void PalettePanel::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    if (m_stale)
        refresh();
}

void PalettePanel::documentChanged()
{
    // Set even when a refresh is scheduled, so that a replacement or renaming started before the
    // timer fires knows it must refresh first.
    m_stale = true;
    // Starting a running timer begins its delay again: with changes at 0, 100 and 200 ms the lists
    // are rebuilt once, at 350 ms. A hidden panel leaves the work to showEvent().
    if (isVisible())
        m_refreshTimer->start();
}

void PalettePanel::refresh()
{
    // A direct call takes the place of the scheduled one; without this the lists would be rebuilt
    // a second time when the timer ran out.
    m_refreshTimer->stop();
    SheetIndexes indexes = SheetIndexes::build(m_document.committedSheet(), m_order->currentIndex() == 1
                                                   ? ColorPalette::Order::ByHue
                                                   : ColorPalette::Order::ByCount);
    // From here on, pointers got earlier from selectedColour() or selectedProperty() are no longer
    // valid.
    m_palette = std::move(indexes.palette);
    m_index = std::move(indexes.customProperties);
    m_stale = false;
    fillColours();
    fillProperties();
}

QString PalettePanel::ruleCaption(int rule) const
{
    // An index outside the document's rules gives an empty caption instead of reaching past the
    // end.
    if (rule < 0 || rule >= m_document.ruleCount())
        return QString();
    // Line breaks and runs of spaces become single spaces, so a selector list written over several
    // lines fits one row.
    const QString caption = m_document.rule(rule).selector.simplified();
    if (caption.size() <= SelectorCaptionLength)
        return caption;
    // One place is left for the ellipsis: a selector of 41 characters becomes its first 39 and the
    // ellipsis, 40 in all.
    return caption.left(SelectorCaptionLength - 1) + QChar(0x2026);
}

void PalettePanel::fillColours()
{
    // The key must be read before clear(), which deletes the items. The current item need not be
    // selected, so that is checked separately, and hadSelection keeps "nothing selected" apart
    // from a key of 0.
    const QTreeWidgetItem *selected = m_colours->currentItem();
    const quint32 keep = selected ? selected->data(ColourSpelling, KeyRole).toUInt() : 0;
    const bool hadSelection = selected && selected->isSelected();
    m_colours->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_palette.size());
    QTreeWidgetItem *reselect = nullptr;
    for (const PaletteEntry &entry : m_palette.entries()) {
        auto *item = new QTreeWidgetItem;
        item->setIcon(ColourSpelling, swatchIcon(entry.color.rgb, entry.color.alphaF()));
        item->setText(ColourSpelling, entry.spellings.constFirst());
        // This key, not the row's position or text, leads back from the row to its palette entry,
        // so it still fits after sorting.
        item->setData(ColourSpelling, KeyRole, entry.color.packed());
        item->setText(ColourUses, QString::number(entry.count));
        item->setTextAlignment(ColourUses, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(ColourRules, QString::number(entry.rules.size()));
        item->setTextAlignment(ColourRules, Qt::AlignRight | Qt::AlignVCenter);
        // Each spelling is followed by its own count; the cell joins them with commas and the
        // tooltip puts one on each line.
        QStringList spellings;
        for (int i = 0; i < entry.spellings.size(); ++i)
            spellings << tr("%1 (%2)").arg(entry.spellings.at(i)).arg(entry.spellingCounts.at(i));
        item->setText(ColourSpellings, spellings.join(QStringLiteral(", ")));
        item->setToolTip(ColourSpellings, spellings.join(QLatin1Char('\n')));
        if (hadSelection && entry.color.packed() == keep)
            reselect = item;
        items.append(item);
    }
    // Adding the rows in one call spares the view an update per row. The tree owns the items from
    // here.
    m_colours->addTopLevelItems(items);
    if (reselect) {
        m_colours->setCurrentItem(reselect);
        m_colours->scrollToItem(reselect);
    }
    for (int column : {ColourSpelling, ColourUses, ColourRules})
        m_colours->resizeColumnToContents(column);
    // Clearing and refilling may have dropped the selection, for example when the selected colour
    // is gone from the sheet.
    updateButtons();
}

void PalettePanel::fillProperties()
{
    const QTreeWidgetItem *selected = m_properties->currentItem();
    // Properties are found again by name, which serves as their key. An empty text means that no
    // row was selected.
    const QString keep = selected && selected->isSelected() ? selected->text(PropertyName) : QString();
    m_properties->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_index.properties().size());
    QTreeWidgetItem *reselect = nullptr;
    const QColor quiet = palette().color(QPalette::Disabled, QPalette::Text);
    for (const CustomProperty &property : m_index.properties()) {
        auto *item = new QTreeWidgetItem;
        item->setText(PropertyName, property.name);
        if (property.isDefined()) {
            // With several definitions the cell shows the first value, and the tooltip lists them
            // all.
            const QString value = property.values.constFirst();
            item->setText(PropertyValue, value);
            item->setToolTip(PropertyValue, property.values.join(QLatin1Char('\n')));
            // The swatch shows what the value stands for, var() resolved.
            const std::optional<QString> resolved = m_index.resolve(value);
            // If the value cannot be resolved, its own text is tried. A value that is no colour
            // gets no swatch.
            if (const std::optional<CssColor> color = valueColor(resolved.value_or(value)))
                item->setIcon(PropertyValue, swatchIcon(color->rgb, color->alpha));
            QStringList rules;
            for (int rule : property.definingRules)
                rules << ruleCaption(rule);
            // Rules whose captions come out alike are named once, which includes long selectors
            // that differ only after the cut.
            rules.removeDuplicates();
            item->setText(PropertyDefinedIn, rules.join(QStringLiteral("; ")));
            item->setToolTip(PropertyDefinedIn, rules.join(QLatin1Char('\n')));
        }
        item->setText(PropertyUses, QString::number(property.uses));
        item->setTextAlignment(PropertyUses, Qt::AlignRight | Qt::AlignVCenter);
        // A property gets one note at most, and the order decides which: undefined first, then
        // unused, then defined more than once. One defined twice but never used is therefore noted
        // as unused.
        if (!property.isDefined()) {
            item->setText(PropertyNote, tr("used but never defined"));
            QFont italic = item->font(PropertyName);
            italic.setItalic(true);
            item->setFont(PropertyName, italic);
            item->setForeground(PropertyNote, QColor(176, 0, 0));
        } else if (!property.isUsed()) {
            item->setText(PropertyNote, tr("defined but never used"));
            for (int column = PropertyName; column <= PropertyNote; ++column)
                item->setForeground(column, quiet);
        } else if (property.values.size() > 1) {
            item->setText(PropertyNote, tr("defined %1 times").arg(property.values.size()));
        }
        if (!keep.isEmpty() && property.name == keep)
            reselect = item;
        items.append(item);
    }
    m_properties->addTopLevelItems(items);
    if (reselect) {
        m_properties->setCurrentItem(reselect);
        m_properties->scrollToItem(reselect);
    }
    m_properties->resizeColumnToContents(PropertyName);
    m_properties->resizeColumnToContents(PropertyUses);
    updateButtons();
}

// Finds the entry through the packed key of the selected row. The result points into m_palette and
// holds until the next refresh or sort; it is null when nothing is selected or the key has no
// entry.
const PaletteEntry *PalettePanel::selectedColour() const
{
    const QList<QTreeWidgetItem *> selected = m_colours->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const quint32 key = selected.constFirst()->data(ColourSpelling, KeyRole).toUInt();
    for (const PaletteEntry &entry : m_palette.entries()) {
        if (entry.color.packed() == key)
            return &entry;
    }
    return nullptr;
}

// Looks up the selected row's name in m_index; null when nothing is selected or the name is
// unknown there. The pointer lasts until the next refresh().
const CustomProperty *PalettePanel::selectedProperty() const
{
    const QList<QTreeWidgetItem *> selected = m_properties->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return m_index.find(selected.constFirst()->text(PropertyName));
}

void PalettePanel::updateButtons()
{
    m_replace->setEnabled(!m_colours->selectedItems().isEmpty());
    m_rename->setEnabled(!m_properties->selectedItems().isEmpty());
}

void PalettePanel::colourPicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The entry is taken from the selection, not from the item passed in, which is only tested for
    // null. The first spelling serves as the label of the request.
    if (const PaletteEntry *entry = selectedColour())
        emit rulesRequested(entry->rules, entry->spellings.constFirst());
}

void PalettePanel::propertyPicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    if (const CustomProperty *property = selectedProperty())
        emit rulesRequested(property->rules(), property->name);
}

void PalettePanel::replaceSelectedColour()
{
    // The selected row may describe the sheet as it was before the last edit. Refreshing keeps the
    // selection by key, and if that colour has gone the method ends below.
    if (m_stale)
        refresh();
    const PaletteEntry *entry = selectedColour();
    if (!entry || !m_colors)
        return;
    // Both are copied because entry points into m_palette: the timer can refresh while the dialog
    // is open, and the refresh() after the replacement replaces the palette anyway.
    const ColorKey from = entry->color;
    const QString spelling = entry->spellings.constFirst();
    ColorRequest request;
    request.preset = from.rgb;
    request.alpha = from.alphaF();
    request.showAlpha = from.alpha < 255;
    const std::optional<ColorChoice> chosen = m_colors->choose(window(), request, m_colors->configuredKind());
    // Leaves the document alone on Cancel and when the choice amounts to the same colour. Keys are
    // compared, so an alpha that differs by less than a key can hold counts as equal.
    if (!chosen || ColorKey::of(chosen->rgb, chosen->alpha) == from)
        return;
    const int places = replaceColor(m_document, from, chosen->rgb, chosen->alpha,
                                    m_notation ? m_notation() : ColorNotationRule());
    // Refreshes at once rather than after the delay, because the loop below needs the row of the
    // new colour. This also stops the timer that the change has started.
    refresh();
    const ColorKey to = ColorKey::of(chosen->rgb, chosen->alpha);
    for (int i = 0; i < m_colours->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_colours->topLevelItem(i);
        if (item->data(ColourSpelling, KeyRole).toUInt() == to.packed()) {
            m_colours->setCurrentItem(item);
            m_colours->scrollToItem(item);
            break;
        }
    }
    m_message->setText(places == 1 ? tr("%1 replaced in 1 place.").arg(spelling)
                                   : tr("%1 replaced in %2 places.").arg(spelling).arg(places));
}

void PalettePanel::renameSelectedProperty()
{
    if (m_stale)
        refresh();
    const CustomProperty *property = selectedProperty();
    if (!property)
        return;
    // Copied for the same reason as in replaceSelectedColour(): the name is still needed after the
    // index has been rebuilt.
    const QString oldName = property->name;
    // window() is the main window while the panel is docked and the panel itself while it floats,
    // so the dialog opens over the right one.
    QInputDialog box(window());
    box.setObjectName(QStringLiteral("RenameCustomPropertyDialog"));
    box.setWindowTitle(tr("Rename Custom Property"));
    box.setLabelText(tr("New name for %1:").arg(oldName));
    box.setTextValue(oldName);
    box.resize(qMax(box.sizeHint().width(), RenameDialogWidth), box.sizeHint().height());
    if (box.exec() != QDialog::Accepted)
        return;
    QString newName = box.textValue().trimmed();
    if (newName == oldName)
        return;
    if (!isCustomPropertyName(newName)) {
        QMessageBox::warning(window(), tr("Rename Custom Property"),
                             tr("%1 is not a custom property name: it starts with -- and holds letters, "
                                "digits, - and _.")
                                 .arg(newName.isEmpty() ? tr("An empty name") : newName));
        return;
    }
    // Taking a name already in use makes two properties one, and renaming back would not part them
    // again, so the user must agree first.
    if (m_index.find(newName)
        && QMessageBox::question(window(), tr("Rename Custom Property"),
                                 tr("The sheet already has %1. Rename %2 to it all the same?").arg(newName, oldName))
            != QMessageBox::Yes)
        return;
    const int places = renameCustomProperty(m_document, oldName, newName);
    refresh();
    const QList<QTreeWidgetItem *> found = m_properties->findItems(newName, Qt::MatchExactly, PropertyName);
    if (!found.isEmpty()) {
        m_properties->setCurrentItem(found.constFirst());
        m_properties->scrollToItem(found.constFirst());
    }
    m_message->setText(places == 1 ? tr("%1 renamed to %2 in 1 place.").arg(oldName, newName)
                                   : tr("%1 renamed to %2 in %3 places.").arg(oldName, newName).arg(places));
    // Whoever follows the name, such as the rule filter, must not switch to one that was written
    // nowhere.
    if (places > 0)
        emit customPropertyRenamed(oldName, newName);
}

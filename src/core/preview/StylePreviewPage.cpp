#include "core/preview/StylePreviewPage.h"

#include "core/preview/PreviewMarkup.h"
#include "core/preview/SelectorSample.h"
#include "core/sheet/SheetTree.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>

using namespace PreviewMarkup;

namespace {

const QLatin1String BR("<BR>");
const QLatin1String TagMark("\\:");

// Every sample sits in a box of its own that is a containing block and a stacking context
// and clips what it paints: a fixed backdrop, a huge z-index or a sticky bar in one sample
// stays inside that sample's box instead of covering the page. The element's name is the
// page's own, so no selector of the sheet reaches it by accident.
// The box names its rule, so that the view can move the current-sample mark to another
// rule's samples without loading the page again.
QString inSampleBox(const QString &html, qsizetype rule = -1)
{
    const QString open = rule >= 0
        ? QLatin1String("<velmara-sample data-rule=\"") + QString::number(rule) + QLatin1String("\">")
        : QStringLiteral("<velmara-sample data-banner>");
    return open + html + QLatin1String("</velmara-sample>");
}

const QLatin1String CurrentMark("<A NAME=\"current\"><FORM></FORM></A>");

// The samples stand in groups of this many lines, each group laid out on its own: a change
// to one sample (the current mark moving) then makes the browser place the samples of one
// group and the groups again, not every sample of a big sheet (tens of milliseconds each
// time at 13,000 rules).
constexpr qsizetype SampleGroupLines = 100;
const QLatin1String GroupOpen("<velmara-group>");
const QLatin1String GroupClose("</velmara-group>");

const QLatin1String SampleBoxStyle(
    "<STYLE TYPE=\"TEXT/CSS\">velmara-sample { display: block !important; "
    "position: relative !important; contain: layout paint !important; "
    "isolation: isolate !important; "
    "min-height: 1.2em !important; visibility: visible !important; opacity: 1 !important; } "
    "velmara-note { display: block !important; visibility: visible !important; opacity: 1 !important; "
    "color: #666 !important; font: italic 12px sans-serif !important; } "
    "velmara-group { all: revert !important; display: block !important; contain: layout !important; }</STYLE>");

QString labelFor(const QString &name)
{
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("Class: ");
    if (name.startsWith(QLatin1Char('#')))
        return QStringLiteral("ID: ");
    return QStringLiteral("Selector: ");
}

QString anchorPair(const QString &cls, const QString &text, const PreviewPlaces &places)
{
    return QLatin1String("<A HREF=\"") + escaped(fileAddress(places.tempFileName))
        + QLatin1Char('"') + cls + QLatin1Char('>') + text
        + QLatin1String("</A>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                        "<A HREF=\"cssdummy.htm\"")
        + cls + QLatin1Char('>') + text + QLatin1String(" (Unvisited)</A><BR>");
}

void removeFirst(QString &html, QLatin1String what)
{
    const qsizetype at = html.indexOf(what);
    if (at >= 0)
        html.remove(at, what.size());
}

QString locateLink(const PreviewPlaces &places)
{
    return QLatin1String("<A HREF=\"") + escaped(fileAddress(places.tempFileName))
        + QLatin1String("#current\" STYLE=\"font-size: 12pt; text-decoration: none\" "
                        "TITLE=\"Locate\">&#x279C;</A>");
}

// A custom tag «ns\:tag» is written as the element «ns:tag».
QString customTagName(const QString &selector)
{
    QString r = selector;
    r.remove(r.indexOf(QLatin1Char('\\')), 1);
    return r;
}

// The banner without its rules above and below. shown is what it names, when not the
// selector itself (a nested rule's place in its tree).
QString bannerBox(const QString &selector, const PreviewPlaces &places, const QString &shown = QString())
{
    if (shown.isEmpty() && selector.contains(TagMark)) {
        const QString r = customTagName(selector);
        return inSampleBox(QLatin1String("<DIV>") + startTag(r) + locateLink(places)
                           + QLatin1String("&nbsp;&nbsp;Current Custom Tag: &lt;") + escaped(r)
                           + QLatin1String("&gt;") + endTag(r) + QLatin1String("</DIV>"));
    }
    const QString &name = shown.isEmpty() ? selector : shown;
    QString label = QStringLiteral("Current Selector: ");
    if (name.startsWith(QLatin1Char('.')))
        label = QStringLiteral("Current Class: ");
    else if (name.startsWith(QLatin1Char('#')))
        label = QStringLiteral("Current ID: ");
    // The banner carries the current rule's properties too: boxed like a sample, it keeps
    // its own line whatever position or size they give it.
    return inSampleBox(QLatin1String("<DIV CLASS=\"curstylepreview\">") + locateLink(places)
                       + QLatin1String("&nbsp;&nbsp;") + escaped(label + name) + QLatin1String("</DIV>"));
}

// An item at the top without children, as every item of a flat sheet: shown as it always was.
bool standsAlone(const QList<SelectorRule> &items, qsizetype i)
{
    return items.at(i).depth <= 0 && !SheetTree::hasChildren(items, i);
}

// The banner of the current item: a nested one names its place in the tree.
QString currentBanner(const StyleSheet &sheet, qsizetype current, const PreviewPlaces &places)
{
    const SelectorRule &rule = sheet.rules.at(current);
    if (standsAlone(sheet.rules, current))
        return bannerBox(rule.selector, places);
    return bannerBox(rule.selector, places, SheetTree::contextCaption(sheet.rules, current));
}

// What the samples of nested items say before their own selector: the preludes of the
// blocks that hold each item, each followed by the separator. One pass; empty for a sheet
// without nesting.
std::vector<QString> contextPrefixes(const QList<SelectorRule> &items, const std::vector<qsizetype> &parent)
{
    std::vector<QString> prefixes(size_t(items.size()));
    const QString separator = SheetTree::contextSeparator();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const qsizetype up = parent[size_t(i)];
        if (up >= 0)
            prefixes[size_t(i)] = prefixes[size_t(up)] + items.at(up).selector + separator;
    }
    return prefixes;
}

QString bannerLine(const QString &box)
{
    const QLatin1String rule("<HR SIZE=\"1\">");
    return rule + box + rule;
}

class SampleWriter
{
public:
    SampleWriter(QStringList &lines, const PreviewPlaces &places) : m_lines(lines), m_places(places) {}

    // The lines that carry the current mark, in order.
    const QList<qsizetype> &markedLines() const { return m_markedLines; }

    void addSelector(const QString &selector, qsizetype rule, bool current)
    {
        m_rule = rule;
        if (!selector.contains(TagMark) && isWellFormedSelector(selector)) {
            const QStringList parts = splitSelectorList(selector);
            const bool classic = std::all_of(parts.cbegin(), parts.cend(), isClassicSelector);
            if (!classic) {
                addModern(parts, current);
                return;
            }
        }
        if (selector.contains(QLatin1Char(','))) {
            const QStringList parts = selector.split(QLatin1Char(','));
            for (const QString &part : parts) {
                const QString p = part.trimmed();
                // An empty part (between two commas) has nothing to show. One with a
                // descendant gets the elements that make the rule apply to it.
                if (p.indexOf(QLatin1Char(' '), 1) >= 0 && isWellFormedSelector(p))
                    addSample({modernSampleHtml(p, labelFor(p) + p) + BR, false}, current);
                else if (!p.isEmpty())
                    addSample(BuildSampleElement(p, QString(), m_places), current);
            }
        } else if (selector.indexOf(QLatin1Char(' '), 1) < 0) {
            if (selector.isEmpty())
                return;
            if (selector.contains(TagMark)) {
                const QString r = customTagName(selector);
                addSample({startTag(r) + QLatin1String("Custom Tag: &lt;") + escaped(r)
                               + QLatin1String("&gt;") + endTag(r) + QLatin1String("<br>"),
                           false},
                          current);
            } else {
                addSample(BuildSampleElement(selector, QString(), m_places), current);
            }
        } else {
            addContextual(selector, current);
        }
    }

    // A nested style rule: samples built from the selector it stands for (resolved), each
    // saying where the rule stands (prefix, the blocks that hold it) and its own selector
    // as written.
    void addNested(const QString &resolved, const QString &written, const QString &prefix, qsizetype rule,
                   bool current)
    {
        m_rule = rule;
        const QStringList parts = SheetTree::splitSelectorList(resolved);
        const QStringList writtenParts = SheetTree::splitSelectorList(written);
        for (qsizetype k = 0; k < parts.size(); ++k) {
            const QString &part = parts.at(k);
            if (part.isEmpty())
                continue;
            const QString shown = prefix + (parts.size() == writtenParts.size() ? writtenParts.at(k) : written);
            if (!part.contains(TagMark) && isWellFormedSelector(part) && !isClassicSelector(part))
                addSample({modernSampleHtml(part, labelFor(shown) + shown) + BR, false}, current);
            else if (part.indexOf(QLatin1Char(' '), 1) >= 0)
                addContextual(part, current, shown);
            else
                addSample(BuildSampleElement(part, shown, m_places), current);
        }
    }

private:
    // A list with a selector the element, class and id forms cannot show: those parts get
    // samples built from their last compound selector, the others their usual ones.
    void addModern(const QStringList &parts, bool current)
    {
        for (const QString &part : parts) {
            if (part.isEmpty())
                continue;
            if (!isClassicSelector(part)) {
                addSample({modernSampleHtml(part, labelFor(part) + part) + BR, false}, current);
            } else if (parts.size() == 1 && part.indexOf(QLatin1Char(' '), 1) >= 0) {
                addContextual(part, current);
            } else {
                addSample(BuildSampleElement(part, QString(), m_places), current);
            }
        }
    }

    void addSample(SampleElement sample, bool current)
    {
        if (sample.anchor) {
            if (m_anchorSampleShown)
                return;
            m_anchorSampleShown = true;
        }
        append(inSampleBox(sample.html, m_rule), current);
    }

    void addContextual(const QString &selector, bool current, const QString &shown = QString())
    {
        const QStringList fields = selector.split(QLatin1Char(' '));
        QString opening;
        QString closing;
        for (qsizetype k = 0; k + 1 < fields.size(); ++k) {
            const QString p = fields.at(k).trimmed();
            // Two spaces in a row leave an empty field: it adds no element.
            if (p.isEmpty())
                continue;
            if (p.startsWith(QLatin1Char('.'))) {
                opening = QLatin1String("<DIV CLASS=\"") + escaped(p.mid(1)) + QLatin1String("\">");
                closing = QStringLiteral("</DIV>");
            } else if (p.startsWith(QLatin1Char('#'))) {
                opening = QLatin1String("<DIV ID=\"") + escaped(p.mid(1)) + QLatin1String("\">");
                closing = QStringLiteral("</DIV>");
            } else {
                opening += startTag(p);
                closing = endTag(p) + closing;
            }
        }
        const QString last = fields.constLast().trimmed();
        if (last.isEmpty())
            return;
        QString html = BuildSampleElement(last, shown.isEmpty() ? selector : shown, m_places).html;
        removeFirst(html, BR);
        append(inSampleBox(opening + html + closing + BR, m_rule), current);
    }

    void append(const QString &line, bool current)
    {
        if (current) {
            m_markedLines.append(m_lines.size());
            m_lines.append(MarkCurrentSample(line));
        } else {
            m_lines.append(line);
        }
    }

    qsizetype m_rule = -1;
    QList<qsizetype> m_markedLines;
    QStringList &m_lines;
    const PreviewPlaces &m_places;
    bool m_anchorSampleShown = false;
};

} // namespace

SampleElement BuildSampleElement(const QString &part, const QString &displayName,
                                 const PreviewPlaces &places)
{
    const QString &d = displayName.isEmpty() ? part : displayName;
    const QString upperPart = part.toUpper();
    const bool removeBR = upperPart == QLatin1String("P") || upperPart.startsWith(QLatin1String("P."));

    QString cls;
    QString e = part;
    const qsizetype dot = part.indexOf(QLatin1Char('.'));
    if (dot >= 1) {
        cls = classAttribute(part.mid(dot + 1));
        e = part.left(dot);
    }
    const QString u = e.toUpper();
    const QString label = labelFor(d);
    const QString text = escaped(label + d);

    SampleElement result;
    QString &html = result.html;
    if (e.startsWith(QLatin1Char('.'))) {
        html = QLatin1String("<DIV CLASS=\"") + escaped(e.mid(1)) + QLatin1String("\">") + text
            + QLatin1String("</DIV><BR>");
    } else if (e.startsWith(QLatin1Char('#'))) {
        html = QLatin1String("<DIV ID=\"") + escaped(e.mid(1)) + QLatin1String("\">") + text
            + QLatin1String("</DIV><BR>");
    } else if (u == QLatin1String("TD")) {
        html = QLatin1String("<TABLE><TR><TD") + cls + QLatin1Char('>') + text
            + QLatin1String("</TD></TR></TABLE><BR>");
    } else if (u == QLatin1String("TR")) {
        html = QLatin1String("<TABLE><TR") + cls + QLatin1String("><TD>") + text
            + QLatin1String("</TD></TR></TABLE><BR>");
    } else if (u == QLatin1String("TABLE")) {
        html = QLatin1String("<TABLE") + cls + QLatin1String("><TR><TD>") + text
            + QLatin1String("</TD></TR></TABLE><BR>");
    } else if (u == QLatin1String("A")) {
        html = anchorPair(cls, text, places);
        // «A.nav» styles its own links, so it always gets its own sample.
        result.anchor = d.indexOf(QLatin1Char('.')) != 1;
    } else if (u.startsWith(QLatin1String("A:"))) {
        html = anchorPair(cls, text, places);
        result.anchor = true;
    } else if (u == QLatin1String("CAPTION")) {
        html = QLatin1String("<TABLE><CAPTION") + cls + QLatin1Char('>') + text
            + QLatin1String("</CAPTION></TABLE><BR>");
    } else if (u == QLatin1String("TH")) {
        html = QLatin1String("<TABLE><TR><TH") + cls + QLatin1Char('>') + text
            + QLatin1String("</TH></TR></TABLE><BR>");
    } else if (u == QLatin1String("SELECT")) {
        html = QLatin1String("<SELECT") + cls + QLatin1String("><OPTION>") + text
            + QLatin1String("</SELECT><BR>");
    } else if (u == QLatin1String("OL") || u == QLatin1String("UL")) {
        html = QLatin1Char('<') + e + cls + QLatin1String("><LI>") + text + QLatin1String("</") + e
            + QLatin1String("><BR>");
    } else if (u == QLatin1String("DL")) {
        html = QLatin1String("<DL") + cls + QLatin1String("><DT>") + escaped(label)
            + QLatin1String("<DD>") + escaped(d) + QLatin1String("</DL><BR>");
    } else if (u == QLatin1String("DT")) {
        html = QLatin1String("<DL><DT") + cls + QLatin1Char('>') + escaped(label)
            + QLatin1String("<DD>") + escaped(d) + QLatin1String("</DL><BR>");
    } else if (u == QLatin1String("DD")) {
        html = QLatin1String("<DL><DT>") + escaped(label) + QLatin1String("<DD") + cls
            + QLatin1Char('>') + escaped(d) + QLatin1String("</DL><BR>");
    } else if (u == QLatin1String("INPUT")) {
        html = QLatin1String("<INPUT") + cls + QLatin1String(" VALUE=\"") + text
            + QLatin1String("\"><BR>");
    } else if (u == QLatin1String("IMG")) {
        html = QLatin1String("<IMG SRC=\"dummy.gif\"") + cls
            + QLatin1String(" WIDTH=\"250\" HEIGHT=\"60\" ALT=\"") + text
            + QLatin1String("\"><BR CLEAR=\"ALL\">");
    } else if (u == QLatin1String("HR")) {
        html = text + QLatin1String(":<HR") + cls + QLatin1String("><BR>");
    } else {
        html = startTag(e, cls) + text + endTag(e) + BR;
    }
    if (removeBR)
        removeFirst(html, BR);
    return result;
}

QString MarkCurrentSample(const QString &html)
{
    return CurrentMark + html;
}

QString previewBaseFolder(const QString &documentFileName, bool documentHasFile,
                          const QString &sourcePageFolder)
{
    if (documentHasFile)
        return QFileInfo(documentFileName).absolutePath();
    return sourcePageFolder;
}

StylePreviewPage buildStylePreview(const StyleSheet &sheet, int currentRule,
                                   const QStringList &sheetLines, qsizetype twinLine,
                                   const QString &tagNamespace, const PreviewPlaces &places)
{
    StylePreviewPage page;
    QStringList &lines = page.lines;
    lines.reserve(sheetLines.size() + sheet.rules.size() + 16);
    const QString ns = safeName(tagNamespace);
    lines << (ns.isEmpty() ? QStringLiteral("<HTML>") : QLatin1String("<HTML XMLNS:") + ns + QLatin1Char('>'))
          << QStringLiteral("<HEAD>") << QStringLiteral("<TITLE>Velmara: Style Preview</TITLE>")
          << QStringLiteral("<STYLE TYPE=\"TEXT/CSS\">") << QStringLiteral("<!--");
    const qsizetype firstSheetLine = lines.size();
    for (const QString &line : sheetLines)
        lines << styleElementText(line);
    lines << QStringLiteral("-->") << QStringLiteral("</STYLE>") << SampleBoxStyle;
    if (!places.baseFolder.isEmpty())
        lines << QLatin1String("<BASE HREF=\"") + escaped(folderAddress(places.baseFolder))
                + QLatin1String("\">");
    lines << QStringLiteral("</HEAD>") << QString()
          << QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\" LEFTMARGIN=\"4\" TOPMARGIN=\"4\">");

    const bool hasCurrent = currentRule >= 0 && currentRule < sheet.rules.size();
    qsizetype &bannerAt = page.bannerAt;
    if (hasCurrent) {
        page.currentRule = currentRule;
        page.bannerBox = currentBanner(sheet, currentRule, places);
        bannerAt = lines.size();
        lines << bannerLine(page.bannerBox);
    }
    if (twinLine >= 0 && twinLine < sheetLines.size())
        page.currentTwin = sheetLines.at(twinLine);

    page.firstSheetLine = firstSheetLine;
    lines << QString(GroupOpen);
    page.samplesFrom = lines.size();
    page.ruleSamples.reserve(size_t(sheet.rules.size()) + 1);
    SampleWriter samples(lines, places);
    qsizetype groupFrom = lines.size();
    // A nested sheet's items: what each stands for, and where.
    const QList<SelectorRule> &items = sheet.rules;
    const bool nested = std::any_of(items.cbegin(), items.cend(), [](const SelectorRule &r) { return r.depth > 0; });
    std::vector<SheetTree::ItemRole> roles;
    QStringList resolved;
    std::vector<QString> prefixes;
    if (nested) {
        roles = SheetTree::roles(items);
        resolved = SheetTree::resolvedSelectors(items);
        prefixes = contextPrefixes(items, SheetTree::parents(items));
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        page.ruleSamples.push_back(lines.size() - page.samplesFrom);
        const SelectorRule &rule = items.at(i);
        // At-rule blocks and statements are in the style element; they have no element to show.
        if (rule.isVerbatim())
            continue;
        if (!nested || standsAlone(items, i)) {
            samples.addSelector(rule.selector, i, i == currentRule);
        } else if (roles[size_t(i)] == SheetTree::ItemRole::StyleRule) {
            // At the top a block is shown by its selector, as a rule without children is.
            if (rule.depth <= 0)
                samples.addSelector(rule.selector, i, i == currentRule);
            else if (!resolved.at(i).isEmpty())
                samples.addNested(resolved.at(i), rule.selector, prefixes[size_t(i)], i, i == currentRule);
        }
        // At a line's end, where a mark put before the next line stays in that line's group.
        if (lines.size() - groupFrom >= SampleGroupLines) {
            lines.last() += GroupClose + GroupOpen;
            groupFrom = lines.size();
        }
    }
    page.ruleSamples.push_back(lines.size() - page.samplesFrom);
    lines << QString(GroupClose);

    lines << QStringLiteral("<BR><BR><BR><BR><BR>") << QStringLiteral("</BODY>")
          << QStringLiteral("</HTML>");

    // The key leaves out what depends on the current rule alone: the banner, the twin and
    // the marks.
    QCryptographicHash key(QCryptographicHash::Sha1);
    qsizetype marked = 0;
    const qsizetype twinAt = twinLine >= 0 ? firstSheetLine + twinLine : -1;
    page.twinAt = twinAt;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == bannerAt || i == twinAt)
            continue;
        QStringView line = lines.at(i);
        if (marked < samples.markedLines().size() && samples.markedLines().at(marked) == i) {
            line = line.mid(CurrentMark.size());
            ++marked;
        }
        key.addData(QByteArrayView(reinterpret_cast<const char *>(line.utf16()), line.size() * 2));
        key.addData(QByteArrayView("\n\0", 2));
    }
    page.key = key.result();
    return page;
}

bool moveCurrentRule(StylePreviewPage &page, const StyleSheet &sheet, int currentRule, Layout layout,
                     EmptyRules emptyRules, const PreviewPlaces &places)
{
    if (page.currentRule < 0 || page.bannerAt < 0 || currentRule < 0 || currentRule >= sheet.rules.size()
        || page.ruleSamples.size() != size_t(sheet.rules.size()) + 1)
        return false;
    QStringList &lines = page.lines;
    auto samplesOf = [&page](qsizetype rule) {
        return std::make_pair(page.samplesFrom + page.ruleSamples[size_t(rule)],
                              page.samplesFrom + page.ruleSamples[size_t(rule) + 1]);
    };
    const auto [oldFrom, oldTo] = samplesOf(page.currentRule);
    for (qsizetype i = oldFrom; i < oldTo; ++i)
        lines[i].remove(0, CurrentMark.size());

    // The twin and the banner stand before every sample: one twin more or less moves them all.
    if (page.twinAt >= 0) {
        lines.removeAt(page.twinAt);
        page.twinAt = -1;
        --page.bannerAt;
        --page.samplesFrom;
    }
    const PreviewTwin twin = previewTwin(sheet, currentRule, layout, emptyRules);
    page.currentTwin = twin.text;
    if (twin.line >= 0) {
        page.twinAt = page.firstSheetLine + twin.line;
        lines.insert(page.twinAt, styleElementText(page.currentTwin));
        ++page.bannerAt;
        ++page.samplesFrom;
    }
    page.bannerBox = currentBanner(sheet, currentRule, places);
    lines[page.bannerAt] = bannerLine(page.bannerBox);

    const auto [newFrom, newTo] = samplesOf(currentRule);
    for (qsizetype i = newFrom; i < newTo; ++i)
        lines[i] = MarkCurrentSample(lines.at(i));
    page.currentRule = currentRule;
    return true;
}

QStringList buildStylePreviewPage(const StyleSheet &sheet, int currentRule,
                                  const QStringList &sheetLines, const QString &tagNamespace,
                                  const PreviewPlaces &places)
{
    return buildStylePreview(sheet, currentRule, sheetLines, -1, tagNamespace, places).lines;
}

#pragma once

#include "core/sheet/StyleSheet.h"
#include "core/sheet/StyleWriter.h"

#include <QString>
#include <QStringList>

#include <vector>

// The generated style preview: the whole sheet in a style element and one sample element
// per selector, with a banner naming the selected one. Pure text; the window writes it to
// the temporary page file and shows it.

struct SampleElement
{
    QString html;
    // An anchor sample; only the first one of a page is written.
    bool anchor = false;
};

// Where the page lives and what it refers to.
struct PreviewPlaces
{
    // Full path of the temporary page file (the Locate link and the visited-link sample).
    QString tempFileName;
    // Folder that relative addresses of the sheet resolve against; empty: no base line.
    QString baseFolder;
};

// The sample for one selector part. displayName is what the sample says (the whole
// contextual selector), or empty to say the part itself.
SampleElement BuildSampleElement(const QString &part, const QString &displayName,
                                 const PreviewPlaces &places);

// Puts the "current" anchor (the Locate link's target) before a sample.
QString MarkCurrentSample(const QString &html);

// The folder for the base line: the document's folder once it was saved, else the folder
// of the web page the sheet was read from, else none.
QString previewBaseFolder(const QString &documentFileName, bool documentHasFile,
                          const QString &sourcePageFolder);

// The page, and what a view already showing a page of the same key needs to move to
// another current rule without loading the page again.
struct StylePreviewPage
{
    QStringList lines;
    // A digest of the page without its current rule's parts (banner, twin, marks).
    QByteArray key;
    int currentRule = -1;
    // The banner's sample box; empty without a current rule.
    QString bannerBox;
    // The ".curstylepreview" rule; empty when none is written.
    QString currentTwin;

    // Where those parts stand in lines, for moveCurrentRule: the sheet's first line, the
    // twin's line and the banner's (-1 when none), the first sample's line, and for each
    // rule r its samples' lines from samplesFrom + ruleSamples[r] up to the next rule's.
    qsizetype firstSheetLine = -1;
    qsizetype twinAt = -1;
    qsizetype bannerAt = -1;
    qsizetype samplesFrom = -1;
    std::vector<qsizetype> ruleSamples;
};

// twinLine is the index of the twin in sheetLines, or -1.
StylePreviewPage buildStylePreview(const StyleSheet &sheet, int currentRule,
                                   const QStringList &sheetLines, qsizetype twinLine,
                                   const QString &tagNamespace, const PreviewPlaces &places);

// Makes page, built for sheet with a current rule, the page for another current rule of
// the same sheet, as buildStylePreview would build it, by moving the banner, the twin
// and the marks alone; the key stays. layout and emptyRules are those the sheet's lines
// were written with. False, and page untouched, when page has no current rule or is not
// one built for a sheet of that many rules.
bool moveCurrentRule(StylePreviewPage &page, const StyleSheet &sheet, int currentRule, Layout layout,
                     EmptyRules emptyRules, const PreviewPlaces &places);

// The page, one list line per entry (a multi-line rule stays one entry). sheetLines are
// the writer's preview lines (the current rule followed by its ".curstylepreview" twin);
// currentRule is the selected rule or -1; tagNamespace the sheet's custom tag prefix.
QStringList buildStylePreviewPage(const StyleSheet &sheet, int currentRule,
                                  const QStringList &sheetLines, const QString &tagNamespace,
                                  const PreviewPlaces &places);

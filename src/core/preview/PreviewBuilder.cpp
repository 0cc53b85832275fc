/*
 * Turns a document into the page shown as its preview. A PreviewInput is taken from the document
 * first, and the build then works from that snapshot. If it names a web page, that file is read,
 * decoded and given the sheet; otherwise the sheet is written out as lines and the style preview
 * is generated around them. PreviewPageCache keeps the last generated page and, when only the
 * current rule differs, moves that rule in it instead of building again.
 */
#include "core/preview/PreviewBuilder.h"

#include "core/preview/PreviewFile.h"
#include "core/preview/PreviewMarkup.h"
#include "core/preview/StylePreviewPage.h"
#include "core/preview/WebPagePreview.h"
#include "core/sheet/StyleDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

bool holdsStyleEnd(const QString &text)
{
    return text.contains(QLatin1String("</style"), Qt::CaseInsensitive);
}

bool ruleHoldsStyleEnd(const SelectorRule &rule)
{
    if (holdsStyleEnd(rule.selector) || holdsStyleEnd(rule.verbatim))
        return true;
    for (const PropertyEntry &entry : rule.entries) {
        if (holdsStyleEnd(entry.text()))
            return true;
    }
    return false;
}

PreviewBuild webPagePreview(const QString &pageFile, const StyleSheet &sheet)
{
    PreviewBuild build;
    build.webPage = true;
    QFile file(pageFile);
    // On failure ok stays false and the build carries only the message and the webPage mark.
    if (!file.open(QIODevice::ReadOnly)) {
        build.error = QCoreApplication::translate("PreviewBuilder", "Cannot open file \"%1\". %2").arg(pageFile, file.errorString());
        return build;
    }
    const DecodedPage page = decodePage(file.readAll());
    const QString text = WritePreviewPage(sheetForStyleElement(sheet), page.text,
                                          QFileInfo(pageFile).absolutePath());
    build.lines = splitLines(text);
    build.ok = true;
    // decodePage turned each byte of such a page into the character of the same number, so
    // toLatin1 gives the page's own bytes back: 0xE9 became U+00E9 and is 0xE9 again here.
    if (page.eightBit) {
        build.bytes = text.toLatin1();
        build.textEncoding = QByteArrayLiteral("windows-1252");
    } else {
        build.bytes = text.toUtf8();
    }
    return build;
}

} // namespace

StyleSheet sheetForStyleElement(const StyleSheet &sheet)
{
    StyleSheet result = sheet;
    for (SelectorRule &rule : result.rules) {
        // Rules without the sequence keep their entries as they are; only the others have their
        // texts rebuilt.
        if (!ruleHoldsStyleEnd(rule))
            continue;
        rule.selector = PreviewMarkup::styleElementText(rule.selector);
        rule.verbatim = PreviewMarkup::styleElementText(rule.verbatim);
        for (PropertyEntry &entry : rule.entries)
            entry = PropertyEntry(PreviewMarkup::styleElementText(entry.text()));
    }
    return result;
}

DecodedPage decodePage(const QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(bom.value_or(QStringConverter::Utf8));
    DecodedPage page;
    // The decoding runs as the result is assigned to the QString, so hasError() has an answer only
    // after this line. A lone 0xE9 before an ASCII letter is invalid UTF-8, for example, and sends
    // the whole page through Latin-1, which has a character for any byte.
    page.text = decoder.decode(bytes);
    if (decoder.hasError()) {
        page.text = QString::fromLatin1(bytes);
        page.eightBit = true;
    }
    return page;
}

namespace {

StylePreviewPage stylePreview(const PreviewInput &input)
{
    qsizetype twinLine = -1;
    // The sheet has to be written before the page is built, because twinLine is passed to the
    // writer by address and its value is then an input of the page.
    const QStringList sheetLines = WriteStyleSheet(input.sheet, input.currentRule, input.settings.layout,
                                                   input.settings.emptyRules, WritePurpose::Preview,
                                                   &twinLine);
    PreviewPlaces places;
    places.tempFileName = input.tempFileName;
    places.baseFolder = input.baseFolder;
    return buildStylePreview(input.sheet, input.currentRule, sheetLines, twinLine,
                             findTagNamespace(input.sheet), places);
}

} // namespace

PreviewInput previewInput(StyleDocument &document, const PreviewSettings &settings,
                          const QString &tempFileName)
{
    PreviewInput input;
    input.sheet = document.committedSheet();
    input.currentRule = document.currentRule();
    input.settings = settings;
    input.tempFileName = tempFileName;
    // Worked out now, since the build has no document left to ask.
    input.baseFolder = previewBaseFolder(document.documentFileName(), document.hasFileName(),
                                         document.sourcePageFolder());
    input.previewPageFileName = document.previewPageFileName();
    return input;
}

QStringList stylePreviewLines(StyleDocument &document, const PreviewSettings &settings,
                              const QString &tempFileName)
{
    return stylePreview(previewInput(document, settings, tempFileName)).lines;
}

namespace {

// textEncoding keeps its UTF-8 default, which matches the bytes that PreviewFile::pageBytes makes.
PreviewBuild pageBuild(const StylePreviewPage &page)
{
    PreviewBuild build;
    build.lines = page.lines;
    build.pageKey = page.key;
    build.currentRule = page.currentRule;
    build.bannerBox = page.bannerBox;
    build.currentTwin = page.currentTwin;
    build.bytes = PreviewFile::pageBytes(build.lines);
    build.ok = true;
    return build;
}

// Whether b asks for the style preview a was built for, but perhaps for another current
// rule (a is always a style preview's input).
bool samePageAs(const PreviewInput &a, const PreviewInput &b)
{
    // The current rule is left out of the comparison on purpose. Equal rule counts are settled
    // here, so the loop below can use one index for both sheets.
    if (!b.previewPageFileName.isEmpty() || a.settings.layout != b.settings.layout || a.settings.emptyRules != b.settings.emptyRules
        || a.tempFileName != b.tempFileName || a.baseFolder != b.baseFolder
        || a.sheet.rules.size() != b.sheet.rules.size())
        return false;
    for (qsizetype i = 0; i < a.sheet.rules.size(); ++i) {
        if (!sameContent(a.sheet.rules.at(i), b.sheet.rules.at(i)))
            return false;
    }
    return true;
}

} // namespace

PreviewBuild buildPreview(const PreviewInput &input)
{
    if (!input.previewPageFileName.isEmpty())
        return webPagePreview(input.previewPageFileName, input.sheet);
    return pageBuild(stylePreview(input));
}

PreviewBuild PreviewPageCache::build(PreviewInput input)
{
    // moveCurrentRule works on m_page itself, so it is asked last, once the inputs are known to
    // match. If it returns false, the code below replaces m_page, whatever was done to it.
    if (m_input && samePageAs(*m_input, input)
        && moveCurrentRule(m_page, m_input->sheet, input.currentRule, input.settings.layout,
                           input.settings.emptyRules,
                           PreviewPlaces{input.tempFileName, input.baseFolder})) {
        m_input->currentRule = input.currentRule;
        return pageBuild(m_page);
    }
    // m_input is set only while m_page holds a generated page. Showing a web page clears it, so
    // the next style preview is built in full.
    m_input.reset();
    if (!input.previewPageFileName.isEmpty()) {
        m_page = StylePreviewPage();
        return buildPreview(input);
    }
    m_page = stylePreview(input);
    // Moved only after stylePreview has read the input.
    m_input = std::move(input);
    return pageBuild(m_page);
}

PreviewBuild buildPreview(StyleDocument &document, const PreviewSettings &settings,
                          const QString &tempFileName)
{
    return buildPreview(previewInput(document, settings, tempFileName));
}

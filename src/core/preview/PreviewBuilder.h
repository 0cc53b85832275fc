#pragma once

#include "core/preview/StylePreviewPage.h"
#include "core/sheet/StyleWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class StyleDocument;

// What a refresh of the preview writes to the temporary page file.
struct PreviewBuild
{
    bool ok = false;
    // Why the chosen web page could not be read (the browser then keeps its page).
    QString error;
    QStringList lines;
    QByteArray bytes;
    // How the browser should decode a page that does not say so itself.
    QByteArray textEncoding = QByteArrayLiteral("UTF-8");
    // The user's own page, which may need its scripts; the generated page has none.
    bool webPage = false;
    // The generated page's key and current-rule parts (StylePreviewPage).
    QByteArray pageKey;
    int currentRule = -1;
    QString bannerBox;
    QString currentTwin;
};

struct PreviewSettings
{
    Layout layout = Layout::SingleLine;
    EmptyRules emptyRules = EmptyRules::Ignore;
};

// Everything a build reads, taken from the document at once so that the build itself
// can run on another thread while the user goes on editing.
struct PreviewInput
{
    StyleSheet sheet;
    int currentRule = -1;
    PreviewSettings settings;
    QString tempFileName;
    QString baseFolder;
    // Empty for the style preview.
    QString previewPageFileName;
};

// The current rule is committed first. Cheap: the sheet is shared, not copied.
PreviewInput previewInput(StyleDocument &document, const PreviewSettings &settings,
                          const QString &tempFileName);

// The page for the document as it is now: the generated style preview, or, while a web
// page is chosen for the preview, that page with the sheet in place of its own styles.
PreviewBuild buildPreview(const PreviewInput &input);
PreviewBuild buildPreview(StyleDocument &document, const PreviewSettings &settings,
                          const QString &tempFileName);

// Builds pages one after another and keeps the last one: the next page for the same sheet
// and another current rule is that page with its current rule moved, the same page as
// buildPreview gives at a fraction of its cost (arrow keys through a big sheet).
class PreviewPageCache
{
public:
    PreviewBuild build(PreviewInput input);

private:
    // What m_page was built from, its current rule aside.
    std::optional<PreviewInput> m_input;
    StylePreviewPage m_page;
};

// The style preview page's lines alone (what buildPreview writes when no web page is chosen).
QStringList stylePreviewLines(StyleDocument &document, const PreviewSettings &settings,
                              const QString &tempFileName);

// The sheet with every "</style" in its texts escaped for CSS, so that it can be put in
// a style element of any page; the sheet itself when it holds none.
StyleSheet sheetForStyleElement(const StyleSheet &sheet);

// A page's bytes as text, and the encoding it is written back in: UTF-8 (with or without
// a byte order mark, or UTF-16 with one) stays UTF-8; anything else is kept byte for byte
// as an 8-bit page.
struct DecodedPage
{
    QString text;
    bool eightBit = false;
};
DecodedPage decodePage(const QByteArray &bytes);

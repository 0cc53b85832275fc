/*
 * Supplies the selector dialog's wording and the rules that decide when its buttons and examples
 * show as available, all as free functions of the field texts. The custom tag functions join and
 * split a selector at one fixed mark. The example functions return runs of bold and regular text,
 * which runsToHtml or runsToMarkedText then turns into a single string. Captions and intro texts
 * are looked up through QCoreApplication at each call, so they follow whatever translators are
 * installed at that moment.
 */
#include "core/commands/SelectorDialogText.h"

#include <QCoreApplication>
#include <QStringList>

namespace SelectorDialogText {

namespace {
// Two characters once compiled, a backslash and a colon. CSS needs the colon escaped here, since a
// bare one would start a pseudo-class.
const QLatin1String TagMark("\\:");
const QString LineBreak = QStringLiteral("\r\n");
}

QString composeCustomTagSelector(const QString &nameSpace, const QString &tag)
{
    return nameSpace + TagMark + tag;
}

bool splitCustomTagSelector(const QString &selector, QString *nameSpace, QString *tag)
{
    // The first mark decides: "v\:a\:b" gives "v" and "a\:b". A mark at position 0 still succeeds,
    // with an empty namespace. Without a mark both outputs keep their old contents.
    const qsizetype at = selector.indexOf(TagMark);
    if (at < 0)
        return false;
    *nameSpace = selector.left(at);
    *tag = selector.mid(at + TagMark.size());
    return true;
}

bool cssOkEnabled(const QString &name)
{
    return !name.isEmpty();
}

bool okEnabledAfterNamespaceChange(const QString &nameSpace, const QString &tag)
{
    // Only the namespace is trimmed: two blanks with tag "a" give false, while "v" with a tag of
    // one blank gives true.
    return !nameSpace.trimmed().isEmpty() && !tag.isEmpty();
}

bool okEnabledAfterTagChange(const QString &nameSpace, const QString &tag)
{
    // Nothing is trimmed, so two blanks with tag "a" give true here.
    return !nameSpace.isEmpty() && !tag.isEmpty();
}

bool usageExampleVisible(const QString &nameSpace, const QString &tag)
{
    // Stricter than both OK rules: "v" with a tag of one blank enables OK but shows no example.
    return !nameSpace.trimmed().isEmpty() && !tag.trimmed().isEmpty();
}

QString newCaption()
{
    return QCoreApplication::translate("SelectorDialogText", "New Style Selector");
}

QString renameCaption()
{
    return QCoreApplication::translate("SelectorDialogText", "Rename Style Selector");
}

QString newIntroText()
{
    return QCoreApplication::translate("SelectorDialogText", "Type a name for the new selector.  Class names begin with a dot; IDs begin "
                          "with a # symbol.\r\n \r\nFor classes based on HTML tags, the tag name and "
                          "class name must be separated with a dot (such as P.greentext).");
}

QString renameIntroText()
{
    return QCoreApplication::translate("SelectorDialogText", "Type a new name for the selector.  Class names begin with a dot; IDs begin "
                          "with a # symbol.\r\n\r\nFor classes based on HTML tags, the tag name and "
                          "class name must be separated with a dot (such as P.greentext).");
}

const QStringList &pseudoElements()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // callers that keep it.
    static const QStringList items = {
        QStringLiteral(":before"),  QStringLiteral(":after"),        QStringLiteral(":link"),
        QStringLiteral(":active"),  QStringLiteral(":visited"),      QStringLiteral(":hover"),
        QStringLiteral(":focus"),   QStringLiteral(":first-letter"), QStringLiteral(":first-line"),
        QStringLiteral(":first-child"),
    };
    return items;
}

LabelRuns namespaceExample(const QString &nameSpace)
{
    // The line break is added outside the translated text, so a translation can't lose it.
    LabelRuns runs{{QCoreApplication::translate("SelectorDialogText", "The document's <html> tag should look like this:") + LineBreak,
                    LabelRun::Weight::Regular}};
    if (nameSpace.trimmed().isEmpty())
        runs.append({QStringLiteral("<html>"), LabelRun::Weight::Bold});
    else
        runs.append({QStringLiteral("<html xmlns:") + nameSpace + QLatin1Char('>'), LabelRun::Weight::Bold});
    return runs;
}

LabelRuns usageExample(const QString &nameSpace, const QString &tag)
{
    // Markup takes the plain colon, not the escaped one of the selector: "v" and "box" give
    // <v:box>...</v:box>.
    const QString qualified = nameSpace + QLatin1Char(':') + tag;
    return {
        {QCoreApplication::translate("SelectorDialogText", "Use the custom tag in your HTML document like this:") + LineBreak,
         LabelRun::Weight::Regular},
        {QLatin1Char('<') + qualified + QLatin1Char('>'), LabelRun::Weight::Bold},
        {QStringLiteral("..."), LabelRun::Weight::Regular},
        {QStringLiteral("</") + qualified + QLatin1Char('>'), LabelRun::Weight::Bold},
    };
}

QString runsToHtml(const LabelRuns &runs)
{
    // pre-wrap keeps typed blanks visible; the line break becomes <br>.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (const LabelRun &run : runs) {
        // Escaping has to come before the <br> and <b> tags are added, or those tags would be
        // escaped too and show up as text.
        QString text = run.text.toHtmlEscaped();
        text.replace(LineBreak, QStringLiteral("<br>"));
        if (run.weight == LabelRun::Weight::Bold)
            html += QStringLiteral("<b>") + text + QStringLiteral("</b>");
        else
            html += text;
    }
    return html + QStringLiteral("</span>");
}

QString runsToMarkedText(const LabelRuns &runs)
{
    QString text;
    for (const LabelRun &run : runs)
        text += run.weight == LabelRun::Weight::Bold ? QStringLiteral("<b>") + run.text + QStringLiteral("</b>")
                                                     : run.text;
    return text;
}

} // namespace SelectorDialogText

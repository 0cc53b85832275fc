#pragma once

#include <QList>
#include <QString>

// The selector dialog's texts and enabling rules, kept apart from its widgets so
// that every field combination can be checked without a screen.

// A piece of a usage label, shown in bold or in the regular weight.
struct LabelRun
{
    enum class Weight { Regular, Bold };
    QString text;
    Weight weight = Weight::Regular;

    bool operator==(const LabelRun &o) const { return text == o.text && weight == o.weight; }
};
using LabelRuns = QList<LabelRun>;

namespace SelectorDialogText {

// The page that was active when the dialog closed with OK; Cancelled otherwise.
enum class Result { Cancelled = 0, CssSelector = 1, CustomTag = 2 };

// namespace + "\:" + tag, both as typed.
QString composeCustomTagSelector(const QString &nameSpace, const QString &tag);

// A selector holding "\:" splits into its namespace and tag; returns false for
// any other selector, which then belongs on the plain selector page.
bool splitCustomTagSelector(const QString &selector, QString *nameSpace, QString *tag);

// OK of the plain selector page (and the pseudo-element button): blanks count as a name.
bool cssOkEnabled(const QString &name);
// The two handlers of the custom tag page disagree about a namespace of blanks;
// each keeps its own rule.
bool okEnabledAfterNamespaceChange(const QString &nameSpace, const QString &tag);
bool okEnabledAfterTagChange(const QString &nameSpace, const QString &tag);
bool usageExampleVisible(const QString &nameSpace, const QString &tag);

QString newCaption();
QString renameCaption();
QString newIntroText();
QString renameIntroText();

// The ten pseudo-element and pseudo-class suffixes, in menu order.
const QStringList &pseudoElements();

LabelRuns namespaceExample(const QString &nameSpace);
LabelRuns usageExample(const QString &nameSpace, const QString &tag);

// Rich text for a label; every run is escaped, so whatever the user typed shows as text.
QString runsToHtml(const LabelRuns &runs);
// The same runs with the bold parts between <b> and </b>, unescaped; for reading and tests.
QString runsToMarkedText(const LabelRuns &runs);

} // namespace SelectorDialogText

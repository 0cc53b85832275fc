#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Samples for selectors beyond element, class and id: universal and attribute selectors,
// pseudo-classes and pseudo-elements, and the combinators. The sample element comes from
// the selector's last compound selector, inside the least structure that makes the rule
// apply to it.

struct SelectorAttribute
{
    QString name;
    QString value; // empty for [name]
};

struct CompoundSelector
{
    QString tag; // lower case; empty for none or "*"
    QStringList classes;
    QString id;
    QList<SelectorAttribute> attributes;
    QStringList pseudoClasses; // lower case, with their arguments: "nth-child(2n)"
    QString pseudoElement;     // lower case: "before"
};

struct ComplexSelector
{
    QList<CompoundSelector> compounds;
    // Between compound k and k + 1: ' ', '>', '+' or '~'.
    QList<QChar> combinators;
};

// One pass over the text; brackets, parentheses, quotes and escapes are kept together.
ComplexSelector parseComplexSelector(const QString &text);

// Splits a selector list at its top-level commas; parts are trimmed, empty ones kept.
QStringList splitSelectorList(const QString &text);

// Whether the sample writer's element, class, id and anchor forms already show this
// selector (one list item): only letters, digits, "-", "_", ".", "#", escapes and the
// spaces between them, or an anchor pseudo-class like "A:visited".
bool isClassicSelector(const QString &selector);

// Whether the text is made only of what selectors are made of (names, ".", "#", ":", "*",
// combinators, and brackets and parentheses that close); anything else keeps the plain
// sample, which shows it as text.
bool isWellFormedSelector(const QString &selector);

// The sample's markup for one list item; label is what the sample says.
QString modernSampleHtml(const QString &selector, const QString &label);

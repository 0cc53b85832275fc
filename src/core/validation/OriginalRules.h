#pragma once

#include "core/validation/TError.h"

#include <QString>
#include <QStringView>

// The original rules: a fixed set of text tests over the selectors and the entries of a
// flat sheet, each with its own message, in a fixed order. They add their findings to a
// list the caller owns; today's rules run them too, to explain what the grammar rejects.
class OriginalRules
{
public:
    explicit OriginalRules(ValidationFindings &findings) : m_findings(findings) {}

    // Class and ID names of a selector. label: how findings name the rule, when not by
    // the selector itself.
    void CheckSelector(const QString &selector, int index, const QString &label = QString());
    // One entry as stored: name and raw value, importance marker included.
    void CheckEntry(const QString &selector, int index, const QString &entryName, const QString &entryValue);

    void CheckColorValue(const QString &selector, const QString &name, const QString &value, int index);
    void CheckRgbValue(const QString &selector, const QString &name, const QString &value, int index);
    void CheckFontFamily(const QString &selector, const QString &name, const QString &value, int index);
    void CheckCatalogueValue(const QString &selector, const QString &name, const QString &value, int index);
    void CheckSpecialChoice(const QString &selector, const QString &name, const QString &value,
                            const QString &choice, int index);
    void CheckNumericValue(const QString &selector, const QString &name, const QString &value, int index);
    void CheckUrlValue(const QString &selector, const QString &name, const QString &value, int index);

    void AddFinding(const QString &selector, const QString &property, const QString &value, int index,
                    const QString &message, FindingKind kind);

    // Small text tests.
    static bool IsNumber(QStringView text);
    static bool IsWholeNumber(QStringView text);
    static bool IsKnownProperty(const QString &name);
    static bool HasQuote(QStringView text);
    static int CountChar(QStringView text, QChar c);
    static QString StripQuotes(QStringView text);

private:
    ValidationFindings &m_findings;
};

#pragma once

#include "core/sheet/StyleSheet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class StyleDocument;

// One custom property ("--name") of a sheet: where it is defined and how often it is used.
struct CustomProperty
{
    QString name;
    // One per definition, in sheet order: the value without its importance marker, and
    // the item that holds the definition.
    QStringList values;
    QVector<int> definingRules;
    // var(--name) anywhere in a value, fallbacks and nested var() included.
    int uses = 0;
    QVector<int> usingRules; // ascending, each once

    bool isDefined() const { return !values.isEmpty(); }
    bool isUsed() const { return uses > 0; }
    // The items that define or use it, ascending, each once.
    QVector<int> rules() const;
};

// The custom properties of a sheet: each one defined or used, by name (names are case
// sensitive), with its definitions and uses. Built in one pass over the values.
class CustomPropertyIndex
{
public:
    enum class Scope {
        DefinitionsAndUses,
        Definitions, // enough to resolve values, and cheaper
    };

    static CustomPropertyIndex build(const StyleSheet &sheet, Scope scope = Scope::DefinitionsAndUses);

    // Gathers an index one declaration and one var() after the other, for a pass over
    // the sheet that gathers more than custom properties. The texts passed must outlive it.
    class Collector
    {
    public:
        // A declaration: a definition when its name starts with "--".
        void declaration(int rule, QStringView name, QStringView value);
        // var(name) in a value of the rule.
        void use(int rule, QStringView name);
        CustomPropertyIndex finish();

    private:
        CustomProperty &slotOf(QStringView name);
        QList<CustomProperty> m_properties;
        QHash<QStringView, int> m_byName;
    };

    // Sorted by name.
    const QList<CustomProperty> &properties() const { return m_properties; }
    const CustomProperty *find(const QString &name) const;
    // Used but never defined; defined but never used (names, sorted).
    QStringList undefinedNames() const;
    QStringList unusedNames() const;

    // The value with each var() replaced by what it stands for, where that is certain:
    // var(--x) takes the one definition of --x (itself resolved), and a var() whose
    // property the sheet never defines takes its fallback. Nothing when the value uses no
    // var(), or when one cannot be resolved: its property is defined more than once, it is
    // undefined without a fallback, or it refers back to itself.
    std::optional<QString> resolve(QStringView value) const;

    // What the value most likely stands for in `rule`, to open an editor on; never for
    // writing. Wherever resolve() is sure this is its answer. A property defined more than
    // once takes the last definition in `rule` itself, else the last in a rule of the
    // document root (":root", "html", "*"), else the var()'s fallback, else its first
    // definition (the one the palette panel shows). Nothing when the value uses no var(),
    // a property is undefined without a fallback, or one refers back to itself.
    std::optional<QString> resolveLikely(QStringView value, int rule) const;

    // What resolution does with a property defined more than once.
    enum class Ambiguity { GiveUp, Guess };

private:
    std::optional<QString> resolveWith(QStringView value, Ambiguity ambiguity, int rule) const;

    QList<CustomProperty> m_properties;
    QHash<QString, int> m_byName;
    // The rules whose selector names the document root, ascending; known only to build().
    QVector<int> m_rootRules;
};

// Whether one of the selectors of a list is the document root: ":root", "html" or "*".
bool namesDocumentRoot(QStringView selectorList);

// Whether text is a custom property name: "--" and identifier characters.
bool isCustomPropertyName(QStringView text);

// Renames a custom property everywhere it is defined or used, as one undoable step.
// Returns how many places changed; 0 (and no step) when newName is no custom property
// name or is the old one.
int renameCustomProperty(StyleDocument &document, const QString &oldName, const QString &newName);

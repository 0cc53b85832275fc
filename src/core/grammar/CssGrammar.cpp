/*
 * Turns the grammar's tables into one graph of nodes and answers which names it holds. The
 * constructor works in passes that build on one another: names get an index, syntaxes are compiled
 * under that index, gaps are filled, and at last ranges are pushed from references into the types
 * behind them. The look-ups build their keys just as the constructor does, quoted for a property
 * and led by @ for a descriptor, and read hashes that stay unchanged once the shared instance
 * exists.
 */
#include "core/grammar/CssGrammar.h"

#include "core/grammar/CssGrammarData.h"
#include "core/grammar/CssGrammarGraph.h"

#include <algorithm>

using namespace CssGrammarGraph;

namespace {

struct BuiltinName
{
    const char *name;
    Builtin type;
};

// Several names may share one type: ident and ident-token are both Builtin::Ident, and x and y are
// taken as plain numbers. The matcher sees the type, so it cannot tell such names apart.
const BuiltinName kBuiltins[] = {
    {"length", Builtin::Length}, {"percentage", Builtin::Percentage}, {"number", Builtin::Number},
    {"integer", Builtin::Integer}, {"angle", Builtin::Angle}, {"time", Builtin::Time},
    {"frequency", Builtin::Frequency}, {"resolution", Builtin::Resolution}, {"flex", Builtin::Flex},
    {"dimension", Builtin::Dimension}, {"zero", Builtin::Zero}, {"string", Builtin::String},
    {"url", Builtin::Url}, {"ident", Builtin::Ident}, {"custom-ident", Builtin::CustomIdent},
    {"dashed-ident", Builtin::DashedIdent}, {"custom-property-name", Builtin::DashedIdent},
    {"hex-color", Builtin::HexColor}, {"declaration-value", Builtin::AnyValue},
    {"any-value", Builtin::AnyValue}, {"unicode-range-token", Builtin::UnicodeRange},
    {"urange", Builtin::UnicodeRange}, {"ident-token", Builtin::Ident},
    {"function-token", Builtin::FunctionToken}, {"string-token", Builtin::String},
    {"number-token", Builtin::Number}, {"dimension-token", Builtin::Dimension},
    {"percentage-token", Builtin::Percentage}, {"hash-token", Builtin::HashToken},
    {"x", Builtin::Number}, {"y", Builtin::Number},
};

// Where the data is narrower than what browsers take and the standard allows.
struct Correction
{
    const char *key;
    const char *syntax;
};
const Correction kCorrections[] = {
    // rect() without commas is the form CSS 2 gave and every browser still reads.
    {"shape", "rect( <top> , <right> , <bottom> , <left> ) | rect( <top> <right> <bottom> <left> )"},
};


} // namespace

CssGrammar::CssGrammar() : m_impl(std::make_unique<Impl>())
{
    Impl &g = *m_impl;
    for (const BuiltinName &b : kBuiltins)
        g.builtins.insert(QLatin1String(b.name), b.type);
    // Names first, so that a reference to a definition further down finds it.
    for (int i = 0; i < CssGrammarData::typesCount; ++i)
        g.definition(QString::fromUtf8(CssGrammarData::types[i].name));
    // The quotes keep a property apart from a type of the same name, so color and 'color' are two
    // definitions with an index each.
    for (int i = 0; i < CssGrammarData::propertiesCount; ++i)
        g.definition(QLatin1Char('\'') + QString::fromUtf8(CssGrammarData::properties[i].name)
                     + QLatin1Char('\''));
    // Compiling a key a second time gives it a new root and new text but the same index, so
    // references made earlier lead to the newer syntax.
    auto compileAs = [&g](const QString &key, const char *syntax) {
        const QString text = QString::fromUtf8(syntax);
        const int index = g.definition(key);
        g.defRoot[size_t(index)] = g.compile(text);
        g.syntaxText.insert(key, text);
    };
    for (int i = 0; i < CssGrammarData::typesCount; ++i)
        compileAs(QString::fromUtf8(CssGrammarData::types[i].name), CssGrammarData::types[i].syntax);
    // After the types, because the later syntax for a key wins; done earlier, the table's own
    // entry would overwrite this one.
    for (const Correction &c : kCorrections)
        compileAs(QString::fromUtf8(c.key), c.syntax);
    for (int i = 0; i < CssGrammarData::propertiesCount; ++i)
        compileAs(QLatin1Char('\'') + QString::fromUtf8(CssGrammarData::properties[i].name) + QLatin1Char('\''),
                  CssGrammarData::properties[i].syntax);
    for (int i = 0; i < CssGrammarData::descriptorsCount; ++i) {
        const auto &d = CssGrammarData::descriptors[i];
        const QString atRule = QString::fromUtf8(d.atRule);
        compileAs(QLatin1Char('@') + atRule + QLatin1Char(' ') + QString::fromUtf8(d.name), d.syntax);
        g.descriptorAtRules.insert(atRule, true);
    }
    // A reference to something that never got a syntax takes any value.
    for (int &root : g.defRoot) {
        if (root < 0) {
            Node n;
            n.kind = NodeKind::Builtin;
            n.builtin = Builtin::AnyValue;
            g.nodes.push_back(n);
            root = int(g.nodes.size() - 1);
        }
    }
    // "<length-percentage [0,∞]>": the range reaches the numeric types the reference stands for.
    for (size_t k = 0; k < g.nodes.size(); ++k) {
        Node &ref = g.nodes[k];
        if (ref.kind != NodeKind::Ref || (ref.low == -kInfinity && ref.high == kInfinity))
            continue;
        const int root = g.defRoot[size_t(ref.ref)];
        std::vector<int> kids = g.nodes[size_t(root)].kind == NodeKind::One ? g.nodes[size_t(root)].kids
                                                                             : std::vector<int>{root};
        const bool simple = std::all_of(kids.begin(), kids.end(),
                                        [&g](int kid) { return g.nodes[size_t(kid)].kind == NodeKind::Builtin; });
        if (!simple)
            continue;
        // Copied, because other references to the same definition must keep their own bounds. With
        // [0,∞] on a choice of length or percentage, both kids are cloned with low 0, so -5px
        // fails here and still passes where the bare name is used.
        Node copy = g.nodes[size_t(root)];
        if (copy.kind == NodeKind::Builtin) {
            copy.low = g.nodes[k].low;
            copy.high = g.nodes[k].high;
        } else {
            copy.kids.clear();
            for (int kid : kids) {
                Node ranged = g.nodes[size_t(kid)];
                ranged.low = g.nodes[k].low;
                ranged.high = g.nodes[k].high;
                // This can move the vector and leave ref dangling, so the node is reached as
                // nodes[k] from here on.
                g.nodes.push_back(ranged);
                copy.kids.push_back(int(g.nodes.size() - 1));
            }
        }
        copy.nonEmpty = g.nodes[k].nonEmpty;
        g.nodes[k] = copy;
    }
    for (int i = 0; i < CssGrammarData::atRulesCount; ++i)
        g.atRules.insert(QString::fromUtf8(CssGrammarData::atRules[i]), true);
    for (int i = 0; i < CssGrammarData::pseudoSelectorsCount; ++i)
        g.pseudo.insert(QString::fromUtf8(CssGrammarData::pseudoSelectors[i]), true);
}

CssGrammar::~CssGrammar() = default;

const CssGrammar &CssGrammar::instance()
{
    // Built on first use and just once, even when several threads arrive together, as the language
    // guarantees for a local static.
    static const CssGrammar grammar;
    return grammar;
}

namespace CssGrammarGraph {

QString propertyKey(QStringView name)
{
    return QLatin1Char('\'') + name.toString() + QLatin1Char('\'');
}
QString descriptorKey(QStringView atRule, QStringView name)
{
    return QLatin1Char('@') + atRule.toString() + QLatin1Char(' ') + name.toString();
}
QStringView withoutVendorPrefix(QStringView name)
{
    // A custom name such as --main keeps both dashes, and -foo, with no second dash, comes back
    // whole; -moz-document gives document. The result is a view into the caller's text.
    if (name.size() > 2 && name.at(0) == u'-' && name.at(1) != u'-') {
        const qsizetype dash = name.indexOf(u'-', 1);
        if (dash > 0)
            return name.mid(dash + 1);
    }
    return name;
}

} // namespace CssGrammarGraph

bool CssGrammar::knowsProperty(QStringView lowerName) const
{
    // Asks syntaxText rather than defIndex, because a name that is merely referred to can have an
    // index without a syntax.
    return m_impl->syntaxText.contains(propertyKey(lowerName));
}
QString CssGrammar::propertySyntax(QStringView lowerName) const
{
    return m_impl->syntaxText.value(propertyKey(lowerName));
}
bool CssGrammar::knowsDescriptor(QStringView atRule, QStringView lowerName) const
{
    return m_impl->syntaxText.contains(descriptorKey(withoutVendorPrefix(atRule), lowerName));
}
QString CssGrammar::descriptorSyntax(QStringView atRule, QStringView lowerName) const
{
    return m_impl->syntaxText.value(descriptorKey(withoutVendorPrefix(atRule), lowerName));
}
bool CssGrammar::knowsAtRule(QStringView lowerName) const
{
    // The name as written goes first, so an entry that itself carries a prefix is found too.
    return m_impl->atRules.contains(lowerName.toString())
        || m_impl->atRules.contains(withoutVendorPrefix(lowerName).toString());
}
bool CssGrammar::knowsPseudo(QStringView lowerName) const
{
    return m_impl->pseudo.contains(lowerName.toString());
}
bool CssGrammar::hasDescriptors(QStringView atRule) const
{
    return m_impl->descriptorAtRules.contains(withoutVendorPrefix(atRule).toString());
}

// ---- helpers

bool isCssWideKeyword(QStringView word)
{
    for (const char *k : {"initial", "inherit", "unset", "revert", "revert-layer"}) {
        if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}


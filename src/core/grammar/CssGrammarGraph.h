#pragma once

// The compiled grammar, shared by the syntax reader, the grammar's tables and the matcher.
#include "core/grammar/CssGrammar.h"
#include "core/util/AsciiText.h"
#include "core/util/CharClass.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <limits>
#include <vector>

namespace CssGrammarGraph {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

using CharClass::isAsciiLetter;
using CharClass::isDigit;
using CharClass::isHexDigit;
using CharClass::isNameChar;
using CharClass::isNameStart;

// ---- the compiled grammar

enum class NodeKind : quint8 { Keyword, Literal, Builtin, Ref, Function, Parens, Seq, All, Any, One, Repeat };

enum class Builtin : quint8 {
    Length, Percentage, Number, Integer, Angle, Time, Frequency, Resolution, Flex, Dimension,
    Zero, String, Url, Ident, CustomIdent, DashedIdent, HexColor, AnyValue, UnicodeRange,
    FunctionToken, HashToken, AnyToken,
};

struct Node
{
    NodeKind kind = NodeKind::Seq;
    Builtin builtin = Builtin::AnyToken;
    bool comma = false;    // "#"
    bool nonEmpty = false; // "!"
    int min = 1;
    int max = 1; // -1: no limit
    double low = -kInfinity;
    double high = kInfinity;
    int ref = -1; // definition index
    QString text; // keyword or function name in lower case, or the literal
    std::vector<int> kids;
    std::vector<QString> keywords; // of a "|" node, sorted: matched by look-up
};


QString propertyKey(QStringView name);
QString descriptorKey(QStringView atRule, QStringView name);
// "-webkit-keyframes" -> "keyframes"
QStringView withoutVendorPrefix(QStringView name);

} // namespace CssGrammarGraph

struct CssGrammar::Impl
{
    std::vector<CssGrammarGraph::Node> nodes;
    std::vector<int> defRoot;               // by definition index; -1 until compiled
    QHash<QString, int> defIndex;           // "color", "rgb()", "'width'", "@font-face src"
    QHash<QString, QString> syntaxText;     // "'width'", "@font-face src" -> syntax as written
    QHash<QString, bool> atRules;
    QHash<QString, bool> descriptorAtRules;
    QHash<QString, bool> pseudo;
    QHash<QString, CssGrammarGraph::Builtin> builtins;

    int definition(const QString &key)
    {
        auto it = defIndex.constFind(key);
        if (it != defIndex.constEnd())
            return it.value();
        const int index = int(defRoot.size());
        defRoot.push_back(-1);
        defIndex.insert(key, index);
        return index;
    }
    int compile(const QString &syntax);
};

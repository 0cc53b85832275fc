#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace CssGrammarGraph {

enum class Tok : quint8 { Ident, Function, Number, Percentage, Dimension, String, Hash, Url, Delim, Comma, Paren, UnicodeRange, End };

struct Token
{
    Tok type = Tok::End;
    bool integer = false;
    bool listStart = false;
    char16_t delim = 0;
    double number = 0;
    int start = 0;  // name, unit or hash text in the lower-cased value
    int length = 0;
    int child = -1; // first token of the list inside a function or parentheses
    int listEnd = 0; // the End token of the list this token is in
};

// Blocks nested deeper than this are counted, not examined.
constexpr int kMaxNesting = 64;

// A declaration value as CSS's tokens, functions and parentheses holding lists of their own.
// The lists lie end to end, each closed by an End token, so that a position is one index
// and matching stops at the end of its list by itself.
struct ValueTokens
{
    QString lower; // the value with ASCII letters lower-cased; tokens point into it
    std::vector<Token> tokens;
    bool unbalanced = false;
    bool tooDeep = false;
    bool unchecked = false; // var(), env(), attr()
    bool vendor = false;    // a vendor-prefixed word, which the data does not describe

    void read(QStringView value);
    QStringView text(const Token &t) const { return QStringView(lower).mid(t.start, t.length); }

private:
    std::vector<std::vector<Token>> m_lists; // kept between values for their capacity
};

} // namespace CssGrammarGraph

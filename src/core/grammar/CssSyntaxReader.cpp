// Reads CSS's value definition syntax ("<length>{1,2} | auto") into grammar nodes.
#include "core/grammar/CssGrammarGraph.h"

#include <algorithm>

using namespace CssGrammarGraph;

namespace {

// Reads the value definition syntax into nodes. Whatever it cannot read becomes a node
// that takes any value, so a gap in the reader never turns into a false finding.
class SyntaxReader
{
public:
    // Both arguments are kept as references, so the graph and the text must outlive the reader.
    // compile() meets this by finishing with the reader inside one call.
    SyntaxReader(CssGrammar::Impl &g, const QString &text) : m_g(g), m_s(text) {}

    // Failure is all or nothing. A failed read, or text left over such as the "]" in "a ]", gives
    // a single node that takes any value. Nodes added before that stay in the graph, but the
    // returned index does not lead to them.
    int read()
    {
        const int root = readOne();
        skipSpace();
        if (m_failed || m_i != m_s.size())
            return anyValue();
        return root;
    }

private:
    CssGrammar::Impl &m_g;
    const QString &m_s;
    qsizetype m_i = 0;
    // Never cleared once set. It keeps readSeq() from taking more terms, and read() then drops the
    // tree built so far.
    bool m_failed = false;

    // Gives 0 past the end, so callers can look ahead without checking bounds themselves.
    char16_t peek(qsizetype k = 0) const { return m_i + k < m_s.size() ? m_s.at(m_i + k).unicode() : 0; }
    void skipSpace()
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace())
            ++m_i;
    }
    // The returned index is how other nodes refer to this one. Kids are read, and so added, before
    // the node that holds them.
    int add(Node n)
    {
        m_g.nodes.push_back(std::move(n));
        return int(m_g.nodes.size() - 1);
    }
    int anyValue()
    {
        Node n;
        n.kind = NodeKind::Builtin;
        n.builtin = Builtin::AnyValue;
        return add(n);
    }
    // A single kid is handed back as it is. A lone "auto" therefore passes through all four
    // operator levels and still ends as one Keyword node.
    int group(NodeKind kind, std::vector<int> kids)
    {
        if (kids.size() == 1)
            return kids.front();
        Node n;
        n.kind = kind;
        n.kids = std::move(kids);
        return add(std::move(n));
    }
    // Both "|" and "||" end a run of terms, and the callers tell them apart. A lone "&" does not:
    // it reaches readPrimary(), which fails the read.
    bool atGroupEnd()
    {
        skipSpace();
        const char16_t c = peek();
        return c == 0 || c == u']' || c == u')' || c == u'|' || (c == u'&' && peek(1) == u'&');
    }

    // Each level calls the tighter-binding one: "|" here, then "||", "&&" and plain juxtaposition.
    // So "a b | c || d && e" becomes One(Seq(a, b), Any(c, All(d, e))).
    int readOne()
    {
        std::vector<int> kids{readAny()};
        for (;;) {
            skipSpace();
            if (peek() == u'|' && peek(1) != u'|') {
                ++m_i;
                kids.push_back(readAny());
            } else {
                break;
            }
        }
        const int node = group(NodeKind::One, kids);
        Node &n = m_g.nodes[size_t(node)];
        // Plain keywords move out of the kids into a sorted list of their own: "auto | <length> |
        // none" ends with the keywords auto and none and one kid for the length. A keyword with a
        // multiplier is a Repeat by now and stays among the kids.
        if (n.kind == NodeKind::One) {
            std::vector<int> others;
            for (int k : n.kids) {
                const Node &kid = m_g.nodes[size_t(k)];
                if (kid.kind == NodeKind::Keyword)
                    n.keywords.push_back(kid.text);
                else
                    others.push_back(k);
            }
            std::sort(n.keywords.begin(), n.keywords.end());
            n.kids = std::move(others);
        }
        return node;
    }
    int readAny()
    {
        std::vector<int> kids{readAll()};
        for (;;) {
            skipSpace();
            if (peek() == u'|' && peek(1) == u'|') {
                m_i += 2;
                kids.push_back(readAll());
            } else {
                break;
            }
        }
        return group(NodeKind::Any, kids);
    }
    int readAll()
    {
        std::vector<int> kids{readSeq()};
        for (;;) {
            skipSpace();
            if (peek() == u'&' && peek(1) == u'&') {
                m_i += 2;
                kids.push_back(readSeq());
            } else {
                break;
            }
        }
        return group(NodeKind::All, kids);
    }
    int readSeq()
    {
        std::vector<int> kids;
        while (!m_failed && !atGroupEnd())
            kids.push_back(readTerm());
        // Nothing between two operators or brackets is not an error: the body of "f()" becomes a
        // Seq without kids.
        if (kids.empty()) {
            Node n;
            n.kind = NodeKind::Seq;
            return add(n);
        }
        return group(NodeKind::Seq, kids);
    }
    // Without a digit, both the position and value stay as they were. The cap at 1000 is applied
    // after every digit, so a long number cannot overflow: 2500 goes 2, 25, 250, 1000.
    bool readCount(int &value)
    {
        if (!isDigit(peek()))
            return false;
        value = 0;
        while (isDigit(peek()))
            value = std::min(value * 10 + (peek() - u'0'), 1000), ++m_i;
        return true;
    }
    // Multipliers must touch their term, as no space is skipped before them. Each one wraps the
    // node made so far, so "a+#" is a comma list of repeated a's.
    int readTerm()
    {
        int node = readPrimary();
        for (;;) {
            const char16_t c = peek();
            if (c == u'*' || c == u'+' || c == u'?' || c == u'#') {
                ++m_i;
                Node n;
                n.kind = NodeKind::Repeat;
                n.kids = {node};
                // A max of -1 means no upper limit: "*" is 0 to -1, "+" and "#" are 1 to -1, and
                // "?" is 0 to 1.
                n.min = c == u'*' || c == u'?' ? 0 : 1;
                n.max = c == u'?' ? 1 : -1;
                n.comma = c == u'#';
                node = add(std::move(n));
            } else if (c == u'{') {
                ++m_i;
                int low = 0, high = 0;
                // The lower count is required, so "{,3}" fails the whole read. The upper one may
                // be left out: "{2}" gives 2 to 2, and "{2,}" gives 2 to -1.
                if (!readCount(low)) {
                    m_failed = true;
                    return node;
                }
                high = low;
                if (peek() == u',') {
                    ++m_i;
                    if (!readCount(high))
                        high = -1;
                }
                if (peek() != u'}') {
                    m_failed = true;
                    return node;
                }
                ++m_i;
                Node &last = m_g.nodes[size_t(node)];
                // "#{3}": the count belongs to the comma list just made.
                if (last.kind == NodeKind::Repeat && last.comma && last.min == 1 && last.max == -1) {
                    last.min = low;
                    last.max = high;
                } else {
                    Node n;
                    n.kind = NodeKind::Repeat;
                    n.kids = {node};
                    n.min = low;
                    n.max = high;
                    node = add(std::move(n));
                }
            } else if (c == u'!') {
                ++m_i;
                // Marks the existing node rather than wrapping it. After a bracket that is the
                // group's own Seq, so "[a? b?]!" marks the group and not b.
                m_g.nodes[size_t(node)].nonEmpty = true;
            } else {
                return node;
            }
        }
    }
    // The opening parenthesis is already consumed. The body is a full expression, kept as the only
    // kid, and the closing character must follow it, with or without spaces before it.
    int readBody(NodeKind kind, const QString &name, char16_t close)
    {
        const int body = readOne();
        skipSpace();
        if (peek() != close) {
            m_failed = true;
            return body;
        }
        ++m_i;
        Node n;
        n.kind = kind;
        n.text = name;
        n.kids = {body};
        return add(std::move(n));
    }
    // Reads the number at the front and ignores a unit after it, so "-90deg" gives -90. An
    // infinity sign gives an infinite bound with the sign of the text, and text without a readable
    // number gives 0.
    static double rangeBound(QStringView t)
    {
        t = t.trimmed();
        if (t.contains(u'\x221e'))
            return t.startsWith(u'-') ? -kInfinity : kInfinity;
        qsizetype end = 0;
        while (end < t.size() && (isDigit(t.at(end).unicode()) || t.at(end) == u'-' || t.at(end) == u'+'
                                  || t.at(end) == u'.'))
            ++end;
        bool ok = false;
        const double v = t.left(end).toDouble(&ok);
        return ok ? v : 0;
    }
    // Counts nested angle brackets to find the matching ">". The loop stops one past it, which is
    // why the inner text ends at m_i - 1.
    int readType()
    {
        // after "<"
        const qsizetype start = m_i;
        int depth = 1;
        while (m_i < m_s.size() && depth > 0) {
            if (m_s.at(m_i) == u'<')
                ++depth;
            else if (m_s.at(m_i) == u'>')
                --depth;
            ++m_i;
        }
        if (depth != 0) {
            m_failed = true;
            return anyValue();
        }
        QString inner = m_s.mid(start, m_i - 1 - start).trimmed();
        Node n;
        n.kind = NodeKind::Ref;
        // A quoted name such as <'margin'> is looked up with its quotes on, and skips the range
        // and builtin steps below.
        if (inner.startsWith(u'\'')) {
            n.ref = m_g.definition(inner);
            return add(n);
        }
        const qsizetype bracket = inner.indexOf(u'[');
        // For "length [0,10]" the range text is "0,10", which sets low to 0 and high to 10, and
        // the name is cut back to "length". The name must lose its range before the look-ups
        // below. Without a closing bracket or a comma the bounds keep their defaults.
        if (bracket > 0) {
            const qsizetype closeAt = inner.indexOf(u']', bracket);
            const QString range = inner.mid(bracket + 1, closeAt - bracket - 1);
            const qsizetype commaAt = range.indexOf(u',');
            if (commaAt > 0 && closeAt > bracket) {
                n.low = rangeBound(QStringView(range).left(commaAt));
                n.high = rangeBound(QStringView(range).mid(commaAt + 1));
            }
            inner = inner.left(bracket).trimmed();
        }
        // Builtins are tried first, so a name found both here and in the definitions is read as
        // the builtin. Any bounds read above stay on the node either way.
        auto builtin = m_g.builtins.constFind(inner);
        if (builtin != m_g.builtins.constEnd()) {
            n.kind = NodeKind::Builtin;
            n.builtin = builtin.value();
            return add(n);
        }
        if (!m_g.defIndex.contains(inner)) {
            // A type the data does not define: take one component, whatever it is.
            n.kind = NodeKind::Builtin;
            n.builtin = Builtin::AnyToken;
            return add(n);
        }
        n.ref = m_g.definition(inner);
        return add(n);
    }
    int readPrimary()
    {
        skipSpace();
        const char16_t c = peek();
        if (c == u'<') {
            ++m_i;
            return readType();
        }
        if (c == u'[') {
            ++m_i;
            const int body = readOne();
            skipSpace();
            if (peek() != u']')
                m_failed = true;
            else
                ++m_i;
            // A bracketed group is its own node so that a multiplier after it, or
            // "!", applies to the group and not to its last member.
            Node n;
            n.kind = NodeKind::Seq;
            n.kids = {body};
            return add(std::move(n));
        }
        if (c == u'(') {
            ++m_i;
            return readBody(NodeKind::Parens, QString(), u')');
        }
        if (c == u'\'') {
            // A quoted single character is a Literal, so '+' or '[' can be written without acting
            // as syntax. Longer quoted text becomes a lower-cased Keyword, like a bare word.
            const qsizetype end = m_s.indexOf(u'\'', m_i + 1);
            if (end < 0) {
                m_failed = true;
                return anyValue();
            }
            Node n;
            n.kind = NodeKind::Literal;
            n.text = m_s.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            if (n.text.size() != 1)
                n.kind = NodeKind::Keyword, n.text = AsciiText::toLower(n.text);
            return add(std::move(n));
        }
        if (isNameChar(c) || (c == u'-' && isNameChar(peek(1)))) {
            const qsizetype start = m_i;
            while (isNameChar(peek()))
                ++m_i;
            const QString word = AsciiText::toLower(QStringView(m_s).mid(start, m_i - start));
            // Only a parenthesis touching the word makes a function. With a space between, the
            // word is a Keyword and the parenthesis starts a separate Parens term.
            if (peek() == u'(') {
                ++m_i;
                return readBody(NodeKind::Function, word, u')');
            }
            Node n;
            n.kind = NodeKind::Keyword;
            n.text = word;
            return add(std::move(n));
        }
        if (c == u',' || c == u'/' || c == u':' || c == u';' || c == u'=' || c == u'%' || c == u'.') {
            ++m_i;
            Node n;
            n.kind = NodeKind::Literal;
            n.text = QString(QChar(c));
            return add(std::move(n));
        }
        // The step forward means even an unreadable character is consumed. The node returned only
        // fills the place, since read() discards the tree.
        m_failed = true;
        ++m_i;
        return anyValue();
    }
};

} // namespace

// Adds the nodes to this graph and returns the index of the root.
int CssGrammar::Impl::compile(const QString &syntax)
{
    SyntaxReader reader(*this, syntax);
    return reader.read();
}

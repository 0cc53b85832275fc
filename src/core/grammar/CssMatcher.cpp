// Matches declaration values against the compiled grammar.
#include "core/grammar/CssGrammar.h"
#include "core/grammar/CssGrammarGraph.h"
#include "core/grammar/CssValueTokens.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

using namespace CssGrammarGraph;

// ---- units and math functions

namespace {

const char *const kLengthUnits[] = {
    "px", "em", "rem", "ex", "rex", "cap", "rcap", "ch", "rch", "ic", "ric", "lh", "rlh",
    "vw", "svw", "lvw", "dvw", "vh", "svh", "lvh", "dvh", "vi", "svi", "lvi", "dvi",
    "vb", "svb", "lvb", "dvb", "vmin", "svmin", "lvmin", "dvmin", "vmax", "svmax", "lvmax", "dvmax",
    "cqw", "cqh", "cqi", "cqb", "cqmin", "cqmax", "cm", "mm", "q", "in", "pt", "pc",
};

bool unitIn(QStringView unit, std::initializer_list<const char *> units)
{
    for (const char *u : units) {
        if (unit == QLatin1String(u))
            return true;
    }
    return false;
}

bool isLengthUnit(QStringView unit)
{
    for (const char *u : kLengthUnits) {
        if (unit == QLatin1String(u))
            return true;
    }
    return false;
}

bool isMathFunction(QStringView name)
{
    static const char *const names[] = {
        "calc", "-webkit-calc", "-moz-calc", "min", "max", "clamp", "round", "mod", "rem", "sin",
        "cos", "tan", "asin", "acos", "atan", "atan2", "pow", "sqrt", "hypot", "log", "exp", "abs", "sign",
    };
    for (const char *n : names) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
}

} // namespace

// One value's tokens and the scratch space for matching it. The tokens lie in one flat list: a
// function or parenthesis points by child to the start of its contents, and listEnd gives the
// position that closes a token's own list. read has to fill them before run is called.
struct CssMatcher::State : ValueTokens
{
    State() : g(CssGrammar::instance().impl()) {}
    explicit State(const CssGrammar::Impl &grammar) : g(grammar) {}

    const CssGrammar::Impl &g;

    // (node, position) -> span of arena; length -1 while open. Open addressing, emptied
    // between values by a new generation, so that memoising allocates nothing per entry.
    struct MemoEntry
    {
        quint64 key = 0;
        // Zero means unused, since the generation in force starts at 1 and skips 0 when it wraps.
        quint32 generation = 0;
        int at = 0;
        int length = 0;
    };
    // The size has to stay a power of two, as slots are picked with a mask of size - 1.
    std::vector<MemoEntry> memo = std::vector<MemoEntry>(1024);
    size_t memoUsed = 0;
    quint32 generation = 1;
    std::vector<int> arena;
    std::deque<std::vector<int>> pool; // a deque: growing it keeps the vectors in use in place
    // Vectors are handed back in reverse order, like a stack, so an acquire needs its release
    // before the caller returns.
    size_t poolUsed = 0;
    std::vector<quint32> stamps;
    quint32 stamp = 0;
    qint64 budget = 0;
    bool exhausted = false;
    int depth = 0;

    // A key has the node in its upper 32 bits and the position below. Unmixed, the mask would see
    // just the position, and nodes tried at the same token would crowd into neighbouring slots.
    static size_t mix(quint64 key)
    {
        key ^= key >> 31;
        key *= 0x7fb5d329728ea185ull;
        key ^= key >> 27;
        key *= 0x81dadef4bc2dd44dull;
        return size_t(key ^ (key >> 33));
    }
    // A slot of an older generation counts as empty and ends the search. One is bound to turn up,
    // because memoInsert keeps at least half the slots free.
    MemoEntry *memoFind(quint64 key)
    {
        const size_t mask = memo.size() - 1;
        for (size_t slot = mix(key) & mask;; slot = (slot + 1) & mask) {
            MemoEntry &e = memo[slot];
            if (e.generation != generation)
                return nullptr;
            if (e.key == key)
                return &e;
        }
    }
    // For a key not yet present. The caller sets at and length, which may still hold an older
    // value's numbers, and must not use the reference after another insert, which can move the
    // table.
    MemoEntry &memoInsert(quint64 key)
    {
        // Growth comes at half full: with 1024 slots the 513th entry doubles them to 2048. Current
        // entries are placed anew because their slot depends on the size; stale ones are dropped.
        if (2 * (memoUsed + 1) > memo.size()) {
            std::vector<MemoEntry> old(memo.size() * 2);
            old.swap(memo);
            memoUsed = 0;
            for (const MemoEntry &e : old) {
                if (e.generation == generation)
                    memoInsert(e.key) = e;
            }
        }
        const size_t mask = memo.size() - 1;
        size_t slot = mix(key) & mask;
        while (memo[slot].generation == generation)
            slot = (slot + 1) & mask;
        ++memoUsed;
        MemoEntry &e = memo[slot];
        e.key = key;
        e.generation = generation;
        return e;
    }

    std::vector<int> &acquire()
    {
        if (poolUsed == pool.size())
            pool.emplace_back();
        std::vector<int> &v = pool[poolUsed++];
        v.clear();
        return v;
    }
    void release() { --poolUsed; }

    MatchResult run(int root);
    // Adds to out the positions at which node can stop when it starts at pos. There can be
    // several; none means no match.
    void ends(int node, int pos, std::vector<int> &out);
    void compute(const Node &n, int pos, std::vector<int> &out);
    bool builtin(const Node &n, const Token &t) const;
    bool mathValid(int begin, int end, int nesting) const;
    // A comma in the syntax may go missing where an optional part beside it is absent. With "a? ,
    // b" the value "b" matches, the comma being skipped at the start of the list. The listStart
    // test comes before pos - 1 is read, which would lie outside the list there.
    bool commaElidable(int pos) const
    {
        const Token &t = tokens[size_t(pos)];
        return t.type == Tok::End || t.listStart || tokens[size_t(pos - 1)].type == Tok::Comma;
    }
};

// Checks the shape alone: operands and operators take turns, and a comma starts a new argument.
// "1px + 2%" ends with an operand in place and passes; "1px +", "1px 2px" and an empty list fail.
// Neither the argument count nor the type of the result is considered.
bool CssMatcher::State::mathValid(int begin, int end, int nesting) const
{
    if (nesting > kMaxNesting)
        return false;
    bool wantOperand = true;
    for (int p = begin; p < end; ++p) {
        const Token &t = tokens[size_t(p)];
        if (t.type == Tok::Comma) {
            if (wantOperand)
                return false;
            wantOperand = true;
            continue;
        }
        if (!wantOperand) {
            if (t.type != Tok::Delim
                || !(t.delim == u'+' || t.delim == u'-' || t.delim == u'*' || t.delim == u'/'))
                return false;
            wantOperand = true;
            continue;
        }
        switch (t.type) {
        case Tok::Number:
        case Tok::Percentage:
        case Tok::Dimension:
        case Tok::Ident:
            break;
        case Tok::Paren:
            if (!mathValid(t.child, tokens[size_t(t.child)].listEnd, nesting + 1))
                return false;
            break;
        case Tok::Function:
            if (!isMathFunction(text(t)) || !mathValid(t.child, tokens[size_t(t.child)].listEnd, nesting + 1))
                return false;
            break;
        default:
            return false;
        }
        wantOperand = false;
    }
    return !wantOperand;
}

bool CssMatcher::State::builtin(const Node &n, const Token &t) const
{
    const Builtin b = n.builtin;
    // A math function fits whichever numeric type is asked for, and low and high are not applied,
    // as its value is not worked out here. For other types it goes on to the switch below, where
    // FunctionToken still takes it.
    if (t.type == Tok::Function && isMathFunction(text(t))) {
        switch (b) {
        case Builtin::Length: case Builtin::Percentage: case Builtin::Number: case Builtin::Integer:
        case Builtin::Angle: case Builtin::Time: case Builtin::Frequency: case Builtin::Resolution:
        case Builtin::Flex: case Builtin::Dimension:
            return mathValid(t.child, tokens[size_t(t.child)].listEnd, 0);
        default:
            break;
        }
    }
    auto inRange = [&n](double v) { return v >= n.low && v <= n.high; };
    const QStringView unit = t.type == Tok::Dimension ? text(t) : QStringView();
    switch (b) {
    case Builtin::Length:
        // CSS lets a zero length drop its unit; any other bare number fails.
        if (t.type == Tok::Number)
            return t.number == 0;
        return t.type == Tok::Dimension && isLengthUnit(unit) && inRange(t.number);
    case Builtin::Percentage:
        return t.type == Tok::Percentage && inRange(t.number);
    case Builtin::Number:
        return t.type == Tok::Number && inRange(t.number);
    case Builtin::Integer:
        return t.type == Tok::Number && t.integer && inRange(t.number);
    case Builtin::Angle:
        if (t.type == Tok::Number)
            return t.number == 0;
        return t.type == Tok::Dimension && unitIn(unit, {"deg", "grad", "rad", "turn"}) && inRange(t.number);
    case Builtin::Time:
        // Unlike a length or an angle, a time needs its unit even at zero: 0s passes, 0 does not.
        return t.type == Tok::Dimension && unitIn(unit, {"s", "ms"}) && inRange(t.number);
    case Builtin::Frequency:
        return t.type == Tok::Dimension && unitIn(unit, {"hz", "khz"});
    case Builtin::Resolution:
        return t.type == Tok::Dimension && unitIn(unit, {"dpi", "dpcm", "dppx", "x"});
    case Builtin::Flex:
        return t.type == Tok::Dimension && unit == QLatin1String("fr") && inRange(t.number);
    case Builtin::Dimension:
        return t.type == Tok::Dimension;
    case Builtin::Zero:
        return t.type == Tok::Number && t.number == 0;
    case Builtin::String:
        return t.type == Tok::String;
    case Builtin::Url:
        if (t.type == Tok::Url)
            return true;
        if (t.type == Tok::Function && (text(t) == QLatin1String("url") || text(t) == QLatin1String("src"))) {
            const Token &first = tokens[size_t(t.child)];
            return first.type == Tok::String;
        }
        return false;
    case Builtin::Ident:
        return t.type == Tok::Ident;
    case Builtin::CustomIdent:
        return t.type == Tok::Ident && !isCssWideKeyword(text(t)) && text(t) != QLatin1String("default");
    case Builtin::DashedIdent:
        return t.type == Tok::Ident && text(t).startsWith(QLatin1String("--"));
    case Builtin::HexColor:
        if (t.type != Tok::Hash)
            return false;
        // One digit per channel or two, with or without alpha; five or seven digits fit neither
        // form.
        if (!(t.length == 3 || t.length == 4 || t.length == 6 || t.length == 8))
            return false;
        for (QChar c : text(t)) {
            if (!isHexDigit(c.unicode()))
                return false;
        }
        return true;
    case Builtin::UnicodeRange:
        return t.type == Tok::UnicodeRange;
    case Builtin::FunctionToken:
        return t.type == Tok::Function;
    case Builtin::HashToken:
        return t.type == Tok::Hash;
    case Builtin::AnyToken:
        return t.type != Tok::End;
    case Builtin::AnyValue:
        break;
    }
    return false;
}

// Simple nodes are decided on the spot. The compound kinds go on to compute, and their result is
// remembered per node and position, since different paths can come back to the same place.
void CssMatcher::State::ends(int node, int pos, std::vector<int> &out)
{
    // Charged per call, so a value with very many ways to match still stops. run then reports
    // Unchecked unless a full match turned up.
    if (--budget < 0) {
        exhausted = true;
        return;
    }
    const Node &n = g.nodes[size_t(node)];
    const Token &t = tokens[size_t(pos)];
    switch (n.kind) {
    case NodeKind::Keyword:
        if (t.type == Tok::Ident && text(t) == n.text)
            out.push_back(pos + 1);
        return;
    case NodeKind::Literal:
        if (n.text == QLatin1String(",")) {
            if (t.type == Tok::Comma)
                out.push_back(pos + 1);
            else if (commaElidable(pos))
                out.push_back(pos);
        } else if (t.type == Tok::Delim && t.delim == n.text.at(0).unicode()) {
            out.push_back(pos + 1);
        }
        return;
    case NodeKind::Builtin:
        if (n.builtin == Builtin::AnyValue) {
            if (t.type != Tok::End)
                out.push_back(t.listEnd);
        } else if (builtin(n, t)) {
            out.push_back(pos + 1);
        }
        return;
    case NodeKind::Ref:
        ends(g.defRoot[size_t(n.ref)], pos, out);
        return;
    case NodeKind::Function:
    case NodeKind::Parens: {
        const bool head = n.kind == NodeKind::Function ? (t.type == Tok::Function && text(t) == n.text)
                                                       : t.type == Tok::Paren;
        if (!head || depth > 4 * kMaxNesting)
            return;
        // The contents must match up to the end of their own list: a syntax for three numbers
        // stops before the last one of "1 2 3 4", so the function fails. In the outer list the
        // whole function is one token, hence pos + 1.
        std::vector<int> &inner = acquire();
        ++depth;
        ends(n.kids.front(), t.child, inner);
        --depth;
        const int end = tokens[size_t(t.child)].listEnd;
        const bool whole = std::find(inner.begin(), inner.end(), end) != inner.end();
        release();
        if (whole)
            out.push_back(pos + 1);
        return;
    }
    default:
        break;
    }
    const quint64 key = (quint64(quint32(node)) << 32) | quint32(pos);
    // An entry still open has length -1 and yields nothing, so a definition that reaches itself
    // again at the same position fails on that path instead of recursing without end.
    if (const MemoEntry *found = memoFind(key)) {
        const int at = found->at;
        const int length = found->length;
        budget -= length;
        for (int k = 0; k < length; ++k)
            out.push_back(arena[size_t(at + k)]);
        return;
    }
    {
        MemoEntry &open = memoInsert(key);
        open.at = 0;
        open.length = -1;
    }
    // Limits the recursion; exhausted makes a failed match Unchecked rather than Rejected.
    if (depth > 4 * kMaxNesting) {
        exhausted = true;
        return;
    }
    std::vector<int> &result = acquire();
    ++depth;
    compute(n, pos, result);
    --depth;
    // Different paths can stop at the same token; without this the callers would follow the
    // duplicates too.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    // A result equal to pos has consumed nothing, which "!" forbids.
    if (n.nonEmpty)
        result.erase(std::remove(result.begin(), result.end(), pos), result.end());
    const int at = int(arena.size());
    arena.insert(arena.end(), result.begin(), result.end());
    // Looked up again because compute may have grown the table and moved the entry.
    MemoEntry *entry = memoFind(key);
    entry->at = at;
    entry->length = int(result.size());
    out.insert(out.end(), result.begin(), result.end());
    release();
}

void CssMatcher::State::compute(const Node &n, int pos, std::vector<int> &out)
{
    switch (n.kind) {
    // Carries the set of reachable positions from kid to kid. For "a? a" on the single word a, the
    // set goes {0}, {0, 1}, {1}; taking the optional a greedily would leave nothing for the
    // second.
    case NodeKind::Seq: {
        std::vector<int> &current = acquire();
        std::vector<int> &next = acquire();
        current.push_back(pos);
        for (int kid : n.kids) {
            next.clear();
            for (int p : current)
                ends(kid, p, next);
            std::sort(next.begin(), next.end());
            next.erase(std::unique(next.begin(), next.end()), next.end());
            current.swap(next);
            if (current.empty())
                break;
        }
        out.insert(out.end(), current.begin(), current.end());
        release();
        release();
        return;
    }
    case NodeKind::One: {
        const Token &t = tokens[size_t(pos)];
        if (t.type == Tok::Ident && std::binary_search(n.keywords.begin(), n.keywords.end(), text(t),
                                                       [](const auto &a, const auto &b) {
                                                           return QStringView(a) < QStringView(b);
                                                       }))
            out.push_back(pos + 1);
        // No early exit on a match: a later alternative may reach further, and the caller may need
        // that one.
        for (int kid : n.kids)
            ends(kid, pos, out);
        return;
    }
    // All wants its members once each in any order, Any at least one of them. On "b a" with
    // members a and b, All goes from mask 0 at position 0 to mask 2 at 1 and mask 3 at 2, which is
    // full.
    case NodeKind::All:
    case NodeKind::Any: {
        // States (members used, position), breadth first; each is visited once.
        const size_t count = std::min<size_t>(n.kids.size(), 31);
        const quint32 full = (quint32(1) << count) - 1;
        std::vector<std::pair<quint32, int>> queue{{0, pos}};
        std::vector<int> &step = acquire();
        for (size_t head = 0; head < queue.size(); ++head) {
            // Copied out, since push_back below can move the queue.
            const auto [mask, p] = queue[head];
            if (n.kind == NodeKind::All ? mask == full : mask != 0)
                out.push_back(p);
            for (size_t k = 0; k < count; ++k) {
                const quint32 bit = quint32(1) << k;
                if (mask & bit)
                    continue;
                step.clear();
                ends(n.kids[k], p, step);
                for (int e : step) {
                    const std::pair<quint32, int> state{mask | bit, e};
                    if (std::find(queue.begin(), queue.end(), state) == queue.end())
                        queue.push_back(state);
                }
            }
            if (exhausted || queue.size() > 4096)
                break;
        }
        release();
        return;
    }
    case NodeKind::Repeat: {
        const int kid = n.kids.front();
        // A fresh id voids older stamps without clearing them. A nested repeat shares the table
        // and may overwrite a mark, which costs a second visit but changes no result.
        const quint32 id = ++stamp;
        const size_t kSlots = 8;
        if (stamps.size() < tokens.size() * kSlots)
            stamps.assign(tokens.size() * kSlots, 0);
        std::vector<std::pair<int, int>> queue{{0, pos}};
        if (n.min == 0)
            out.push_back(pos);
        std::vector<int> &step = acquire();
        for (size_t head = 0; head < queue.size() && !exhausted; ++head) {
            const auto [k, p] = queue[head];
            if (n.max >= 0 && k >= n.max)
                continue;
            int from = p;
            // Rounds after the first need a comma in front. On "1, 2" round one stops at 1, then
            // the comma is stepped over and round two stops at 3.
            if (n.comma && k > 0) {
                if (tokens[size_t(p)].type != Tok::Comma)
                    continue;
                ++from;
            }
            step.clear();
            ends(kid, from, step);
            for (int e : step) {
                // A round that consumed nothing would repeat without end.
                if (e == p)
                    continue;
                // Without a limit, counts past min are alike and are merged: with min 2 they run
                // 1, 2, 2, 2, which leaves few states per position.
                const int counted = n.max < 0 ? std::min(k + 1, n.min) : k + 1;
                if (k + 1 >= n.min)
                    out.push_back(e);
                if (counted < int(kSlots)) {
                    quint32 &seen = stamps[size_t(e) * kSlots + size_t(counted)];
                    if (seen == id)
                        continue;
                    seen = id;
                }
                queue.emplace_back(n.max < 0 ? counted : k + 1, e);
            }
        }
        release();
        return;
    }
    default:
        return;
    }
}

MatchResult CssMatcher::State::run(int root)
{
    // Comes first, so an unbalanced value is rejected even if it is also marked unchecked.
    if (unbalanced)
        return MatchResult::Rejected;
    if (unchecked || tooDeep)
        return MatchResult::Unchecked;
    if (tokens.size() < 2)
        return MatchResult::Rejected;
    // A CSS-wide keyword standing alone fits whatever the syntax is; beside other tokens it gets
    // no special treatment.
    const Token &first = tokens.front();
    if (first.type == Tok::Ident && tokens[1].type == Tok::End && first.listEnd == 1
        && isCssWideKeyword(text(first)))
        return MatchResult::Accepted;
    // A new generation empties the memo without touching it. After a wrap, old entries could pass
    // for current ones, so the table is wiped and 0 stays reserved for unused slots.
    if (++generation == 0) {
        std::fill(memo.begin(), memo.end(), MemoEntry());
        generation = 1;
    }
    memoUsed = 0;
    arena.clear();
    poolUsed = 0;
    depth = 0;
    exhausted = false;
    budget = 20000 + qint64(tokens.size()) * 400;
    std::vector<int> &result = acquire();
    ends(root, 0, result);
    const int end = tokens.front().listEnd;
    const bool whole = std::find(result.begin(), result.end(), end) != result.end();
    release();
    // A match stands even if the budget ran out on another path; it is a failure that is in doubt
    // then.
    if (whole)
        return MatchResult::Accepted;
    // -webkit-box, -moz-max-content, -webkit-gradient(): browsers' own extensions, which
    // the standard's grammar leaves out; whether they are right cannot be told from it.
    return exhausted || vendor ? MatchResult::Unchecked : MatchResult::Rejected;
}

CssMatcher::CssMatcher() : m_state(std::make_unique<State>()) {}
CssMatcher::~CssMatcher() = default;

MatchResult CssMatcher::matchProperty(QStringView lowerName, QStringView value)
{
    // An unknown name is left Unchecked rather than rejected, and the value is not read.
    const int index = m_state->g.defIndex.value(propertyKey(lowerName), -1);
    if (index < 0)
        return MatchResult::Unchecked;
    m_state->read(value);
    return m_state->run(m_state->g.defRoot[size_t(index)]);
}

MatchResult CssMatcher::matchDescriptor(QStringView atRule, QStringView lowerName, QStringView value)
{
    const int index = m_state->g.defIndex.value(descriptorKey(withoutVendorPrefix(atRule), lowerName), -1);
    if (index < 0)
        return MatchResult::Unchecked;
    m_state->read(value);
    return m_state->run(m_state->g.defRoot[size_t(index)]);
}

MatchResult CssMatcher::matchSyntax(QStringView syntax, QStringView value)
{
    // Compiled into the shared grammar's node list would race other threads; a private
    // copy is cheap enough for tests and one-off checks.
    static thread_local std::unique_ptr<CssGrammar::Impl> scratch;
    // Roots are node indices in this thread's scratch, so both are kept per thread; a syntax seen
    // before is not compiled again.
    static thread_local QHash<QString, int> roots;
    if (!scratch)
        scratch = std::make_unique<CssGrammar::Impl>(CssGrammar::instance().impl());
    const QString key = syntax.toString();
    int root = roots.value(key, -1);
    if (root < 0) {
        root = scratch->compile(key);
        roots.insert(key, root);
    }
    // m_state is bound to the shared grammar, whose nodes lack this root, so the match needs a
    // state over the scratch copy.
    State local(*scratch);
    local.read(value);
    return local.run(root);
}


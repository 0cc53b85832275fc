#pragma once

#include <QString>
#include <QStringView>

#include <memory>

// Today's CSS grammar (CssGrammarData) compiled once into a graph of value definition
// syntax, and a matcher for declarations. Thread-safe to share; one CssMatcher per thread.
class CssGrammar
{
public:
    static const CssGrammar &instance();
    ~CssGrammar();

    bool knowsProperty(QStringView lowerName) const;
    // The property's syntax as the data writes it; empty when unknown.
    QString propertySyntax(QStringView lowerName) const;
    bool knowsDescriptor(QStringView atRule, QStringView lowerName) const;
    QString descriptorSyntax(QStringView atRule, QStringView lowerName) const;
    // Name without "@", lower case; a vendor prefix is dropped before the look-up.
    bool knowsAtRule(QStringView lowerName) const;
    // ":hover", "::before", ":nth-child(" as in CssGrammarData::pseudoSelectors.
    bool knowsPseudo(QStringView lowerName) const;
    // Whether any descriptor of this at-rule is in the data.
    bool hasDescriptors(QStringView atRule) const;

    struct Impl;
    const Impl &impl() const { return *m_impl; }

private:
    CssGrammar();
    std::unique_ptr<Impl> m_impl;
};

enum class MatchResult {
    Accepted,
    Rejected,
    // Cannot be decided from the text alone: var(), env() or attr(), or a value past
    // what the matcher examines (nesting or work beyond its bounds).
    Unchecked,
};

// Matches values against the grammar. Keeps scratch space between calls, so one object
// serves many declarations without allocating.
class CssMatcher
{
public:
    CssMatcher();
    ~CssMatcher();
    CssMatcher(const CssMatcher &) = delete;
    CssMatcher &operator=(const CssMatcher &) = delete;

    // value without "!important"; property name lower case and known to the grammar.
    MatchResult matchProperty(QStringView lowerName, QStringView value);
    MatchResult matchDescriptor(QStringView atRule, QStringView lowerName, QStringView value);
    // Against a syntax written in the value definition syntax (tests, one-off checks).
    MatchResult matchSyntax(QStringView syntax, QStringView value);

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// Whether the name is one of the CSS-wide keywords, in any letter case.
bool isCssWideKeyword(QStringView word);

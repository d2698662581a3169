// No two classes or structs of the program share a name. Two definitions of
// one name that both reach the linker break the one-definition rule: a
// program that links both calls one's destructor on the other's objects.
// Even in two namespaces the same name misleads, so the rule is stricter
// than the language's: a class name defined at namespace scope is defined
// once in src/. Nested classes, classes inside functions and those in an
// anonymous namespace are private to their scope and may repeat.
#include "sourcetext.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_src::StripSource;

struct ClassDef {
    std::string Name;
    int Line = 0; // 1-based
};

struct Token {
    std::string Text;
    int Line;
};

std::vector<Token> Tokenize(const std::string& s)
{
    std::vector<Token> tokens;
    int line = 1;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(c)) {
            ++i;
        } else if (std::isalpha(c) || c == '_') {
            const std::size_t begin = i;
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_'))
                ++i;
            tokens.push_back({s.substr(begin, i - begin), line});
        } else if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
            tokens.push_back({"\"\"", line});
            i += 2;
        } else if (c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            tokens.push_back({"::", line});
            i += 2;
        } else {
            tokens.push_back({std::string(1, char(c)), line});
            ++i;
        }
    }
    return tokens;
}

bool IsIdentifier(const std::string& t) { return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_'); }

bool IsMacroName(const std::string& t)
{
    if (!IsIdentifier(t))
        return false;
    for (char c : t)
        if (std::islower(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Index past the bracket group that opens at i (with open and close).
std::size_t SkipGroup(const std::vector<Token>& s, std::size_t i, const char* open, const char* close)
{
    int depth = 0;
    for (; i < s.size(); ++i) {
        if (s[i].Text == open)
            ++depth;
        else if (s[i].Text == close && --depth == 0)
            return i + 1;
    }
    return i;
}

enum class Scope { NamedNamespace, AnonymousNamespace, Linkage, Class, Other };

// What a '{' opens, from the tokens of the statement before it; a class
// definition also gives its name (empty for an unnamed one).
Scope Classify(const std::vector<Token>& stmt, ClassDef& def)
{
    std::size_t i = 0;
    // Leading templates heads, attributes, macro invocations and specifiers.
    while (i < stmt.size()) {
        const std::string& t = stmt[i].Text;
        if (t == "template" && i + 1 < stmt.size() && stmt[i + 1].Text == "<")
            i = SkipGroup(stmt, i + 1, "<", ">");
        else if (t == "[" && i + 1 < stmt.size() && stmt[i + 1].Text == "[")
            i = SkipGroup(stmt, i, "[", "]");
        else if (IsMacroName(t) && i + 1 < stmt.size() && stmt[i + 1].Text == "(")
            i = SkipGroup(stmt, i + 1, "(", ")");
        else if (t == "inline" || t == "export" || t == "typedef")
            ++i;
        else
            break;
    }
    if (i >= stmt.size())
        return Scope::Other;
    const std::string& head = stmt[i].Text;
    if (head == "namespace")
        return i + 1 < stmt.size() && IsIdentifier(stmt[i + 1].Text) ? Scope::NamedNamespace
                                                                     : Scope::AnonymousNamespace;
    if (head == "extern" && i + 1 < stmt.size() && stmt[i + 1].Text == "\"\"")
        return Scope::Linkage;
    if (head != "class" && head != "struct" && head != "union")
        return Scope::Other;
    // The name is the last identifier before the base list or the body;
    // attributes, alignment and export macros may stand before it.
    def = {};
    for (std::size_t k = i + 1; k < stmt.size(); ++k) {
        const std::string& t = stmt[k].Text;
        if (t == ":" || t == "{")
            break;
        if (t == "<" || t == "(" || t == "=" || t == "::") { // a specialisation, or no plain class head
            def = {};
            return Scope::Class;
        }
        if (t == "[" && k + 1 < stmt.size() && stmt[k + 1].Text == "[") {
            k = SkipGroup(stmt, k, "[", "]") - 1;
            continue;
        }
        if (IsIdentifier(t) && t != "final") {
            def.Name = t;
            def.Line = stmt[k].Line;
        }
    }
    return Scope::Class;
}

std::vector<ClassDef> NamespaceScopeClasses(const std::string& source)
{
    std::vector<ClassDef> found;
    std::vector<Scope> scopes;
    std::vector<Token> stmt;
    for (const Token& t : Tokenize(StripSource(source))) {
        if (t.Text == "{") {
            ClassDef def;
            const Scope s = Classify(stmt, def);
            const bool atNamespaceScope = std::all_of(scopes.begin(), scopes.end(), [](Scope e) {
                return e == Scope::NamedNamespace || e == Scope::Linkage;
            });
            if (s == Scope::Class && atNamespaceScope && !def.Name.empty())
                found.push_back(def);
            scopes.push_back(s);
            stmt.clear();
        } else if (t.Text == "}") {
            if (!scopes.empty())
                scopes.pop_back();
            stmt.clear();
        } else if (t.Text == ";") {
            stmt.clear();
        } else {
            stmt.push_back(t);
        }
    }
    return found;
}

std::vector<std::string> Names(const std::vector<ClassDef>& defs)
{
    std::vector<std::string> names;
    for (const ClassDef& d : defs)
        names.push_back(d.Name + "@" + std::to_string(d.Line));
    return names;
}

} // namespace

TEST(SourceTree, ScannerFindsNamespaceScopeClassesOnly)
{
    const std::string source = R"src(
#include "x.h" // struct Included {};
#define MACRO struct Macro { \
    int a; }
/* struct Commented {}; */
class Forward;
struct TGlobal {
    struct Nested { int a; };
    void f() { struct InFunction {}; }
    const char* s = "struct InString {";
};
namespace ka {
template <typename T> class TTemplate : public Base<T> {
};
template <> struct TTemplate<int> {};
class [[nodiscard]] TAttributed final {};
namespace {
struct Anonymous {};
}
} // namespace ka
extern "C" {
struct TLinked { char c = '{'; };
}
namespace {
struct AlsoAnonymous {};
}
void g()
{
    struct Local {};
    auto h = [] { struct InLambda {}; };
}
enum class TEnum { a, b };
struct TUnion2;
union TUnion { int a; float b; };
)src";
    const std::vector<std::string> expected = {"TGlobal@7", "TTemplate@13", "TAttributed@16", "TLinked@22",
                                               "TUnion@34"};
    EXPECT_EQ(Names(NamespaceScopeClasses(source)), expected);
}

TEST(SourceTree, NoTwoClassesShareAName)
{
    std::map<std::string, std::vector<std::string>> places;
    QDirIterator it(QStringLiteral(NORVIK_SOURCE_DIR), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const std::string relative = path.mid(int(sizeof(NORVIK_SOURCE_DIR))).toStdString();
        for (const ClassDef& d : NamespaceScopeClasses(f.readAll().toStdString()))
            places[d.Name].push_back(relative + ":" + std::to_string(d.Line));
    }
    ASSERT_GT(files, 0);
    // The scanner sees the tree at all.
    ASSERT_TRUE(places.count("TKaObj") && places.count("TKaTypeData")) << "the scanner found no known class";
    for (const auto& [name, where] : places) {
        if (where.size() < 2)
            continue;
        std::string list;
        for (const std::string& w : where)
            list += "\n  " + w;
        ADD_FAILURE() << name << " is defined " << where.size() << " times:" << list;
    }
}

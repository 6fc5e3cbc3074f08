// Process-wide state of the game, checked on the source tree: every class-wide
// static of game code registers its reset next to its declaration
// (FLAIL_RESET_ON_NEW_MATCH, state/ResetOnNewMatch.h), so resetMatchState()
// misses none of them.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "support/FlailTest.h"
#include "support/SourceScan.h"

namespace flail::test {
namespace {

struct ClassStatic {
    std::string where;  // "file:line"
    std::string name;
};

// A file's code without comments, literals and preprocessor lines (game code
// has no raw strings), each character with the line it stands on.
struct Code {
    std::string text;
    std::vector<std::string> where;
};

Code codeOf(const std::vector<SourceLine>& file) {
    Code code;
    auto put = [&](char c, const std::string& where) {
        code.text += c;
        code.where.push_back(where);
    };
    bool inComment = false, inDirective = false;
    for (const SourceLine& line : file) {
        const std::string& s = line.text;
        size_t first = s.find_first_not_of(" \t");
        if (!inComment && (inDirective || (first != std::string::npos && s[first] == '#'))) {
            inDirective = !s.empty() && s.back() == '\\';
            put('\n', line.where);
            continue;
        }
        for (size_t i = 0; i < s.size(); ++i) {
            if (inComment) {
                if (s.compare(i, 2, "*/") == 0) inComment = false, ++i;
            } else if (s.compare(i, 2, "//") == 0) {
                break;
            } else if (s.compare(i, 2, "/*") == 0) {
                inComment = true, ++i;
            } else if (s[i] == '"' || s[i] == '\'') {
                char quote = s[i];
                for (++i; i < s.size() && s[i] != quote; ++i)
                    if (s[i] == '\\') ++i;
                put(quote, line.where);
                put(quote, line.where);
            } else {
                put(s[i], line.where);
            }
        }
        put('\n', line.where);
    }
    return code;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The words (identifiers and keywords) of `text`, in order.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    for (size_t i = 0; i < text.size();) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && isWordChar(text[end])) ++end;
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

bool hasWord(const std::string& text, const std::string& word) {
    auto words = wordsOf(text);
    return std::find(words.begin(), words.end(), word) != words.end();
}

// `text` without what stands between matching < > (template arguments).
std::string withoutTemplateArguments(const std::string& text) {
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == '<') ++depth;
        else if (c == '>' && depth > 0) --depth;
        else if (depth == 0) out += c;
    }
    return out;
}

// The part of a declaration before its first initialiser.
std::string declarator(const std::string& statement) {
    std::string plain = withoutTemplateArguments(statement);
    return plain.substr(0, plain.find_first_of("={"));
}

bool startsAStatic(const std::string& statement) {
    auto words = wordsOf(statement);
    size_t first = !words.empty() && words[0] == "inline" ? 1 : 0;
    return words.size() > first && words[first] == "static";
}

// A static data member that holds state: not a function, not a constant
// (constexpr, or const that is no pointer to be moved), not a reference (a
// second name for a registered value).
bool holdsState(const std::string& statement) {
    std::string head = declarator(statement);
    if (head.find('(') != std::string::npos && head.find("(*") == std::string::npos) return false;  // a function
    if (hasWord(head, "constexpr") || head.find('&') != std::string::npos) return false;
    size_t star = head.rfind('*');
    if (hasWord(head, "const")) return star != std::string::npos && !hasWord(head.substr(star), "const");
    return true;
}

// The names a declaration declares: the last word before each top-level
// comma, initialiser or the end.
std::vector<std::string> declaredNames(const std::string& statement) {
    std::vector<std::string> names;
    std::string plain = withoutTemplateArguments(statement), part;
    int depth = 0;
    auto take = [&] {
        auto words = wordsOf(part.substr(0, part.find_first_of("=[{")));
        if (!words.empty()) names.push_back(words.back());
        part.clear();
    };
    for (char c : plain) {
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') --depth;
        if (c == ',' && depth == 0) take();
        else part += c;
    }
    take();
    return names;
}

// The class-wide statics of one file that hold state and are not registered
// in their class.
std::vector<ClassStatic> unregisteredStatics(const std::vector<SourceLine>& file) {
    auto opensAClass = [](const std::string& head) {
        return (hasWord(head, "class") || hasWord(head, "struct") || hasWord(head, "union")) && !hasWord(head, "enum") &&
               head.find_first_of("(=") == std::string::npos;
    };
    // The names a registration lists, or none for any other statement.
    auto registeredBy = [](const std::string& statement) {
        auto words = wordsOf(statement);
        if (words.empty() || words[0] != "FLAIL_RESET_ON_NEW_MATCH") return std::vector<std::string>{};
        return std::vector<std::string>(words.begin() + 1, words.end());
    };
    auto isAccessLabel = [](const std::string& statement) {
        auto words = wordsOf(statement);
        return words.size() == 1 && (words[0] == "public" || words[0] == "private" || words[0] == "protected");
    };
    enum class Kind { Outer, Class, Initialiser, Other };
    struct Scope {
        Kind kind;
        std::string statement, startsAt;
        std::vector<ClassStatic> statics;
        std::vector<std::string> registered;
    };
    std::vector<ClassStatic> found;
    std::vector<Scope> scopes{{Kind::Outer, "", "", {}, {}}};
    Code code = codeOf(file);
    for (size_t i = 0; i < code.text.size(); ++i) {
        char c = code.text[i];
        Scope& at = scopes.back();
        bool collecting = at.kind == Kind::Outer || at.kind == Kind::Class;
        if (c == '{') {
            Kind kind = Kind::Other;
            std::string head = withoutTemplateArguments(at.statement);
            if (at.kind == Kind::Class && startsAStatic(at.statement) && declarator(at.statement).find('(') ==
                                                                              std::string::npos)
                kind = Kind::Initialiser;  // static inline T name{...}: the statement goes on after it
            else if (collecting && opensAClass(head))
                kind = Kind::Class;
            else if (collecting && head.find("namespace") != std::string::npos)
                kind = Kind::Outer;
            if (kind == Kind::Initialiser) at.statement += "{}";
            else if (collecting) at.statement.clear();
            scopes.push_back({kind, "", "", {}, {}});
        } else if (c == '}') {
            Scope closed = scopes.back();
            if (scopes.size() > 1) scopes.pop_back();
            if (closed.kind == Kind::Class)
                for (const ClassStatic& s : closed.statics)
                    if (std::find(closed.registered.begin(), closed.registered.end(), s.name) == closed.registered.end())
                        found.push_back(s);
        } else if (c == ';' && collecting) {
            if (auto names = registeredBy(at.statement); at.kind == Kind::Class && !names.empty()) {
                at.registered.insert(at.registered.end(), names.begin(), names.end());
            } else if (at.kind == Kind::Class && startsAStatic(at.statement) && holdsState(at.statement)) {
                for (const std::string& name : declaredNames(at.statement)) at.statics.push_back({at.startsAt, name});
            }
            at.statement.clear();
        } else if (collecting) {
            if (at.statement.find_first_not_of(" \t\n") == std::string::npos && !std::isspace(static_cast<unsigned char>(c)))
                at.startsAt = code.where[i];
            at.statement += c;
            if (c == ':' && isAccessLabel(at.statement)) at.statement.clear();
        }
    }
    return found;
}

std::vector<SourceLine> fileOf(const std::string& text) {
    std::vector<SourceLine> lines;
    size_t start = 0;
    for (int n = 1; start <= text.size(); ++n) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back({"sample:" + std::to_string(n), text.substr(start, end - start)});
        start = end + 1;
    }
    return lines;
}

std::string listed(const std::vector<ClassStatic>& statics) {
    std::string out;
    for (const ClassStatic& s : statics) out += "  " + s.where + " " + s.name + "\n";
    return out;
}

using MatchResetTest = FlailTest;

TEST_F(MatchResetTest, EveryClassWideStaticOfTheGameRegistersItsReset) {
    std::string out;
    for (const std::string& folder : kGameFoldersInOrder)
        for (const auto& file : sourceFilesUnder(folder)) out += listed(unregisteredStatics(file));
    EXPECT_EQ(out, "") << "register each with FLAIL_RESET_ON_NEW_MATCH(name) after its declaration "
                          "(state/ResetOnNewMatch.h), so that a new match puts it back";
}

// What the scan counts as state to reset, and what it leaves alone.
TEST_F(MatchResetTest, TheScanFindsStateAndLeavesConstantsFunctionsAndAliases) {
    struct Case {
        const char* code;
        const char* unregistered;
    };
    const Case cases[] = {
        {"struct A {\n    static inline Ref<A> Instance;\n};", "  sample:2 Instance\n"},
        {"struct A {\n    static inline Ref<A> Instance;\n    FLAIL_RESET_ON_NEW_MATCH(Instance);\n};", ""},
        {"class A : public B {\npublic:\n    static inline int a = 0, b = 0;\n    FLAIL_RESET_ON_NEW_MATCH(a);\n};",
         "  sample:3 b\n"},
        {"struct A {\n    static inline std::vector<int> v{1, 2};\n};", "  sample:2 v\n"},
        {"struct A {\n    static inline std::function<void(bool)> hook;\n};", "  sample:2 hook\n"},
        {"struct A {\n    static Ref<A> Instance;  // defined in A.cpp\n};", "  sample:2 Instance\n"},
        {"struct A {\n    static const char* name;\n};", "  sample:2 name\n"},
        // Constants, functions and second names of registered values.
        {"struct A {\n    static constexpr float step = 0.05f;\n    static const int limit = 3;\n"
         "    static const char* const label;\n    static inline bool& win = fields.win;\n"
         "    static void reset() { fields = {}; }\n    static int count();\n};",
         ""},
        // A function's own statics, and a class's statics registered in its own scope.
        {"void f() {\n    static int calls = 0;\n}\nstruct A {\n    struct B {\n        static inline int x = 0;\n"
         "    };\n    static inline int x = 0;\n    FLAIL_RESET_ON_NEW_MATCH(x);\n};",
         "  sample:6 x\n"},
        // Comments and strings hold no code.
        {"struct A {\n    // static int old;\n    const char* text = \"static int x;\";\n};", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(unregisteredStatics(fileOf(c.code))), c.unregistered) << c.code;
}

}  // namespace
}  // namespace flail::test

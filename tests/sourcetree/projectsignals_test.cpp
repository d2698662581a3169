// The project changes and announces its changes in one place: outside
// src/project no code emits the notifier's project signals or writes the
// list of pages, so no caller can change the project and forget its views.
// (The selection and the current page are the editor's own state; their
// signals stay with the editor.)
#include "sourcetext.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

using testing_src::StripSource;

const std::regex& ProjectSignalEmit()
{
    static const std::regex rule(
        R"(\bemit\b[^;]*\b(PagesChanged|ObjectsChanged|ModifiedChanged|ProjectOpened|ProjectClosed)\b)");
    return rule;
}

// A write to the page list itself: a changing member call, an assignment, a
// record replaced or renamed, the list handed to a mover.
const std::regex& PageListWrite()
{
    static const std::regex rule(
        R"((^|[^\w])PageRecs\s*(\.\s*(push_back|pop_back|emplace_back|emplace|insert|erase|clear|resize|swap|assign)\s*\(|=[^=]|\[[^\]]*\]\s*(=[^=]|\.\s*(reset|swap)\s*\(|->\s*Title\s*=[^=]))|\b(MoveEntry|swap)\s*\([^;]*\bPageRecs\b)");
    return rule;
}

// Each line of source (comments and literals gone) that matches rule, as
// "line: text".
std::vector<std::string> Matches(const std::string& source, const std::regex& rule)
{
    std::vector<std::string> found;
    const std::string text = StripSource(source);
    // Statements may span lines: each is matched whole, named by the line
    // it starts on.
    int lineAtStart = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ';' && text[i] != '{' && text[i] != '}')
            continue;
        const std::string statement = text.substr(start, i + 1 - start);
        const std::size_t first = statement.find_first_not_of(" \t\n");
        if (std::regex_search(statement, rule)) {
            const auto lead = std::count(statement.begin(), statement.begin() + std::ptrdiff_t(first), '\n');
            found.push_back(std::to_string(lineAtStart + int(lead)) + ": " + statement.substr(first));
        }
        lineAtStart += int(std::count(statement.begin(), statement.end(), '\n'));
        start = i + 1;
    }
    return found;
}

TEST(ProjectSignals, TheRulesSeeWhatTheyAreFor)
{
    const std::string source = R"(
        emit prj::Notifier().PagesChanged();
        emit prj::Notifier().SelectionChanged();
        emit notifier
            .ObjectsChanged(3);
        // emit prj::Notifier().ProjectClosed();
        g.PageRecs.push_back(std::move(rec));
        Gorm().PageRecs.erase(Gorm().PageRecs.begin() + s);
        g.PageRecs = {};
        g.PageRecs[2]->Title = title;
        MoveEntry(Gorm().PageRecs, last, at);
        const bool none = g.PageRecs.empty();
        s.HasPageRecs = true;
        if (g.PageRecs.size() == n) {}
        PgDataStr& rec = *g.PageRecs[std::size_t(no)];
        const QString t = "PageRecs.clear();";
    )";
    const std::vector<std::string> emits = Matches(source, ProjectSignalEmit());
    ASSERT_EQ(emits.size(), 2u);
    EXPECT_EQ(emits[0].substr(0, 2), "2:");
    EXPECT_EQ(emits[1].substr(0, 2), "4:");
    const std::vector<std::string> writes = Matches(source, PageListWrite());
    ASSERT_EQ(writes.size(), 5u);
    EXPECT_EQ(writes.front().substr(0, 2), "7:");
    EXPECT_EQ(writes.back().substr(0, 3), "11:");
}

TEST(ProjectSignals, OnlyTheProjectLayerAnnouncesAndWritesThePages)
{
    const QString root = QStringLiteral(NORVIK_SOURCE_DIR);
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (relative.startsWith(QLatin1String("project/")))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const std::string source = f.readAll().toStdString();
        for (const std::string& at : Matches(source, ProjectSignalEmit()))
            ADD_FAILURE() << relative.toStdString() << ":" << at
                          << "\n  announces a project change: let the project layer's operation do it";
        for (const std::string& at : Matches(source, PageListWrite()))
            ADD_FAILURE() << relative.toStdString() << ":" << at
                          << "\n  writes the list of pages: use the project layer's page operations";
    }
    ASSERT_GT(files, 100) << "the scanner found no sources";
}

} // namespace

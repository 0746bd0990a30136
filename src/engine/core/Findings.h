#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What a run noticed about the content and the code's completeness. The tour turns it into its report.

/// Subjects by kind.
using Findings = std::map<std::string, std::set<std::string, std::less<>>, std::less<>>;
Findings& findings();

/// Remembers a subject under a kind; true the first time. A subject that an `ExpectedFindings` awaits is not kept.
bool noteFinding(std::string_view kind, std::string_view subject);

/// Content that was asked for and does not exist: a "picture", "clip", "sound", "string", "table row"...
void noteUnresolved(std::string_view what, std::string_view name);

/// Marks the body of an operation whose feature does not exist yet, by its qualified name.
void notYetBuilt(std::string_view operation);

/// While it lives, the named subjects of one kind are expected, as a test that probes for missing content expects
/// them: they stay out of the findings, and it remembers which of them came. Every other subject is kept as usual.
///
///     const ExpectedFindings probed("unresolved table row", {"ItemConfig 404"});
///     ...
///     EXPECT_TRUE(probed.allNoted());
class ExpectedFindings {
public:
    ExpectedFindings(std::string_view kind, std::initializer_list<std::string_view> subjects);
    /// For subjects worked out at run time, such as the rows of a table that a test stands in.
    ExpectedFindings(std::string_view kind, const std::vector<std::string>& subjects);
    ~ExpectedFindings();
    ExpectedFindings(const ExpectedFindings&) = delete;
    ExpectedFindings& operator=(const ExpectedFindings&) = delete;

    /// Whether each of the subjects was noted since the guard began.
    bool allNoted() const;
    bool noted(std::string_view subject) const;

private:
    friend bool noteFinding(std::string_view kind, std::string_view subject);
    bool absorb(std::string_view kind, std::string_view subject);

    std::string kind_;
    std::set<std::string, std::less<>> expected_;
    std::set<std::string, std::less<>> noted_;
};

#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

// What a run noticed about the content and the code's completeness. The tour turns it into its report.

/// Subjects by kind.
using Findings = std::map<std::string, std::set<std::string, std::less<>>, std::less<>>;
Findings& findings();

/// Remembers a subject under a kind; true the first time.
bool noteFinding(std::string_view kind, std::string_view subject);

/// Content that was asked for and does not exist: a "picture", "clip", "sound", "string", "table row"...
void noteUnresolved(std::string_view what, std::string_view name);

/// Marks the body of an operation whose feature does not exist yet, by its qualified name.
void notYetBuilt(std::string_view operation);

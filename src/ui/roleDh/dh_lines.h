#pragma once

#include <string_view>

class Node;

/// How a plain line of what a rank brings counts its lines: by the width of its text, or by its line feeds.
enum class DhLineCount { ByWidth, ByLineFeeds };

/// Shows the text in the line's `labDesc`, as rich text where it holds markup, makes the label as high as its text
/// and the line grow by as much. `richLineHeight` is the height of a line of rich text.
void fitDhFuncLine(Node& line, std::string_view text, DhLineCount count, double richLineHeight);

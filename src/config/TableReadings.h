#pragma once

#include <string>
#include <vector>

/// A table is read straight from its text into its records, and through a tree of values only when a row is damaged
/// or unusual, since the tree tells best what is wrong. This is for the tests that compare the two readings.
namespace tableReadings {

/// Every table that is read straight is read through the tree too, and a difference is an error.
inline bool compared = false;
/// While they are compared: the files that were read through the tree alone.
inline std::vector<std::string> leftToTree;

}  // namespace tableReadings

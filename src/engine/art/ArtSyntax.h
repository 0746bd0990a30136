#pragma once

#include "engine/art/Recipe.h"
#include "engine/core/Error.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Geometry.h"

/// The words, holes and sums of the catalogue's files. Whatever is malformed throws.
namespace art {

/// Recipes and shapes that nest deeper than this are taken to contain themselves.
inline constexpr int kMaxNesting = 12;

std::vector<std::string> split(std::string_view text, char separator);
/// Splits at blanks outside double quotes, and drops the quotes and any comment.
std::vector<std::string> splitWords(std::string_view line);
double toNumber(std::string_view text);
/// Reads "WxH".
Size toSize(std::string_view text);

/// Reads "NAME [WxH] [options] : layer | layer".
Recipe parseRecipe(std::span<const std::string> words);
/// What is handed down to an inner recipe or shape: all but what places, filters or describes the outer one.
ArtParams argumentsAmong(const ArtParams& params);

/// Replaces each "{hole}" by what `fill` makes of it.
std::string fillHoles(std::string_view text, FunctionRef<std::string(std::string_view)> fill);
/// A variable's text, the result of a sum, or a colour variable followed by its shading.
std::string evaluate(std::string_view hole, const ArtParams& variables);
std::string fillVariables(std::string_view text, const ArtParams& variables);

/// Runs `work`, and puts the place in front of any error's message.
template <class Work>
auto at(std::string_view origin, Work&& work) {
    try {
        return work();
    } catch (const Error& error) {
        if (std::string_view(error.what()).starts_with(origin)) throw;
        fail("%s: %s", origin, error.what());
    }
}

}  // namespace art

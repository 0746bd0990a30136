#pragma once

#include <mutex>
#include <optional>

#include "engine/art/Recipe.h"
#include "engine/core/Geometry.h"

/// A drawing from a shape file, with `{parameters}` still in its markup.
struct ArtShape {
    std::string origin;
    /// Its viewBox.
    Vec2 corner;
    Size size;
    /// Drawn anew at whatever size is asked, which it reads as `{w}` and `{h}`, instead of being scaled.
    bool elastic = false;
    ArtParams defaults;
    std::string markup;
};

/// Everything under res/art: recipes of every kind, tables, colours and shapes. It never changes once it is read.
/// The format is described in docs/art.md.
class ArtCatalogue {
public:
    struct File {
        std::string name;
        std::string text;
    };
    static constexpr std::string_view kPicture = "picture";

    /// Reads ".art" and ".svg" files; throws an error that names file and line. A recipe of one name is only
    /// parsed when it is first asked for, so its faults show then; names given twice, tables, colours and shapes
    /// are checked here.
    explicit ArtCatalogue(const std::vector<File>& files);
    /// The game's own, read on first use and kept for the life of the process.
    static const ArtCatalogue& standard();

    /// The entry of that kind ("picture", "skin", "sound"...) with that name, or else with the closest pattern.
    /// `arguments` replace the entry's own parameters. A picture called "art:LAYERS" is its own recipe.
    std::optional<Recipe> find(std::string_view kind, std::string_view name, const ArtParams& arguments = {}) const;
    /// In the files' order. A pattern stands for the names that its tables give it, and is left out when it is open.
    std::vector<std::string> names(std::string_view kind) const;

    const ArtShape* findShape(std::string_view name) const;
    /// Those of the files whose name contains `fileFragment`.
    std::vector<std::string> shapeNames(std::string_view fileFragment = "") const;

    /// Reads "#rrggbb[aa]" or a colour's name, then any of "+N" (lighter), "-N" (darker), "*N" (opacity), in percent.
    std::optional<Color> findColor(std::string_view text) const;
    /// As `findColor`, but throws.
    Color color(std::string_view text) const;

    /// A picture's size in design units; nothing is drawn to learn it.
    Size sizeOf(const Recipe& picture) const;
    /// Its nine-slice insets; all zero when it has none.
    Insets insetsOf(const Recipe& picture) const;

private:
    /// A recipe of one name as it is written, until it is first asked for.
    struct Entry {
        std::vector<std::string_view> lines;
        std::string origin;
        mutable std::optional<Recipe> recipe;
    };
    struct Kind {
        std::map<std::string, Entry, std::less<>> exact;
        /// The most specific first.
        std::vector<Recipe> patterns;
        std::vector<std::string> order;
    };
    struct Table {
        std::map<std::string, ArtParams, std::less<>> rows;
        std::vector<std::string> keys;
    };

    void readRecipes(std::string_view name, std::string_view text);
    void readShapes(const File& file);
    void addEntry(std::vector<std::string_view> lines, const std::string& origin);
    void addTable(const std::vector<std::string_view>& lines);
    void addRecipe(const std::string& kind, Recipe recipe);
    const Recipe& parsed(const Entry& entry) const;

    std::optional<Recipe> lookUp(std::string_view kind, std::string_view name, const ArtParams& arguments,
                                 int depth) const;
    bool matches(std::string_view pattern, std::string_view name, ArtParams& captures) const;
    bool capture(std::string_view hole, std::string_view text, ArtParams& captures) const;
    std::optional<Recipe> instantiate(const Recipe& source, ArtParams variables, int depth) const;
    bool mergeWith(std::string_view reference, ArtParams& params, int depth) const;
    void expandNames(const std::string& pattern, std::vector<std::string>& names) const;
    Recipe measuredBy(const Recipe& picture, std::string_view option) const;

    std::map<std::string, Kind, std::less<>> kinds_;
    std::map<std::string, Table, std::less<>> tables_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, ArtShape, std::less<>> shapes_;
    /// The recipe files' texts, which the entries not yet parsed point into.
    std::vector<std::string> texts_;
    mutable std::mutex parsing_;
};

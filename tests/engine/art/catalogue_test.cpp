/*
 * Builds small catalogues from recipe text and checks the pixels, fault messages and sound samples
 * that come of them; further down it does the same with the standard catalogue. The helpers form
 * one path: catalogueOf joins a test's recipes to the shapes in kShapes, find turns a path into a
 * Recipe, and RecipePainter turns that into an Image. Tests that go through files(), pictures() or
 * a Scenery call installArt first, so that recipes answer there. The others hand a catalogue
 * straight to the painter or to synthesize.
 */
#include <thread>

#include "engine/art/ArtSource.h"
#include "engine/art/ArtSyntax.h"
#include "engine/art/RecipePainter.h"
#include "engine/art/Scenery.h"
#include "engine/art/Synthesizer.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"
#include "support/Screenshots.h"

using testing::HasSubstr;

namespace {

// Tests count on the line numbers in this text: faults are expected at shapes.svg:2 for box and
// shapes.svg:4 for knot, so a symbol must stay on its line. box takes its width and height from
// whoever uses it. half has a frame from x -10 to 10 but paints x 0 to 10, its right half, which
// makes a flip visible. knot uses itself, for the fault that this must raise.
constexpr const char* kShapes = R"(<svg>
<symbol id="box" viewBox="0 0 10 10" elastic="1" c="#ff0000"><rect width="{w}" height="{h}" fill="{c}"/></symbol>
<symbol id="half" viewBox="-10 0 20 20" c="#00ff00"><use href="#box" c="{c}" w="10" h="20"/></symbol>
<symbol id="knot" viewBox="0 0 10 10"><use href="#knot"/></symbol>
</svg>)";
constexpr Color kRed{255, 0, 0}, kBlue{0, 0, 255};

ArtCatalogue catalogueOf(const std::string& recipes) {
    return ArtCatalogue({{"shapes.svg", kShapes}, {"test.art", recipes}});
}

// Paints a square of the given side whatever size the recipe states, so a 20x20 recipe painted at
// 40 has its coordinates doubled. A path without a recipe makes value() throw, which a test that
// expects no throw notices as well.
Image paint(const ArtCatalogue& catalogue, std::string_view path, int side = 20) {
    return RecipePainter(catalogue, side, side).paint(catalogue.find(ArtCatalogue::kPicture, path).value());
}

class Art : public EngineTest {};

}  // namespace

TEST_F(Art, TheMostSpecificNameAnswers) {
    // Several entries fit a/7.png, {any}, the table's row 7 and the exact name, and the exact name
    // wins. a/8.png is in the table with n as 4, so by becomes row8; a/9.png has no row and falls
    // to {any}. b/1.png finds its hair through skin 1, which takes it from skin base.
    const ArtCatalogue catalogue = catalogueOf(R"(
a/{any}.png by=open : box
a/{id:rows}.png by=row{n*2} : box
a/x{rest}.png by=longer{rest} : box
a/7.png by=exact : box
b/{id}.png with=skin:{id} by={hair} : box
@skin base hair=bun
@skin 1 with=skin:base
@table rows n
  7 1
  8 4   # a comment
)");
    // Here none stands for a path that finds no recipe. b/2.png has no skin 2, a placeholder does
    // not reach across the slash in a/b/7.png, and it needs at least one character, which a/.png
    // lacks.
    const std::pair<const char*, const char*> cases[] = {
        {"a/7.png", "exact"}, {"a/8.png", "row8"}, {"a/9.png", "open"},   {"a/x9.png", "longer9"},
        {"b/1.png", "bun"},   {"b/2.png", "none"}, {"a/b/7.png", "none"}, {"a/.png", "none"}};
    for (const auto& [path, expected] : cases) {
        const auto recipe = catalogue.find(ArtCatalogue::kPicture, path);
        EXPECT_EQ(recipe ? recipe->params.text("by") : "none", expected) << path;
    }
}

TEST_F(Art, RecipesPassOnSizeInsetsAndParameters) {
    // blue states no size or slice and answers with those of base, while its own c replaces the
    // #00ff00 that base sets. The two numbers of slice=4,6 are repeated for the opposite sides.
    const ArtCatalogue catalogue = catalogueOf(R"(
base 40x40 slice=4,6 c=#00ff00 : box c={c}
blue : base c=#0000ff
mixed 20x20 : blue | half c=#ff0000 flip=x
  | box box=0,0,20,5 mode=erase
)");
    const Recipe blue = catalogue.find(ArtCatalogue::kPicture, "blue").value();
    EXPECT_EQ(catalogue.sizeOf(blue), (Size{40, 40}));
    EXPECT_EQ(catalogue.insetsOf(blue), (Insets{4, 6, 4, 6}));

    // This is twice the recipe's 20x20, so the erased strip of height 5 reaches down to row 10 and
    // takes in the pixel at 30,5. The flip puts the red of half on the left and leaves the blue
    // layer beneath to show on the right.
    const Image image = paint(catalogue, "mixed", 40);
    EXPECT_THAT(image.at(10, 30), IsColor(kRed));
    EXPECT_THAT(image.at(30, 30), IsColor(kBlue));
    EXPECT_EQ(image.at(30, 5).a, 0);
    // The art: prefix draws a shape with its parameters written into the path; the catalogue has
    // no recipe of that name.
    EXPECT_THAT(paint(catalogue, "art:box c=#0000ff").at(5, 5), IsColor(kBlue));
}

TEST_F(Art, AShapeUnderHalfAPixelIsLeftOutAndALargerOneDrawn) {
    // The rasteriser is never handed a shape shrunk to a speck, which it cannot draw reliably.
    const ArtCatalogue catalogue = catalogueOf("speck 20x20 : half scale=0.01\ndot 20x20 : half scale=0.1");
    // Counts pixels with any cover at all, so even a faint trace of speck would show. half fills
    // 10x20 of its 20x20 frame: a scale of 0.01 leaves 0.1x0.2 pixels, one of 0.1 leaves 1x2.
    const auto opaque = [](const Image& image) {
        return std::ranges::count_if(image.pixels, [](const Color& pixel) { return pixel.a > 0; });
    };
    EXPECT_EQ(opaque(paint(catalogue, "speck")), 0);
    EXPECT_GT(opaque(paint(catalogue, "dot")), 0);
}

// A picture that draws past its frame ends there when another picture uses it as a layer, upright, fitted into a box of
// other proportions, flipped or turned, and an edge across a pixel keeps the share of it that lies within.
TEST_F(Art, APictureUsedAsALayerEndsAtItsFrame) {
    // Both wide and tall paint 10 units past either side of their frames. In upright the frame
    // lands on x 10 to 30 and the overhang would cover 0 to 40, so pixels 5 and 35 tell whether it
    // is cut. tall keeps its proportions in the 40x20 box, so its frame lands on x 15 to 25 and
    // pixel 10 must stay empty.
    const ArtCatalogue catalogue = catalogueOf(R"(
wide 20x20 : box box=-10,0,40,20
tall 10x20 : box box=-10,0,30,20
upright 40x20 : wide box=10,0,20,20
fitted 40x20 : tall box=0,0,40,20
flipped 40x20 : wide box=10,0,20,20 flip=x
turned 40x40 : wide box=10,10,20,20 rotate=45
halved 40x20 : wide box=10.5,0,20,20
)");
    struct Case {
        const char* picture;
        int x, y;
        int alpha;
    };
    // The turned square has its centre at 20,20 and its corners about 14.1 above, below, left and
    // right of it. The four probes near 11 and 29 lie outside that diamond but inside its upright
    // bounding box, so a cut along the bounding box would fail here. halved spans x 10.5 to 30.5
    // and covers half of pixels 10 and 30, hence 128.
    const Case cases[] = {{"upright", 15, 10, 255}, {"upright", 5, 10, 0},   {"upright", 35, 10, 0},
                          {"fitted", 20, 10, 255},  {"fitted", 10, 10, 0},   {"flipped", 5, 10, 0},
                          {"flipped", 25, 10, 255}, {"turned", 20, 20, 255}, {"turned", 11, 11, 0},
                          {"turned", 29, 11, 0},    {"turned", 11, 29, 0},   {"turned", 29, 29, 0},
                          {"halved", 10, 10, 128},  {"halved", 30, 10, 128}, {"halved", 20, 10, 255}};
    for (const auto& [picture, x, y, alpha] : cases) {
        const Recipe recipe = catalogue.find(ArtCatalogue::kPicture, picture).value();
        // Painting at the recipe's own size makes one unit one pixel, so the coordinates in the
        // cases can be read off the recipes.
        const Size size = catalogue.sizeOf(recipe);
        const Image image = RecipePainter(catalogue, int(size.width), int(size.height)).paint(recipe);
        EXPECT_NEAR(image.at(x, y).a, alpha, 2) << picture << " at " << x << "," << y;
    }
}

TEST_F(Art, FaultsNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"\np 9x9 : teacup", "test.art:2: unknown shape \"teacup\""},
        {"\np 9x9 : box c=puce", "test.art:2: shapes.svg:2: \"puce\" is not a colour"},
        {"p 9x9 : box outline=1,#12", "test.art:1: \"#12\" is not a colour"},
        {"p 9x9 : q\nq 9x9 : p", "contains itself"},
        {"p : p", "test.art:1: \"p\" contains itself"},
        {"p : knot", "shapes.svg:4: the shape contains itself"},
        {"p with=picture:p : box", "refers to itself"},
        {"p : box c={typo}", "test.art:1: unknown variable"},
        {"p : box\n\np : box", "test.art:3: \"p\" is already defined at test.art:1"},
        {"@skin\n  p\n@skin p", "test.art:3: \"p\" is already defined at test.art:1"},
        {"@table t a b\n  1 x", "test.art:1: row \"1\" does not fit"}};
    for (const auto& [recipes, message] : cases) {
        // Building the catalogue and painting are wrapped together, since a fault may come from
        // either and the cases do not say which.
        const auto draw = [text = recipes] { paint(catalogueOf(text), "p"); };
        EXPECT_THAT(draw, testing::ThrowsMessage<Error>(HasSubstr(message))) << recipes;
    }
}

TEST_F(Art, WordsSplitAtBlanksOutsideQuotesAndEndAtAComment) {
    using Words = std::vector<std::string>;
    // Quoted text joins what it touches, so a"b c"d is one word. A # opens a comment only where a
    // word would start, which keeps a#b whole, and an open quote inside a comment does no harm. An
    // empty pair of quotes yields no word, and a carriage return counts as a blank.
    const std::pair<const char*, Words> cases[] = {{"a  b\tc\r", {"a", "b", "c"}},
                                                   {"p \"two words\" x", {"p", "two words", "x"}},
                                                   {"a\"b c\"d e", {"ab cd", "e"}},
                                                   {"a # note \"x", {"a"}},
                                                   {"a#b c #", {"a#b", "c"}},
                                                   {"\"\" b", {"b"}},
                                                   {"", {}}};
    for (const auto& [line, words] : cases) EXPECT_EQ(art::splitWords(line), words) << line;
    EXPECT_THAT([] { art::splitWords("x \"open"); }, testing::ThrowsMessage<Error>(HasSubstr("quote is not closed")));
}

TEST_F(Art, ARecipeIsReadWhenFirstAskedForFromTheCataloguesOwnText) {
    // Optional, so that the catalogue can be built inside the block and outlive the text it is
    // built from.
    std::optional<ArtCatalogue> catalogue;
    {
        // The files' texts are gone before anything is asked for.
        std::string recipes =
            "sheet 20x20 : none\n  | box box=0,0,10,20 c=#ff0000  # the left half\n\n"
            "  | box box=10,0,10,20 c=#0000ff\nbroken 9x9 : box\n  | box c=\"puce\nlater 4x4 : box\n";
        catalogue.emplace(std::vector<ArtCatalogue::File>{{"shapes.svg", kShapes}, {"test.art", recipes}});
        // Overwriting the text exposes a catalogue that still looks into the caller's buffer, even
        // where freed memory would have kept its old content.
        std::ranges::fill(recipes, 'x');
    }
    // A fault in one entry spoils neither the others nor a second asking, and is told each time.
    for (int asked = 0; asked < 2; ++asked) {
        EXPECT_THAT([&] { catalogue->find(ArtCatalogue::kPicture, "broken"); },
                    testing::ThrowsMessage<Error>(HasSubstr("test.art:5: a quote is not closed")));
    }
    EXPECT_EQ(catalogue->sizeOf(catalogue->find(ArtCatalogue::kPicture, "later").value()), (Size{4, 4}));
    // Threads that ask for the same entry at once get the same recipe, with its continued lines.
    std::vector<std::optional<Recipe>> found(4);
    {
        // The threads are joined when this block ends, so the slots are filled before the loop
        // below reads them.
        std::vector<std::jthread> askers;
        for (auto& each : found) askers.emplace_back([&] { each = catalogue->find(ArtCatalogue::kPicture, "sheet"); });
    }
    for (const auto& recipe : found) {
        ASSERT_TRUE(recipe);
        EXPECT_EQ(recipe->origin, "test.art:1");
        // The none on the first line counts as a layer. Neither the blank line nor the comment
        // ends the recipe, so both continued boxes follow it.
        ASSERT_EQ(recipe->layers.size(), 3u);
        EXPECT_EQ(recipe->layers[2].params.text("c"), "#0000ff");
    }
    const Image image = paint(*catalogue, "sheet");
    EXPECT_EQ(image.at(5, 10), kRed);
    EXPECT_EQ(image.at(15, 10), kBlue);
}

TEST_F(Art, ARealFileReplacesItsRecipe) {
    installArt();
    EXPECT_TRUE(files().isFileExist("kit/star.png"));
    EXPECT_TRUE(files().isFileExist("sound/click.mp3"));
    EXPECT_FALSE(files().isFileExist("kit/nothing.png"));
    // A model's recipe stands for its skeleton, atlas and texture, as an installed model has them.
    for (const char* part : {".skel", ".atlas", ".png"}) {
        EXPECT_TRUE(files().isFileExist(std::string("battle/model/2105/skeleton") + part)) << part;
        EXPECT_FALSE(files().isFileExist(std::string("battle/model/none/skeleton") + part)) << part;
    }
    EXPECT_EQ(pictures().get("kit/close.png")->getSize(), (Size{64, 64}));

    // So far this test has asked whether the star exists but has not fetched it, so the fetch
    // below comes after the file is written. The odd size of 3x5 tells the file from the drawn
    // star.
    files().addSearchPath(files().getWritablePath(), true);
    files().write("kit/star.png", Image(3, 5, kRed).encodePng());
    EXPECT_EQ(pictures().get("kit/star.png")->getSize(), (Size{3, 5}));
}

TEST_F(Art, EveryPictureOfTheGameCanBeDrawn) {
    const ArtCatalogue& catalogue = ArtCatalogue::standard();
    // A small canvas keeps a pass over the whole catalogue cheap. The check is that nothing
    // throws, not how a picture looks.
    for (const std::string& name : catalogue.names(ArtCatalogue::kPicture)) {
        EXPECT_NO_THROW(paint(catalogue, name, 8)) << name;
    }
    for (const std::string& name : catalogue.names("scenery")) {
        const Recipe scenery = catalogue.find("scenery", name).value();
        // The layers of a scenery entry are names of pictures. paint looks each of them up, so a
        // layer that names no picture fails here too.
        for (const RecipeLayer& layer : scenery.layers) EXPECT_NO_THROW(paint(catalogue, layer.name, 8)) << layer.name;
    }
    for (const std::string& name : catalogue.names("font")) EXPECT_TRUE(ArtSource(catalogue).findFont(name)) << name;
}

TEST_F(Art, EverySoundIsAudibleAndLoopsHaveNoSeam) {
    const ArtCatalogue& catalogue = ArtCatalogue::standard();
    for (const std::string& name : catalogue.names("sound")) {
        const Recipe sound = catalogue.find("sound", name).value();
        // A sound either points to a tune, which must exist, or is synthesized from its own entry,
        // which must yield samples. The tunes' samples are looked at in the loop below.
        if (sound.params.has("tune")) {
            EXPECT_TRUE(catalogue.find("tune", sound.params.text("tune"))) << name;
        } else {
            EXPECT_FALSE(synthesize(sound).samples.empty()) << name;
        }
    }
    for (const std::string& name : catalogue.names("tune")) {
        const Recipe tune = catalogue.find("tune", name).value();
        const std::vector<float> samples = synthesize(tune).samples;
        const auto [lowest, highest] = std::minmax_element(samples.data(), samples.data() + samples.size());
        // The peak is the larger swing to either side of zero and must lie between 0.25 and 0.85,
        // loud enough to hear and short of 1.
        EXPECT_THAT(std::max(-*lowest, *highest), testing::FloatNear(0.55f, 0.3f)) << name;
        // In a loop the last sample is followed by the first, so a jump between them would be
        // heard as a click.
        EXPECT_NEAR(samples.front(), samples.back(), 0.05) << name;
    }
}

TEST_F(Art, NotesSoundAtTheirPitchAndTime) {
    // The 0 is a rest that lasts one beat, here a second, so the 6 starts at second 1. loop=2
    // makes the whole two seconds long.
    const auto catalogue = catalogueOf("@sound a key=60 beat=1 loop=2 : flute notes=\"0 6_\"");
    const auto [rate, samples] = synthesize(catalogue.find("sound", "a").value());
    ASSERT_EQ(samples.size(), 2u * rate);
    EXPECT_EQ(samples[rate / 2], 0);
    int rises = 0;
    // Counting upward crossings of zero counts periods: 440 a second over 0.2 seconds make 88, and
    // two either way allow for periods cut at the window's ends. The window opens 0.2 seconds into
    // the note, clear of the rest.
    for (int i = rate * 1.2; i < rate * 1.4; ++i) rises += samples[i] < 0 && samples[i + 1] >= 0;
    EXPECT_NEAR(rises, 440 * 0.2, 2);
}

// A backdrop that lets a pixel through has everything under it painted as well, so the layers of a painting must
// meet without a seam at whatever size a screen-filling picture that is made from one paints it.
TEST_F(Art, EveryBackdropMadeFromAPaintingIsOpaque) {
    installArt();
    const ArtCatalogue& catalogue = ArtCatalogue::standard();
    int backdrops = 0;
    for (const std::string& name : catalogue.names(ArtCatalogue::kPicture)) {
        const Recipe recipe = catalogue.find(ArtCatalogue::kPicture, name).value();
        // Emptiness is tested first because front() needs a layer. The bottom layer decides;
        // scenery further up does not make a picture a backdrop.
        if (recipe.layers.empty() || !recipe.layers.front().name.starts_with("scenery/")) continue;
        const Ref<Picture> picture = pictures().get(name);
        if (picture->getSize().width < 640 || picture->getSize().height < 1136) continue;
        ++backdrops;
        const Image image = picture->rasterize();
        EXPECT_EQ(std::ranges::count_if(image.pixels, [](Color pixel) { return pixel.a != 255; }), 0) << name;
    }
    // Keeps the test from passing with nothing looked at, should the conditions above come to skip
    // every picture.
    EXPECT_GE(backdrops, 3);
}

TEST_F(Art, SceneryCoversAnyScreenAndItsCloudsComeRoundAgain) {
    installArt();
    Scenery& scenery = stage().emplace<Scenery>("dawn", Size{640, 1136});
    // These references are held across the resizes below, so setContentSize must keep the nodes
    // and not build new ones. The order of children counts too: the painting is the first, and the
    // cloud is the painting's last.
    const Node& painting = *scenery.getChildren().front();
    const Node& cloud = *painting.getChildren().back();
    for (const Size size : {Size{640, 1136}, Size{640, 1387}, Size{852, 1136}}) {
        scenery.setContentSize(size);
        // The part of the painting that lies on the screen must have the area of the whole screen;
        // a strip left bare at an edge would make it smaller.
        const Rect covered = painting.getBoundingBox().intersection({0, 0, size.width, size.height});
        EXPECT_NEAR(covered.width * covered.height, size.width * size.height, 1);
    }
    const double start = cloud.getPositionX();
    wait(1);
    EXPECT_GT(cloud.getPositionX(), start);
    // Sixty seconds in steps of 0.1. The cloud drifts to the right, so finding it left of its
    // start means it has gone round.
    for (int i = 0; i < 600; ++i) step(0.1);
    EXPECT_LT(cloud.getPositionX(), start);
}

// The monster dungeon scrolls through a cave twice the screen's height, a painting over its own reflection. Where the
// halves meet, the rows' mean brightness may change no faster than within the painting.
TEST_F(Art, TheCaveThatScrollsHasNoLineWhereItsHalvesMeet) {
    installArt();
    const Image image = pictures().get("uires/monsterIIDup/bg.png")->rasterize();
    std::vector<double> rows(image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color pixel = image.at(x, y);
            // Green weighs most and blue least, as the eye sees them. Alpha plays no part.
            rows[y] += 0.3 * pixel.r + 0.59 * pixel.g + 0.11 * pixel.b;
        }
        rows[y] /= image.width;
    }
    // In an image 2000 rows high the join is at 1000 and reach is 50, so rows 950 to 1050 are
    // measured against rows 50 to 900. The latter leave out the surroundings of the join, so a
    // seam cannot raise its own limit.
    const int join = image.height / 2, reach = image.height / 40;
    // Where a reflection sets a row next to its own copy, the neighbours do not differ at all;
    // rows two apart still show the change. The bound y + 2 < to keeps the read inside the window.
    const auto steepest = [&](int from, int to) {
        double most = 0;
        for (int y = from; y + 2 < to; ++y) most = std::max(most, std::abs(rows[y + 2] - rows[y]));
        return most;
    };
    const double atTheJoin = steepest(join - reach, join + reach);
    const double inThePainting = steepest(reach, join - 2 * reach);
    EXPECT_LE(atTheJoin, inThePainting);
}

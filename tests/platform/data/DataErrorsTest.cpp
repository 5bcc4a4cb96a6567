// Every kind of bad data stops loading with one message that names the file,
// the entity, the component and field, and what was expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/DataTestSupport.hpp"

using engine::DataFile;

namespace {

// One row of the table. Loading stops at the first fault, so the files of a row should hold just
// one, or the message would depend on which is met first. The message is compared whole, so
// rewording an error, or adding a field to a test component that a message lists, means changing
// the rows that quote it.
struct BrokenCase {
    // Printed when the comparison fails, as the only sign of which row it was.
    const char* what;
    // Paths are relative to the data folder. The messages put "data/" in front, so
    // "scenes/Level.json" is reported as "data/scenes/Level.json".
    std::vector<DataFile> files;
    const char* message;
};

// A scene file "data/scenes/Level.json" with these entities.
std::vector<DataFile> level(const std::string& entities, std::vector<DataFile> more = {}) {
    // The entities are pasted between the brackets as they are, so the caller passes whole JSON
    // objects with commas between them and no brackets of its own. An entity's place in that text
    // is the number in messages such as "entities[0]". Files passed in "more" come before the
    // scene file in the list.
    more.push_back({"scenes/Level.json", "{ \"name\": \"Level\", \"entities\": [" + entities + "] }"});
    return more;
}

// Messages name an entity by its path, as in "Player/GroundCheck". Where the name is missing, or
// the fault is found in the entity's keys or its template, the position stands in for it: the row
// with "positon" expects "entities[0]" although the entity is called A, while the bad scale in an
// otherwise sound entity is reported under "A". A nameless child of A is "A/children[0]".
// Components are named by type, and a second one of the same type gets a number, so the fault in
// the later TestOther is at "TestOther #2".
const std::vector<BrokenCase>& brokenCases() {
    // Some expected texts have to be worked out by hand. In the invalid JSON row the bad value is
    // on the third line, after two spaces, the brace, a space, the quoted name, a colon and a
    // space, which makes 12 characters, so B is at column 13. For templates that instance each
    // other the fault is placed where the circle closes: a leads to b, and b's first child leads
    // back to a, so b.json is named and the chain is written from a to a. Positions in lists count
    // from 0, so "rows[1]" is the second record.
    static const std::vector<BrokenCase> cases = {
        {"invalid JSON",
         {{"scenes/Level.json", "{ \"entities\": [\n  { \"name\": \"A\" },\n  { \"name\": B }\n] }"}},
         "data/scenes/Level.json: invalid JSON at line 3, column 13: syntax error while parsing value - invalid "
         "literal; last read: '\"name\": B'"},
        {"a key written twice",
         level(R"({ "name": "A", "components": [ { "type": "TestOther", "value": 1, "value": 2 } ] })"),
         "data/scenes/Level.json: key \"value\" is written twice in one object"},
        {"wrong type",
         level(R"({ "name": "Player", "children": [ { "name": "GroundCheck",
                    "components": [ { "type": "TestThing", "size": "big" } ] } ] })"),
         "data/scenes/Level.json: entity \"Player/GroundCheck\", component TestThing, field \"size\": "
         "expected an array of 2 numbers, got \"big\""},
        {"fraction for a whole number",
         level(R"({ "name": "A", "components": [ { "type": "TestThing", "count": 2.5 } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"count\": "
         "expected a whole number, got 2.5"},
        {"unknown enum name",
         level(R"({ "name": "A", "components": [ { "type": "TestThing", "mode": "walk" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"mode\": "
         "expected one of \"idle\", \"run\", \"fly\", got \"walk\""},
        {"colour out of range",
         level(R"({ "name": "A", "components": [ { "type": "TestThing", "tint": [1, 0.5, 2] } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"tint\": expected a colour "
         "\"#rrggbb\", \"#rrggbbaa\" or an array of 3 or 4 numbers from 0 to 1, got [1,0.5,2]"},
        {"wrong type deep in a list of records",
         level(R"({ "name": "A", "components": [ { "type": "TestThing",
                    "rows": [ { "weight": 2 }, { "weight": "heavy" } ] } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"rows[1].weight\": "
         "expected a whole number, got \"heavy\""},
        {"unknown component type",
         level(R"({ "name": "A", "components": [ { "type": "TestThign" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThign: unknown component type"},
        {"unknown field",
         level(R"({ "name": "A", "components": [ { "type": "TestOther", "valeu": 1 } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestOther, field \"valeu\": "
         "unknown field (TestOther has: value)"},
        {"unknown field of a record",
         level(R"({ "name": "A", "components": [ { "type": "TestThing", "rows": [ { "wieght": 2 } ] } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"rows[0].wieght\": "
         "unknown field (Row has: obj, weight)"},
        {"the second component of a kind is told apart",
         level(R"({ "name": "A", "components": [ { "type": "TestOther" }, { "type": "TestOther", "value": true } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestOther #2, field \"value\": "
         "expected a whole number, got true"},
        {"unknown entity key",
         level(R"({ "name": "A", "positon": [1, 2] })"),
         "data/scenes/Level.json: entity \"entities[0]\", key \"positon\": unknown key (an entity has: name, "
         "tag, active, position, rotation, scale, components, children, template)"},
        {"entity without a name",
         level(R"({ "name": "A", "children": [ { "tag": "x" } ] })"),
         "data/scenes/Level.json: entity \"A/children[0]\": missing \"name\""},
        {"bad transform",
         level(R"({ "name": "A", "scale": [1, 2, 3, 4] })"),
         "data/scenes/Level.json: entity \"A\", key \"scale\": expected a number or an array of 2 or 3 numbers, "
         "got [1,2,3,4]"},
        {"reference to a missing entity",
         level(R"({ "name": "Player", "children": [ { "name": "GroundCheck" } ] },
                  { "name": "A", "components": [ { "type": "TestThing", "target": "@Player/GroundChek" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"target\": reference "
         "\"@Player/GroundChek\": entity \"Player\" has no child named \"GroundChek\""},
        {"reference to a missing root entity",
         level(R"({ "name": "A", "components": [ { "type": "TestThing", "target": "@Playr" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"target\": reference \"@Playr\": "
         "the scene has no root entity named \"Playr\""},
        {"component type missing on the entity",
         level(R"({ "name": "B" },
                  { "name": "A", "components": [ { "type": "TestThing", "other": "@B:TestOther" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"other\": reference "
         "\"@B:TestOther\": entity \"B\" has no TestOther component"},
        {"component of a type the field cannot hold",
         level(R"({ "name": "B", "components": [ { "type": "TestBare" } ] },
                  { "name": "A", "components": [ { "type": "TestThing", "other": "@B:TestBare" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"other\": reference "
         "\"@B:TestBare\": a TestBare cannot be used here (expected a TestOther)"},
        {"unknown component type in a reference",
         level(R"({ "name": "A", "components": [ { "type": "TestThing", "other": "@A:Nope" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"other\": reference \"@A:Nope\": "
         "unknown component type \"Nope\""},
        {"entity reference written as a component reference",
         level(R"({ "name": "A", "components": [ { "type": "TestThing", "target": "@A:TestThing" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"target\": expected an entity "
         "reference \"@path\" or null, got \"@A:TestThing\""},
        {"unknown operation",
         level(R"({ "name": "B", "components": [ { "type": "TestOther" } ] },
                  { "name": "A", "components": [ { "type": "TestThing", "onClick": "@B:TestOther.Pock" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"onClick\": reference "
         "\"@B:TestOther.Pock\": TestOther has no operation \"Pock\""},
        {"ambiguous path through twin siblings",
         level(R"({ "name": "Blocks", "children": [ { "name": "Stone" }, { "name": "Stone" } ] },
                  { "name": "A", "components": [ { "type": "TestThing", "target": "@Blocks/Stone" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"target\": reference "
         "\"@Blocks/Stone\": entity \"Blocks\" has 2 children named \"Stone\", so the path is ambiguous"},
        {"missing template in a field",
         level(R"({ "name": "A", "components": [ { "type": "TestThing", "spawn": "#templates/rock" } ] })"),
         "data/scenes/Level.json: entity \"A\", component TestThing, field \"spawn\": template "
         "\"#templates/rock\" does not exist (no file data/templates/rock.json)"},
        {"missing template for an instance",
         level(R"({ "name": "A", "template": "#templates/blocks/stone" })"),
         "data/scenes/Level.json: entity \"entities[0]\", key \"template\": template "
         "\"#templates/blocks/stone\" does not exist (no file data/templates/blocks/stone.json)"},
        {"fault inside a template names the template's file",
         {{"templates/block.json", R"({ "name": "Block", "children": [ { "name": "Cracks" } ],
              "components": [ { "type": "TestThing", "target": "@Crack" } ] })"}},
         "data/templates/block.json: entity \"Block\", component TestThing, field \"target\": reference "
         "\"@Crack\": entity \"Block\" has no child named \"Crack\""},
        {"templates that instance each other",
         {{"templates/a.json", R"({ "name": "A", "children": [ { "template": "#templates/b" } ] })"},
          {"templates/b.json", R"({ "name": "B", "children": [ { "template": "#templates/a" } ] })"}},
         "data/templates/b.json: entity \"B/children[0]\", key \"template\": templates instance each other: "
         "#templates/a -> #templates/b -> #templates/a"},
        {"scene list naming a missing scene",
         {{"scenes.json", R"({ "scenes": ["TitleScreen", "MainLevel"] })"},
          {"scenes/TitleScreen.json", R"({ "entities": [] })"}},
         "data/scenes.json: key \"scenes\": scene \"MainLevel\" has no file data/scenes/MainLevel.json"},
        {"scene list naming a scene twice",
         {{"scenes.json", R"({ "scenes": ["A", "A"] })"}, {"scenes/A.json", R"({ "entities": [] })"}},
         "data/scenes.json: key \"scenes\": \"A\" is listed twice"},
        {"gravity that is not a vector",
         {{"scenes.json", R"({ "scenes": [], "gravity": -9.81 })"}},
         "data/scenes.json: key \"gravity\": expected an array of 2 numbers, got -9.81"},
        {"a physics step of no length",
         {{"scenes.json", R"({ "scenes": [], "fixedStep": 0 })"}},
         "data/scenes.json: key \"fixedStep\": expected a number of seconds from 0.001 to 1, got 0"},
        {"scene file called by another name",
         {{"scenes/A.json", R"({ "name": "B", "entities": [] })"}},
         "data/scenes/A.json: key \"name\": expected \"A\" (the file's name), got \"B\""},
    };
    // The table is built on the first call and kept until the program ends, so handing out a
    // reference is sound.
    return cases;
}

// All rows run in one test. A row that fails is reported under its label and the loop goes on, so
// one changed message does not hide the state of the others.
TEST(DataErrors, EachBrokenFileGetsOneClearMessage) {
    // The helper gives back the text of the error, and comparing it whole also checks the file,
    // entity, component and field named in it. A row passes only if loading fails with exactly
    // that text.
    for (const BrokenCase& c : brokenCases()) EXPECT_EQ(datatest::loadError(c.files), c.message) << c.what;
}

// Kept out of the table because here the fault is a file that is not there: the catalog is made
// straight from an empty list, without the helper that the rows go through.
TEST(DataErrors, AMissingSceneListIsAFault) {
    // Done here because this test calls the catalog directly.
    datatest::registerTestComponents();
    try {
        // The first argument is the folder name that begins the path in the message, and the
        // second holds the files. With none given, the scene list is the first thing missed.
        engine::DataCatalog::fromFiles("data", {});
        // Reached only if nothing was thrown. It ends the test as failed, and an error of a type
        // other than DataError would pass by the handler below and fail it too.
        FAIL() << "loaded without a scene list";
    } catch (const engine::DataError& e) {
        // The message also shows the form the missing file should have, so that hint is part of
        // what is compared.
        EXPECT_STREQ(e.what(),
                     "data/scenes.json: file not found (it lists the scenes: {\"scenes\": [\"Name\", ...]})");
    }
}

}  // namespace
